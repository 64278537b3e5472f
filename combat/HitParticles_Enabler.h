// A short-lived effect: sparks off a struck enemy, the flash of an explosion. It takes its
// object out of the scene 2 s after it starts.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace combat {

class HitParticles_Enabler : public engine::Component {
    CHECKPOINT_COMPONENT(HitParticles_Enabler)
  public:
    static constexpr float kLifetime = 2;

    void Start() override;
    static void RegisterBindings(engine::BindingBuilder<HitParticles_Enabler>&) {}
};

}  // namespace combat
