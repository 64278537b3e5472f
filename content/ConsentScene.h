// The first scene of the game: the long-lived services are created, the player's consent to
// ads is gathered, and the game moves on to the next scene in build order.
#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kConsentSceneName = "ConsentScene";

void BuildConsentScene(engine::World& world);

}  // namespace content
