// The autoplay bot's way through the menus, as a player who taps through them goes: from the
// splash to the main menu, where it claims the daily reward when it is due, takes the day's free
// spin, gives itself a name the first time, buys the cheapest character it can afford, then walks
// the level set-up pages into the level. There the autoplay guard plays its clients; then the bot
// goes home to the menu through the loading screen. It lives across the scene loads and prints
// one JSON line per menu step.
#pragma once

#include <iosfwd>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace app {

class AutoplayGuard;

class AutoplayMenus : public engine::Component {
    CHECKPOINT_COMPONENT(AutoplayMenus)
  public:
    std::ostream* out = nullptr;
    int clientsToJudge = 10;

    int menuSteps = 0;
    // The guard's figures, kept when its level goes away.
    int judged = 0, right = 0, wrong = 0, directJudgements = 0;
    bool finished = false;

    bool done() const { return finished; }
    // Brings the counts above up to date with the level's guard while it is still at work, as
    // when a run is stopped before its clients are judged.
    void CountSoFar();

    void Start() override;
    static void RegisterBindings(engine::BindingBuilder<AutoplayMenus>& b);

  private:
    engine::Sequence Play();
    engine::Sequence InTheMenu();
    engine::Sequence InTheLevel();
    // Waits until `scene` is the active one and its first frame has run.
    engine::Sequence WaitForScene(std::string scene, float seconds, bool* reached);
    bool Press(const std::string& button);
    void Step(nlohmann::json line);

    engine::Ref<AutoplayGuard> guard_;
};

}  // namespace app
