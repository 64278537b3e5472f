// Runs the started timed sequences: resumes each once its wait is over, and cancels them when
// their owner goes away. One per world.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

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

    // Files a sequence that has just suspended under what it waits for (below).
    void Note(const SequenceState& s);
    void ClearSummary();

    const Time& time_;
    std::vector<std::shared_ptr<SequenceState>> list_;
    uint64_t nextId_ = 1;
    bool dirty_ = false;
    // What the waiting sequences wait for, so a pass that would resume nothing is skipped:
    // whether any must be checked every frame (a frame, a condition, another sequence), the
    // earliest end of a scaled and of a real-time wait, and whether any waits for a fixed
    // step. It may promise more than is due, never less.
    bool anyPolled_ = false;
    double nextScaled_ = std::numeric_limits<double>::infinity();
    double nextRealtime_ = std::numeric_limits<double>::infinity();
    bool anyFixed_ = false;
};

}  // namespace engine
