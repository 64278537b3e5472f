// A stage scene of the kind level designers build from the event hook and the stage scripts:
// the player walks a chain of waypoints through a sliding door and past a hinged one, a
// director hook times the stage's little shows, people faint and trip, props spin and swing,
// and a harvester car drives on its own controls into its tutorial stop.
#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kStageDemoSceneName = "StageDemo";

// The scene recipe.
void BuildStageDemoScene(engine::World& world);

}  // namespace content
