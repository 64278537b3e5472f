// The long-lived service objects every run starts with: the advertising object (the ad facade,
// both network controllers, the app-open launcher, the second network's start-up, the rating
// prompt and the not-responding supervisor) with the analytics manager, session analytics and the
// further analytics services on it, and the play-time tracker beside it. Created by the first scene
// (and by the script command `boot`), they survive every scene load; a second call finds them and
// does nothing.
#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kAdsObjectName = "Ads";

void BuildServices(engine::World& world);

// The consent step, on an object of its own. With `moveOn` it loads the next scene in build
// order once consent is settled (the first scene); without, the game stays where it is.
void StartConsent(engine::World& world, bool moveOn);

}  // namespace content
