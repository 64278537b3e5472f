// A splash the designer may use instead of SplashScene: the same waits, but the app-open
// advertisement runs as the facade's own sequence, and it moves on only to a scene named in
// `sceneName` (empty: the splash stays).
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace menus {

class MySplashScene : public engine::Component {
    CHECKPOINT_COMPONENT(MySplashScene)
  public:
    std::string sceneName;

    void OnEnable() override;
    engine::SequenceHandle LoadScene();

    static void RegisterBindings(engine::BindingBuilder<MySplashScene>& b);

  private:
    engine::Sequence LoadSceneSequence();
};

}  // namespace menus
