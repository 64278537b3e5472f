// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Component::Greet() {
//       co_await Wait(1.5f);          // scaled game time; holds while the game is paused
//       co_await WaitRealtime(0.5f);  // real time
//       co_await NextFrame();
//       co_await WaitUntil([&] { return arrived; });
//       co_await Walk();              // runs another sequence and waits for it to finish
//   }
//
// Deactivating or destroying the owner's object cancels its sequences.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class Scheduler;
struct SequenceState;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceState* state = nullptr;
        Handle parent;  // the sequence waiting for this one, when nested
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }

    // `co_await Other()` runs Other now, inside the caller's sequence, and resumes the caller
    // when it ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    NestedAwaiter operator co_await() & noexcept { return {h_}; }
    NestedAwaiter operator co_await() && noexcept { return {h_}; }

private:
    Handle h_;
};

// What a suspended sequence waits for.
enum class WaitKind { None, Frame, Scaled, Realtime, Until, FixedStep, Other };

// A started sequence, as the scheduler keeps it.
struct SequenceState {
    uint64_t id = 0;
    const struct Time* clock = nullptr;
    Component* owner = nullptr;
    Sequence::Handle root;  // owned; nested frames are owned by their parents
    Sequence::Handle top;   // the innermost frame, which resumes next
    WaitKind kind = WaitKind::None;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> predicate;
    std::weak_ptr<SequenceState> other;
    bool running = false;
    bool done = false;
    bool failed = false;
};

// Returned by StartSequence; stops the sequence or waits for it.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> s) : s_(std::move(s)) {}
    bool running() const {
        auto s = s_.lock();
        return s && !s->done;
    }
    const std::weak_ptr<SequenceState>& state() const { return s_; }

    // `co_await handle` waits until that sequence has ended (finished or stopped).
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<SequenceState> s_;
};

struct WaitAwaiter {
    WaitKind kind;
    double value = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits in scaled game time; with time scale 0 the wait holds. Wait(0) still yields one frame.
WaitAwaiter Wait(float seconds);
// Waits in real time, ignoring the time scale.
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
// Resumes after the next fixed step.
WaitAwaiter NextFixedStep();
// Checked once per frame; resumes in the first frame where the condition holds.
WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace engine
