// "CombatDemo": a combat set piece. The player, with the minigun and the rocket launcher,
// faces four enemies patrolling a walled yard with crates for cover; the fight tutorial waits a
// few steps ahead of him.
#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kCombatDemoSceneName = "CombatDemo";
// The object the enemies stand under: its child count is how many are still alive.
inline constexpr const char* kCombatDemoEnemies = "Enemies";

void BuildCombatDemoScene(engine::World& world);

}  // namespace content
