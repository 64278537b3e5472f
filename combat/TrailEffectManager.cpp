/*
 * Runs one endless sequence that moves the trail's time one step per wait, or only turns round.
 */
#include "combat/TrailEffectManager.h"

#include "engine/render/TrailRenderer.h"

namespace combat {

void TrailEffectManager::RegisterBindings(engine::BindingBuilder<TrailEffectManager>& b) {
    b.Field("trailRender", &TrailEffectManager::trailRender).Required();
    b.Field("isMoveUp", &TrailEffectManager::isMoveUp);
}

void TrailEffectManager::Start() { StartSequence(Pulse()); }

engine::Sequence TrailEffectManager::Pulse() {
    for (;;) {
        // Waiting first keeps a missing trail from spinning the loop without a pause.
        co_await engine::Wait(kStepSeconds);
        engine::TrailRenderer* trail = trailRender.get();
        if (!trail) continue;
        // From 0.12 going down: 0.07, a turn without change, 0.12, another turn.
        if (isMoveUp) {
            if (trail->time < kTurn)
                trail->time += kStep;
            else
                isMoveUp = false;
        } else {
            if (trail->time > kTurn)
                trail->time -= kStep;
            else
                isMoveUp = true;
        }
    }
}

}  // namespace combat
