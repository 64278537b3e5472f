// A prop that spins on the spot at 100° per second about the vertical, from the turn it had
// when it first ran: a fan, a sign, a pickup.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace stage {

class Rotate : public engine::Component {
    CHECKPOINT_COMPONENT(Rotate)
  public:
    static constexpr float kDegreesPerSecond = 100;

    glm::vec3 angle{0.0f};  // Euler angles, taken from the object when it first runs

    void Start() override;
    void Update() override;
    static void RegisterBindings(engine::BindingBuilder<Rotate>& b);
};

}  // namespace stage
