#include "content/Scenes.h"

#include "content/CombatDemoScene.h"
#include "content/GamePlayScene.h"
#include "content/MenuScenes.h"
#include "content/StageDemoScene.h"
#include "engine/World.h"

namespace content {

void RegisterScenes(engine::World& world) {
    // The way in: the splash, the main menu and the loading screen, then the checkpoint level.
    RegisterMovies();
    world.RegisterScene(kSplashSceneName, BuildSplashScene);
    world.RegisterScene(kMainMenuSceneName, BuildMainMenuScene);
    world.RegisterScene(kLoadingSceneName, BuildLoadingScene);
    world.RegisterScene(kGamePlaySceneName, BuildGamePlayScene);
    world.RegisterScene(kStageDemoSceneName, BuildStageDemoScene);
    world.RegisterScene(kCombatDemoSceneName, BuildCombatDemoScene);
}

}  // namespace content
