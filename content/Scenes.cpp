#include "content/Scenes.h"

#include "content/AdsTestScene.h"
#include "content/CombatDemoScene.h"
#include "content/ConsentScene.h"
#include "content/GamePlayScene.h"
#include "content/IconDesigns.h"
#include "content/MaterialColors.h"
#include "content/MenuScenes.h"
#include "content/StageDemoScene.h"
#include "engine/core/World.h"

namespace content {

void RegisterScenes(engine::World& world) {
    InstallMaterialColors();
    InstallIconDesigns();
    // Consent to ads comes first: it creates the long-lived services and moves on to the next.
    world.RegisterScene(kConsentSceneName, BuildConsentScene);
    // The way in: the splash, the main menu and the loading screen, then the checkpoint level.
    RegisterMovies();
    world.RegisterScene(kSplashSceneName, BuildSplashScene);
    world.RegisterScene(kMainMenuSceneName, BuildMainMenuScene);
    world.RegisterScene(kLoadingSceneName, BuildLoadingScene);
    world.RegisterScene(kGamePlaySceneName, BuildGamePlayScene);
    // The advertising test bench, then the demo set pieces.
    world.RegisterScene(kAdsTestSceneName, BuildAdsTestScene);
    world.RegisterScene(kStageDemoSceneName, BuildStageDemoScene);
    world.RegisterScene(kCombatDemoSceneName, BuildCombatDemoScene);
}

}  // namespace content
