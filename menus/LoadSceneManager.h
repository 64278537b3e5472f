// Opens a scene a while after its object starts: a plain timed hand-over for a scene that
// only shows something (a logo, a notice) before the next one.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace menus {

class LoadSceneManager : public engine::Component {
    CHECKPOINT_COMPONENT(LoadSceneManager)
  public:
    float delay = 3;
    std::string sceneName = "MainMenu";

    void Start() override;
    void LoadScene();

    static void RegisterBindings(engine::BindingBuilder<LoadSceneManager>& b);
};

}  // namespace menus
