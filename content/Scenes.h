// The game's scenes in build order, as recipes the world can load by name or index.
#pragma once

namespace engine {
class World;
}

namespace content {

// Registers every scene of the game with `world`, in build order.
void RegisterScenes(engine::World& world);

}  // namespace content
