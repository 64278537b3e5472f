#include "content/Scenes.h"

#include "content/CombatDemoScene.h"
#include "content/GamePlayScene.h"
#include "engine/World.h"

namespace content {

void RegisterScenes(engine::World& world) {
    // The checkpoint level. It comes first until the splash and menu scenes join the build.
    world.RegisterScene(kGamePlaySceneName, BuildGamePlayScene);
    world.RegisterScene(kCombatDemoSceneName, BuildCombatDemoScene);
}

}  // namespace content
