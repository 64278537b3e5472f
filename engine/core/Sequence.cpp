/*
 * Lets the scheduler deal with a chain of nested coroutines through one shared state: each
 * suspension records there what is waited for, and `top` names the frame to resume. Starting a
 * nested sequence and returning from it pass control straight between the two frames, without a
 * turn of the scheduler.
 */
#include "engine/core/Sequence.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    // A failing sequence ends, with its callers; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("timed sequence failed: ") + e.what());
    } catch (...) {
        LogError("timed sequence failed");
    }
    if (state) state->failed = true;
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A failure does not return to the parent: the whole chain counts as done, and the noop handle
    // gives control back to whoever resumed it.
    if (p.parent && p.state && !p.state->failed) {
        p.state->top = p.parent;
        return p.parent;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.state = parent.promise().state;
    cp.parent = parent;
    // Without this the next resume would enter the caller, which is still suspended on the child.
    if (cp.state) cp.state->top = child;
    return child;
}

void SequenceHandle::await_suspend(Sequence::Handle h) const noexcept {
    auto* s = h.promise().state;
    s->kind = WaitKind::Other;
    s->other = s_;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
    auto* s = h.promise().state;
    s->kind = kind;
    s->predicate = std::move(predicate);
    switch (kind) {
        case WaitKind::Scaled:
            // At scaled time 10, Wait(1.5f) gives `until` 11.5.
            s->until = s->clock->time + value;
            s->frame = s->clock->frameCount;
            break;
        case WaitKind::Realtime:
            s->until = s->clock->unscaledTime + value;
            s->frame = s->clock->frameCount;
            break;
        default:
            s->frame = s->clock->frameCount;
            break;
    }
}

WaitAwaiter Wait(float seconds) { return {WaitKind::Scaled, seconds, {}}; }
WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds, {}}; }
WaitAwaiter NextFrame() { return {WaitKind::Frame, 0, {}}; }
WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

}  // namespace engine
