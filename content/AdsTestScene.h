// The ads test scene: a button for every banner and ad kind, each named by its operation, the
// latest log line on screen, and the listener that logs reward results. No game flow loads it.
#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kAdsTestSceneName = "AdsTest";

void BuildAdsTestScene(engine::World& world);

}  // namespace content
