// The scenes on the way into a level: the splash with the studio logo, the main menu with its
// panels and pages, and the loading screen between the menu and the level.
#pragma once

namespace engine {
class World;
}

namespace content {

inline constexpr const char* kSplashSceneName = "SplashScene";
inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr const char* kLoadingSceneName = "NewLoadingScene";

void BuildSplashScene(engine::World& w);
void BuildMainMenuScene(engine::World& w);
void BuildLoadingScene(engine::World& w);
// The movies the game ships, for the full-screen movie player.
void RegisterMovies();

}  // namespace content
