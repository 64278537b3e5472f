#include "content/Scenes.h"

#include "engine/World.h"

namespace content {

void RegisterScenes(engine::World& world) {
    // The checkpoint level; its content arrives with the gameplay components.
    world.RegisterScene("GamePlay", [](engine::World&) {});
}

}  // namespace content
