// The blast of a missile: a trigger volume left where it went off. Every enemy inside it when it
// appears, or walking in during the 2 s before it is gone, takes explosion damage (110; an
// enemy caught in two blasts within 3 s is hurt by the first only).
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace combat {

class RocketDamage_AreaHandler : public engine::Component {
    CHECKPOINT_COMPONENT(RocketDamage_AreaHandler)
  public:
    static constexpr float kDamage = 110;
    static constexpr float kLifetime = 2;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void RegisterBindings(engine::BindingBuilder<RocketDamage_AreaHandler>&) {}
};

}  // namespace combat
