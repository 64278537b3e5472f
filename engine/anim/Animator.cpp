/*
 * Plays one controller state at a time and moves between states on triggers, integer values and
 * clip ends. Update scales the frame time and hands it to Advance, which first lets FireTransition
 * change the state, then walks the clip, firing the events it passes and entering exitTo at the
 * end. Play, CrossFade, transitions and exits all go through Enter, which restarts the clip clock
 * and counts the entry in entries_. Because state_ is an index into controller_->states, a new
 * controller must be followed by EnterDefault. The parameter setters clear settled_, so the next
 * Advance looks for a transition again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Animator::RegisterBindings(BindingBuilder<Animator>& b) {
    b.Op("Play", &Animator::Play);
    b.Op("CrossFade", &Animator::CrossFade);
    b.Op("StopPlayback", &Animator::StopPlayback);
    b.Op("SetTrigger", &Animator::SetTrigger);
    b.Op("ResetTrigger", &Animator::ResetTrigger);
    b.Op("SetInteger", &Animator::SetInteger);
    b.Get("controller", [](const Animator& a) {
        return a.controller_ ? nlohmann::json(a.controller_->name) : nlohmann::json(nullptr);
    });
    b.Get("state", &Animator::currentStateName);
    b.Get("normalizedTime", &Animator::normalizedTime);
    b.Field("speed", &Animator::speed);
    b.Get("playing", &Animator::playing);
    b.Get("inTransition", &Animator::isInTransition);
    b.Get("triggers", [](const Animator& a) {
        return std::vector<std::string>(a.triggers_.begin(), a.triggers_.end());
    });
    b.Get("integers", [](const Animator& a) { return nlohmann::json(a.integers_); });
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    if (controller_)
        for (const auto& problem : controller_->Problems())
            LogWarning("Animator on '" + gameObject().name + "': " + problem);
    triggers_.clear();
    EnterDefault();
}

void Animator::EnterDefault() {
    settled_ = false;
    fadeFrom_ = -1;
    // Stays -1 when there is no controller or no default state, and Advance then does nothing.
    state_ = -1;
    if (controller_) {
        const int s = controller_->defaultStateIndex();
        if (s >= 0) Enter(s, 0);
    }
}

void Animator::Enter(int state, float fadeSeconds) {
    settled_ = false;
    // A fade needs a state to leave; the first state after EnterDefault starts unblended.
    fadeFrom_ = (fadeSeconds > 0 && state_ >= 0) ? state_ : -1;
    fadeSeconds_ = fadeSeconds;
    fadeElapsed_ = 0;
    state_ = state;
    time_ = 0;
    loops_ = 0;
    atClipStart_ = true;
    playing_ = true;
    // Counted even when the same state is entered again, a restart that comparing state_ would
    // miss.
    ++entries_;
}

void Animator::Play(std::string state) { CrossFade(std::move(state), 0); }

void Animator::CrossFade(std::string state, float seconds) {
    const int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        LogWarning(
            "Animator on '" + gameObject().name + "': no state '" + state + "'" +
            (controller_ ? " in controller '" + controller_->name + "'" : " (no controller)"));
        return;
    }
    Enter(s, seconds);
}

void Animator::StopPlayback() { playing_ = false; }

void Animator::SetTrigger(std::string trigger) {
    if (!controller_ || !controller_->HasTrigger(trigger)) {
        LogWarning("Animator on '" + gameObject().name + "': no trigger '" + trigger + "'");
        return;
    }
    triggers_.insert(std::move(trigger));
    settled_ = false;
}

void Animator::ResetTrigger(std::string trigger) {
    triggers_.erase(trigger);
    settled_ = false;
}

void Animator::SetInteger(std::string integer, int value) {
    if (!controller_ || !controller_->HasInteger(integer)) {
        LogWarning("Animator on '" + gameObject().name + "': no integer parameter '" + integer +
                   "'");
        return;
    }
    integers_[std::move(integer)] = value;
    settled_ = false;
}

int Animator::GetInteger(std::string_view integer) const {
    auto it = integers_.find(integer);
    return it == integers_.end() ? 0 : it->second;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return state_ < 0 ? none : controller_->states[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
    if (state_ < 0) return 0;
    const auto& s = controller_->states[static_cast<size_t>(state_)];
    // Avoids dividing by zero: an empty clip reads 0 until Advance has passed over it, then 1.
    if (s.length <= 0) return atClipStart_ ? 0.0f : 1.0f;
    return static_cast<float>(loops_) + time_ / s.length;
}

void Animator::Update() { Advance(world().time().deltaTime * std::max(0.0f, speed)); }

void Animator::OnDisable() {
    triggers_.clear();
    EnterDefault();
}

void Animator::Advance(float seconds) {
    if (state_ < 0 || !playing_ || seconds <= 0) return;
    // Runs before the clip moves, so a state entered here receives this frame's whole time step.
    FireTransition();
    if (fadeFrom_ >= 0 && (fadeElapsed_ += seconds) >= fadeSeconds_) fadeFrom_ = -1;

    // Held so that nothing an event does to this animator can pull the state from under us;
    // a state without events runs nothing of anybody's, and needs no hold.
    const AnimatorController* controller = controller_.get();
    const auto& s = controller->states[static_cast<size_t>(state_)];
    const auto hold = s.events.empty() ? nullptr : controller_;
    const float length = std::max(0.0f, s.length);
    const bool looping = s.loop && length > 0;
    // One frame can cross the clip's end several times. With length 1, time_ 0.75 and 0.5 seconds
    // to spend, the first pass goes from 0.75 to 1 and the second from 0 to 0.25, with loops_ one
    // higher.
    for (;;) {
        const float from = time_;
        const float to = std::min(from + seconds, length);
        seconds -= to - from;
        const bool includeFrom = atClipStart_;
        // The clock is stored before the events run, because an event may call Play; storing it
        // afterwards would overwrite the reset made by Enter.
        time_ = to;
        atClipStart_ = false;
        if (!FireEvents(s, from, to, includeFrom)) return;
        if (to < length) return;
        if (!looping) break;
        ++loops_;
        time_ = 0;
        atClipStart_ = true;
        // Landing exactly on the end leaves atClipStart_ set, so events at time 0 fire on the next
        // frame.
        if (seconds <= 0) return;
    }
    // Without an exit, time_ rests at length and later frames fire no event twice, since
    // includeFrom is false by then. Time left over at the end is not passed on to the next state.
    if (!s.exitTo.empty()) {
        const int next = controller->FindState(s.exitTo);
        if (next >= 0) Enter(next, 0);
    }
}

void Animator::FireTransition() {
    if (settled_) return;
    // Advance has checked that state_ is not negative, which implies a controller.
    const auto& c = *controller_;
    const std::string& current = c.states[static_cast<size_t>(state_)].name;
    // Transitions from any state take precedence over those of the current state.
    for (const bool anyState : {true, false}) {
        for (const auto& t : c.transitions) {
            if (t.from.empty() != anyState || (!anyState && t.from != current)) continue;
            if (t.trigger.empty() && t.integer.empty()) continue;
            if (!t.trigger.empty() && !triggers_.contains(t.trigger)) continue;
            // An integer that was never set reads as 0, so a condition with equals 0 holds from
            // the start.
            if (!t.integer.empty() && GetInteger(t.integer) != t.equals) continue;
            const int to = c.FindState(t.to);
            if (to < 0) continue;
            // A condition on an integer alone holds frame after frame; it must not restart
            // the state it has already led to.
            if (t.trigger.empty() && to == state_) continue;
            // Only the trigger of the transition taken is used up; other pending triggers wait for
            // a later frame.
            if (!t.trigger.empty()) triggers_.erase(t.trigger);
            Enter(to, t.duration);
            return;
        }
    }
    settled_ = true;
}

bool Animator::FireEvents(const AnimatorState& s, float from, float to, bool includeFrom) {
    const unsigned entry = entries_;
    for (const auto& e : s.events) {
        // The window excludes its start and includes its end, so adjoining frames share no event:
        // one at 0.5 fires in the step from 0.25 to 0.5, not in the step from 0.5 to 0.75. At the
        // clip's start includeFrom lets events at 0 through.
        if (e.time > to || e.time < from || (e.time == from && !includeFrom)) continue;
        BindArgs args;
        if (e.arg) args.push_back(*e.arg);
        std::string error;
        if (SendMessage(gameObject(), e.op, args, &error) == 0)
            LogWarning("animation event '" + e.op + "' of state '" + s.name + "' on '" +
                       gameObject().name + "' has no receiver" +
                       (error.empty() ? "" : ": " + error));
        // The remaining events belong to a playback that this event has just ended or replaced, so
        // they are dropped.
        if (entries_ != entry || !playing_ || !isActiveAndEnabled() ||
            gameObject().destroyPending())
            return false;
    }
    return true;
}

}  // namespace engine
