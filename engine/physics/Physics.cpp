/*
 * Forwards static queries to the PhysicsWorld of the current world; without a world or its
 * physics, queries return false, leaving `hit` untouched, and SyncTransforms does nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld* CurrentPhysics() {
    return World::HasCurrent() ? World::Current().GetSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit) {
    // No physics yet means no collider anywhere to hit.
    PhysicsWorld* p = CurrentPhysics();
    return p && p->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::RaycastSolid(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit) {
    PhysicsWorld* p = CurrentPhysics();
    // The last argument is solidOnly: triggers are skipped, so a solid behind one can still be
    // hit.
    return p && p->Raycast(origin, direction, maxDistance, layerMask, hit, true);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance) {
    return Raycast(origin, direction, maxDistance, kDefaultRaycastLayers, hit);
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                       uint32_t layerMask) {
    const glm::vec3 d = end - start;
    const float length = glm::length(d);
    // Negated so that a NaN length is refused along with a near-zero one, before the division.
    if (!(length > 1e-6f)) return false;
    // From (0, 0, 0) to (0, 3, 4) the ray runs along (0, 0.6, 0.8) for 5 units, so nothing beyond
    // `end` counts.
    return RaycastSolid(start, d / length, length, layerMask, hit);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* p = CurrentPhysics()) p->SyncTransforms();
}

}  // namespace engine
