// Physics queries for game code, on the running world: the player's targeting ray and the
// like. Layers run from 0 to 31; objects on layer 2 are invisible to rays (a tool flying into
// the hand goes there so the ray looks through it).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/FieldValues.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// The closest thing a ray met.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<GameObject> gameObject;  // the collider's object
    Ref<Rigidbody> rigidbody;    // the rigid body carrying the collider, if any
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // surface normal at the point, facing the ray's origin
    float distance = 0;      // from the ray's origin to the point
};

// A hit shows its object, point and distance.
inline nlohmann::json ToField(const RaycastHit& h) {
    return {{"gameObject", ToField(h.gameObject)},
            {"point", ToField(h.point)},
            {"distance", h.distance}};
}

class Physics {
  public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
    // Longer rays are cut to this length: beyond it single-precision hit points lose
    // millimetres, and nothing in a checkpoint is that far away.
    static constexpr float kMaxRayLength = 10000;

    static constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

    // Casts a ray in World::Current() against the colliders on the layers of `layerMask`.
    // A ray that starts inside a collider does not hit that collider. False when nothing
    // is hit within `maxDistance` (or the direction is zero); `hit` is then left as it was.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask, RaycastHit& hit);
    // The same ray, passing through triggers: what a thrown or fired object would strike
    // along it.
    static bool RaycastSolid(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             uint32_t layerMask, RaycastHit& hit);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kMaxRayLength);
    // What a shot from `start` at `end` strikes first on the way, passing through trigger
    // volumes: an enemy's line of sight, a gun's line of fire. False when the line is clear or
    // has no length.
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
                         uint32_t layerMask = kDefaultRaycastLayers);

    // Colliders follow their objects at every fixed step; game code that has just moved
    // things and needs a ray to see them at once calls this first.
    static void SyncTransforms();
};

}  // namespace engine
