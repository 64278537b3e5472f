/*
 * Places the model at its held position plus an offset worked out from the press state's progress.
 * The held position is captured when a press begins and put back when the state ends or the
 * component is disabled. The view is kicked once per press.
 */
#include "gameplay/ToolPress.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/firstperson/ViewKick.h"

namespace gameplay {

// The pieces meet at `raised` and `landed`, so the model never jumps; this needs raisedAt <
// landsAt < 1. With the defaults, t = 0.35 gives u = 0.5, a quarter of the way down: y = 0.01.
glm::vec3 ToolPress::Offset(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t < raisedAt) {  // drawn back, easing out
        const float u = t / raisedAt;
        return raised * (u * (2 - u));
    }
    if (t < landsAt) {  // driven down, faster and faster
        const float u = (t - raisedAt) / (landsAt - raisedAt);
        return glm::mix(raised, landed, u * u);
    }
    // Pressed home for a moment, then back to the hand.
    const float u = (t - landsAt) / (1 - landsAt);
    // The first quarter of the return holds still, until t = 0.5875 by default.
    const float back = std::clamp((u - 0.25f) / 0.75f, 0.0f, 1.0f);
    return landed * (1 - back * back * (3 - 2 * back));
}

void ToolPress::LateUpdate() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    const bool pressing = animator && animator->IsInState(state);
    if (!pressing) return Rest();
    auto& t = gameObject().transform();
    if (!pressing_) {
        held_ = t.localPosition;
        kicked_ = false;
    }
    pressing_ = true;
    const float at = animator->normalizedTime();
    t.localPosition = held_ + Offset(at);
    if (kicked_ || at < landsAt) return;
    kicked_ = true;
    if (auto* view = gameObject().GetComponentInParent<engine::ViewKick>())
        view->Kick(kick, kickPitch);
}

void ToolPress::OnDisable() { Rest(); }

void ToolPress::Rest() {
    // Without this guard, a model that was never pressed would be moved to the initial zero of
    // `held_`.
    if (!pressing_) return;
    pressing_ = false;
    gameObject().transform().localPosition = held_;
}

void ToolPress::RegisterBindings(engine::BindingBuilder<ToolPress>& b) {
    b.Field("state", &ToolPress::state)
        .Field("raised", &ToolPress::raised)
        .Field("landed", &ToolPress::landed)
        .Field("raisedAt", &ToolPress::raisedAt)
        .Field("landsAt", &ToolPress::landsAt)
        .Field("kick", &ToolPress::kick)
        .Field("kickPitch", &ToolPress::kickPitch);
}

}  // namespace gameplay
