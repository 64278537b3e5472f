// A ball-shaped collider: eggs, a loose animal's body, round props.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    CHECKPOINT_COMPONENT(SphereCollider)
  public:
    float radius = 0.5f;  // before the object's scale (the largest axis of it)

    Shape WorldShape(const glm::vec3& scale) const override;
    ShapeInputs shapeInputs() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
    static void RegisterBindings(BindingBuilder<SphereCollider>& b);
};

}  // namespace engine
