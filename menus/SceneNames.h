// The scenes a menu component can be told to load, by number as the scenes store them; each
// loads the scene of its member's name.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class World;
}

namespace menus {

enum class SceneNames { NewLoadingScene = 0, MainMenu = 1, GamePlay = 2 };

std::string SceneName(SceneNames scene);

// Loads `name` between frames; an empty name loads nothing, an unknown one is logged by
// `who` and the player stays where he is.
bool LoadSceneByName(engine::World& world, const std::string& name, const char* who);

// A button click of the menus, when the sound controller is there.
void PlayMenuClick();

// A "menu" event for the trace: {"event": "menu", "action": ..., ...}.
void TraceMenu(engine::World& world, const std::string& action, nlohmann::json fields = {});

}  // namespace menus
