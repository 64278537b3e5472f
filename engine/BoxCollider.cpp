/*
 * Gives the collider a box shape from its size and scale.
 */
#include "engine/BoxCollider.h"

#include <algorithm>

#include "engine/Inspect.h"

namespace engine {

Collider::Shape BoxCollider::WorldShape(const glm::vec3& scale) const {
    Shape s;
    s.kind = Shape::Kind::Box;
    // A mirrored scale still gives positive extents: size 2 at scale -3 yields 3, if kMinExtent is
    // no larger.
    s.halfExtents = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinExtent));
    return s;
}

void BoxCollider::InspectFields(nlohmann::json& fields) const {
    Collider::InspectFields(fields);
    Field(fields, "size", size);
}

}  // namespace engine
