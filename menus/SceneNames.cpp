/*
 * Helpers the menu components share: scene names and loading, the click sound and trace events.
 * SceneName's result can go straight to LoadSceneByName, which returns true only when the world
 * accepts the load.
 */
#include "menus/SceneNames.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "gameplay/SoundController.h"

namespace menus {

std::string SceneName(SceneNames scene) {
    switch (scene) {
        case SceneNames::NewLoadingScene:
            return "NewLoadingScene";
        case SceneNames::MainMenu:
            return "MainMenu";
        case SceneNames::GamePlay:
            return "GamePlay";
    }
    // A number outside the enum ends here with an empty name, which LoadSceneByName turns down
    // without logging.
    return {};
}

bool LoadSceneByName(engine::World& world, const std::string& name, const char* who) {
    if (name.empty()) return false;
    if (world.LoadScene(name)) return true;
    engine::LogError(std::string(who) + ": there is no scene '" + name + "' to load");
    return false;
}

void PlayMenuClick() {
    if (auto* sound = gameplay::SoundController::instance.get()) sound->PlayBtnSound(0);
}

void TraceMenu(engine::World& world, const std::string& action, nlohmann::json fields) {
    // Omitted fields arrive as null; anything but an object is replaced, so string keys can be set
    // below.
    if (!fields.is_object()) fields = nlohmann::json::object();
    fields["action"] = action;
    // `coins` in a menu event is the amount paid, the old name of `coinsPaid`; the balance is
    // `balance`.
    if (fields.contains("coins")) fields["coinsPaid"] = fields["coins"];
    world.Trace("menu", std::move(fields));
}

}  // namespace menus
