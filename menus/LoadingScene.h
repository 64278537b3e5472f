// The loading screen between the menu and a level. It shows the medium-rectangle banner, puts
// the game clock back to normal speed (a paused level may have stopped it), asks for an
// interstitial on the way to the menu, waits at least 12 s and then opens the scene that the
// saved "ToGameplay" names: 1 the level, 0 the menu. Any other value keeps the player here.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "menus/SceneNames.h"

namespace menus {

class LoadingScene : public engine::Component {
    CHECKPOINT_COMPONENT(LoadingScene)
  public:
    SceneNames gameplayScene = SceneNames::GamePlay;
    SceneNames mainMenuScene = SceneNames::MainMenu;

    void OnEnable() override;
    engine::SequenceHandle LoadScene();

    static void RegisterBindings(engine::BindingBuilder<LoadingScene>& b);

  private:
    engine::Sequence LoadSceneSequence();
};

}  // namespace menus
