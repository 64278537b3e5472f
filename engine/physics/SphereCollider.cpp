/*
 * Turns the radius and the object's scale into a world-space sphere, and binds the radius on top
 * of the base collider's fields.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Collider::Shape SphereCollider::WorldShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    Shape shape;
    shape.kind = Shape::Kind::Sphere;
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; `kMinExtent` is the floor.
    shape.radius = std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), kMinExtent);
    return shape;
}

void SphereCollider::RegisterBindings(BindingBuilder<SphereCollider>& b) {
    Collider::RegisterBindings(b);
    b.Field("radius", &SphereCollider::radius);
}

}  // namespace engine
