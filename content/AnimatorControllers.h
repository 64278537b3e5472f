// The animation set-ups of the checkpoint: a client's body and face, the shopkeeper, the
// bystanders in the bank hall, and the little animated panels of the gameplay screen (the
// decision banner, the hit flash). Every client made from any template shares the same
// body and face set-ups, so each is built once.
#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"

namespace content {

using Controller = std::shared_ptr<const engine::AnimatorController>;

// Idle, walking, the battle stances and strikes, the six idle gestures, thinking, the four
// talk gestures and the happy and angry ones, the two reactions, falling and being hit.
Controller ClientBodyController();
// Idle, talking, happy and angry faces.
Controller ClientFaceController();
// Idle, stepping back up to the counter ("Awake") and the four gestures the shopkeeper makes
// between customers.
Controller ShopkeeperController();
// The name of the shopkeeper's waving gesture, the one gesture the building names by setting.
inline constexpr const char* kShopkeeperGesture = "Wave";
// Twelve standing poses chosen by the "pose" parameter.
Controller BystanderController();
// "Idle" and the "ONN" slide-in of the decision banner.
Controller DecissionBannerController();
// "Idle" and the red "ON" flash when a client lands a blow.
Controller HitFlashController();

}  // namespace content
