// The long-lived objects of the outside services, created once as the first scene of the game
// creates them and kept across scene loads.
#pragma once

namespace engine {
class World;
}

namespace content {

// The analytics services object: the analytics manager with the game's remote values, the
// session analytics, the start-up of the further analytics services, and the play-time tracker
// on an object of its own. A second call leaves the first objects in charge.
void BuildServices(engine::World& world);

}  // namespace content
