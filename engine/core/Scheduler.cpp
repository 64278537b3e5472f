#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    auto list = std::move(list_);
    list_.clear();
    for (auto& s : list) {
        s->done = true;
        if (s->root) std::exchange(s->root, {}).destroy();
    }
}

SequenceHandle Scheduler::Start(Component* owner, Sequence body) {
    Sequence::Handle h = body.release();
    if (!h) return {};
    auto s = std::make_shared<SequenceState>();
    s->id = nextId_++;
    s->clock = &time_;
    s->owner = owner;
    s->root = h;
    s->top = h;
    h.promise().state = s.get();
    if (owner) ++owner->sequenceCount_;
    list_.push_back(s);
    Resume(*s);  // the first segment runs at once, inside the caller's step
    return SequenceHandle(s);
}

void Scheduler::Stop(const SequenceHandle& handle) {
    auto s = handle.state().lock();
    if (!s || s->done) return;
    s->done = true;
    // A sequence cannot be torn down while it is executing (it may have stopped itself);
    // it is finished as soon as it suspends.
    if (!s->running) Finish(*s);
}

void Scheduler::StopAll(const Component* owner) {
    if (!owner || owner->sequenceCount_ == 0) return;
    for (size_t i = 0; i < list_.size(); ++i) {
        auto s = list_[i];
        if (s->owner != owner || s->done) continue;
        s->done = true;
        if (!s->running) Finish(*s);
    }
}

void Scheduler::Resume(SequenceState& s) {
    s.running = true;
    s.kind = WaitKind::None;
    s.top.resume();
    s.running = false;
    if (s.done || s.failed) {
        s.done = true;
        Finish(s);
        return;
    }
    Note(s);
}

void Scheduler::Note(const SequenceState& s) {
    switch (s.kind) {
        case WaitKind::Scaled:
            nextScaled_ = std::min(nextScaled_, s.until);
            break;
        case WaitKind::Realtime:
            nextRealtime_ = std::min(nextRealtime_, s.until);
            break;
        case WaitKind::FixedStep:
            anyFixed_ = true;
            break;
        default:
            anyPolled_ = true;
            break;
    }
}

void Scheduler::ClearSummary() {
    anyPolled_ = anyFixed_ = false;
    nextScaled_ = nextRealtime_ = std::numeric_limits<double>::infinity();
}

void Scheduler::Finish(SequenceState& s) {
    if (!s.root) return;
    auto root = std::exchange(s.root, {});
    s.top = {};
    s.predicate = nullptr;
    if (s.owner) --s.owner->sequenceCount_;
    s.owner = nullptr;
    dirty_ = true;
    root.destroy();
}

bool Scheduler::Ready(const SequenceState& s) const {
    if (time_.frameCount <= s.frame && s.kind != WaitKind::Other) return false;
    switch (s.kind) {
        case WaitKind::None:
        case WaitKind::Frame:
            return true;
        case WaitKind::Scaled:
            return time_.time >= s.until;
        case WaitKind::Realtime:
            return time_.unscaledTime >= s.until;
        case WaitKind::Until:
            return s.predicate && s.predicate();
        case WaitKind::FixedStep:
            return false;
        case WaitKind::Other: {
            auto o = s.other.lock();
            return !o || o->done;
        }
    }
    return false;
}

void Scheduler::ResumeFrame() {
    // Nothing can be due: no sequence checks every frame and no wait has run out.
    if (!anyPolled_ && time_.time < nextScaled_ && time_.unscaledTime < nextRealtime_) {
        Sweep();
        return;
    }
    // The pass files every sequence again: those it resumes as they suspend, the others as
    // they stand, and those started meanwhile were filed when they started.
    ClearSummary();
    // Sequences started during this pass wait for the next one. States stay allocated until
    // Sweep, so a raw pointer is safe even if the list grows meanwhile.
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceState* s = list_[i].get();
        if (s->done) continue;
        if (s->running) {
            anyPolled_ = true;
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(*s);
        } catch (const std::exception& e) {
            LogError(std::string("timed sequence condition failed: ") + e.what());
            s->done = true;
            Finish(*s);
            continue;
        }
        if (ready)
            Resume(*s);
        else
            Note(*s);
    }
    Sweep();
}

void Scheduler::ResumeFixed() {
    if (!anyFixed_) {
        Sweep();
        return;
    }
    // Every sequence waiting for a fixed step resumes now and is filed again as it suspends.
    anyFixed_ = false;
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceState* s = list_[i].get();
        if (s->done || s->kind != WaitKind::FixedStep) continue;
        if (s->running) {
            anyFixed_ = true;
            continue;
        }
        Resume(*s);
    }
    Sweep();
}

void Scheduler::Sweep() {
    if (!dirty_) return;
    dirty_ = false;
    std::erase_if(list_, [](const std::shared_ptr<SequenceState>& s) { return s->done && !s->root; });
}

}  // namespace engine
