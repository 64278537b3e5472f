#include "content/Scenes.h"

#include "content/AdsTestScene.h"
#include "content/ConsentScene.h"
#include "content/GamePlayScene.h"
#include "engine/World.h"

namespace content {

void RegisterScenes(engine::World& world) {
    // Consent to ads comes first: it creates the long-lived services and moves on to the next.
    world.RegisterScene(kConsentSceneName, BuildConsentScene);
    // The checkpoint level.
    world.RegisterScene(kGamePlaySceneName, BuildGamePlayScene);
    world.RegisterScene(kAdsTestSceneName, BuildAdsTestScene);
}

}  // namespace content
