// Runs the started timed sequences: resumes each once its wait is over, and cancels them when
// their owner goes away. One per world.
#pragma once

#include <memory>
#include <vector>

#include "engine/Sequence.h"
#include "engine/Time.h"

namespace engine {

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();

    // Starts `body` for `owner` and runs it up to its first wait, as the caller expects.
    SequenceHandle Start(Component* owner, Sequence body);
    void Stop(const SequenceHandle& h);
    void StopAll(const Component* owner);
    // Drops every sequence without resuming it (the world is going away).
    void Clear();
    size_t size() const { return list_.size(); }

    // Called by the world after the frame callbacks and after each fixed step.
    void ResumeFrame();
    void ResumeFixed();

private:
    void Resume(SequenceState& s);
    void Finish(SequenceState& s);
    void Sweep();
    bool Ready(const SequenceState& s) const;

    const Time& time_;
    std::vector<std::shared_ptr<SequenceState>> list_;
    uint64_t nextId_ = 1;
    bool dirty_ = false;
};

}  // namespace engine
