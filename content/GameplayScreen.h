// The gameplay screen: the on-screen touch controls, the level's HUD (coins, level number, the
// pause button, the crosshair and the guard's five action buttons), the rules panel with its
// seven rule slots, the decision banner, the tutorial and shop notices, the VIP, revive and ad
// countdown panels, and the pause, win and fail screens with their buttons.
//
// Buttons are named after what they do, and the five action buttons after the level
// controller's fields: "PauseBtn", "ResumeBtn", "RestartBtn", "HomeBtn" (pause screen),
// "NextBtn", "WinHomeBtn" (win screen), "FailRestartBtn", "FailHomeBtn" (fail screen),
// "VipAcceptBtn", "VipDeclineBtn" (VIP offer), "ReviveYesBtn", "ReviveNoBtn" (revive offer),
// "FreeCoinsBtn" (coins for a video, on the HUD), "useBtn", "sellBtn", "grabBtn", "wearBtn",
// "throwBtn".
#pragma once

namespace engine {
class World;
}

namespace gameplay {
class GamePlayManager;
}

namespace content {

// Builds the screen and hands every panel, text, button and layout to the level controller.
void BuildGameplayScreen(engine::World& world, gameplay::GamePlayManager& gm);

}  // namespace content
