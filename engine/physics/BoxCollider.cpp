/*
 * Works out the box's world half extents and binds its size.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

namespace engine {

Collider::Shape BoxCollider::WorldShape(const glm::vec3& scale) const {
    Shape s;
    s.kind = Shape::Kind::Box;
    // Negative sizes or scales count by magnitude; a flat side gets kMinExtent.
    s.halfExtents = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinExtent));
    return s;
}

void BoxCollider::RegisterBindings(BindingBuilder<BoxCollider>& b) {
    Collider::RegisterBindings(b);
    b.Field("size", &BoxCollider::size);
}

}  // namespace engine
