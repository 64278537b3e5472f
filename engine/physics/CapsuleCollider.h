// A capsule-shaped collider: nails, bullets, rockets and other projectiles, and the player.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    CHECKPOINT_COMPONENT(CapsuleCollider)
  public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; never less than the diameter
    int direction = 1;    // the axis it lies along: 0 = X, 1 = Y, 2 = Z

    Shape WorldShape(const glm::vec3& scale) const override;
    ShapeInputs shapeInputs() const override {
        return {radius, height, static_cast<float>(direction), 0.0f};
    }
    static void RegisterBindings(BindingBuilder<CapsuleCollider>& b);
};

}  // namespace engine
