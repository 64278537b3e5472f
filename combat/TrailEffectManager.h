// Makes a missile's trail pulse: every 0.1 s its time grows or shrinks by 0.05 around 0.1 s,
// so the streak behind the missile breathes.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class TrailRenderer;
}

namespace combat {

class TrailEffectManager : public engine::Component {
    CHECKPOINT_COMPONENT(TrailEffectManager)
  public:
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kStep = 0.05f;
    static constexpr float kTurn = 0.1f;

    engine::Ref<engine::TrailRenderer> trailRender;
    bool isMoveUp = false;

    void Start() override;
    static void RegisterBindings(engine::BindingBuilder<TrailEffectManager>& b);

  private:
    engine::Sequence Pulse();
};

}  // namespace combat
