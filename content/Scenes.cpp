#include "content/Scenes.h"

#include "content/GamePlayScene.h"
#include "content/MaterialColors.h"
#include "engine/World.h"

namespace content {

void RegisterScenes(engine::World& world) {
    InstallMaterialColors();
    // The checkpoint level. It comes first until the splash and menu scenes join the build.
    world.RegisterScene(kGamePlaySceneName, BuildGamePlayScene);
}

}  // namespace content
