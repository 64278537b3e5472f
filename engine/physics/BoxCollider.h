// A box-shaped collider: desk tools, the shop counter, walls, a client's own collider.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bindings.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    CHECKPOINT_COMPONENT(BoxCollider)
  public:
    glm::vec3 size{1.0f};  // edge lengths in the object's own axes, before its scale

    Shape WorldShape(const glm::vec3& scale) const override;
    ShapeInputs shapeInputs() const override { return {size.x, size.y, size.z, 0.0f}; }
    static void RegisterBindings(BindingBuilder<BoxCollider>& b);
};

}  // namespace engine
