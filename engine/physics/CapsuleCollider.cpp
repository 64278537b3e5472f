/*
 * Scales the capsule's radius and height into a world shape along one of three axes, and binds its
 * fields after the base collider's.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::Shape CapsuleCollider::WorldShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    // Clamped so that s[axis] below stays within the vector.
    const int axis = std::clamp(direction, 0, 2);
    // The radius grows with the larger of the two axes across the capsule.
    const float across = axis == 0   ? std::max(s.y, s.z)
                         : axis == 1 ? std::max(s.x, s.z)
                                     : std::max(s.x, s.y);
    Shape shape;
    shape.kind = Shape::Kind::Capsule;
    shape.direction = axis;
    shape.radius = std::max(std::abs(radius) * across, kMinExtent);
    // At least the two rounded ends: radius 0.5 with height 0.6 at scale 1 gives 1.0.
    shape.height = std::max(std::abs(height) * s[axis], 2 * shape.radius);
    return shape;
}

void CapsuleCollider::RegisterBindings(BindingBuilder<CapsuleCollider>& b) {
    Collider::RegisterBindings(b);
    b.Field("radius", &CapsuleCollider::radius);
    b.Field("height", &CapsuleCollider::height);
    b.Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
