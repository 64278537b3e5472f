// The checkpoint level: the sound controller, the guard, the checkpoint building with its
// queue, the level rules, the level controller and its screen.
//
// The sound controller is part of this scene as well as of the first scene of the build
// order, so the level also plays when it is loaded on its own; when one is already running,
// this copy takes itself out.
#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kGamePlaySceneName = "GamePlay";

// The scene recipe.
void BuildGamePlayScene(engine::World& world);

}  // namespace content
