// Turning the guard's view onto something, as a player does with the look pad. Shared by the
// `aim` script command and the autoplay guard.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

// The point the targeting ray should meet on `target`: the centre of its collider (or of the
// first collider below it), else its position.
glm::vec3 AimPoint(const engine::GameObject& target);

// Turns the player's view onto `target`'s aim point. False when the scene has no player.
bool AimPlayerAt(engine::World& world, const engine::GameObject& target);
// Turns the player's view onto a world point. False when the scene has no player.
bool AimPlayerAtPoint(engine::World& world, const glm::vec3& point);

}  // namespace app
