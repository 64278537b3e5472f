/*
 * Converts a world point, or an object's body centre, into the yaw and pitch that make the
 * player's camera face it.
 */
#include "app/autoplay/Aiming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/physics/Collider.h"

namespace app {

glm::vec3 AimPoint(const engine::GameObject& target) { return engine::BodyCentre(target); }

bool AimPlayerAt(engine::World& world, const engine::GameObject& target) {
    return AimPlayerAtPoint(world, AimPoint(target));
}

bool AimPlayerAtPoint(engine::World& world, const glm::vec3& point) {
    auto* player = world.FindObjectOfType<engine::FirstPersonController>();
    if (!player) return false;
    // Turning the body can move the camera a little, so settle in two passes.
    for (int pass = 0; pass < 2; ++pass) {
        const glm::vec3 d = point - player->camera().transform().position();
        // A point at the camera has no direction to normalize, so the view stays put and the call
        // still returns true.
        if (glm::length(d) < 1e-5f) break;
        const glm::vec3 dir = glm::normalize(d);
        // Yaw 0 faces +Z and grows towards +X: direction (1, 0, 0) gives atan2(1, 0) = 90 degrees.
        // A point above gives a negative pitch.
        const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
        const float pitch = -glm::degrees(std::asin(std::clamp(dir.y, -1.0f, 1.0f)));
        player->SetYawPitch(yaw, pitch);
    }
    return true;
}

}  // namespace app
