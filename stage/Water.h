// A diagnostic on a water effect: it writes to the log what its drops and its body run into,
// so a designer can see where the water lands. It changes nothing. Its effect must collide
// (ParticleSystem::collides) for the drops to be followed.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace stage {

class Water : public engine::Component {
    CHECKPOINT_COMPONENT(Water)
  public:
    // A drop of its particle effect hit `other`.
    void OnParticleCollision(engine::GameObject& other);
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Listens to the drops of the particle effect on its object.
    void OnEnable() override;
};

}  // namespace stage
