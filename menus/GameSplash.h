// A splash that plays the studio's movie full screen (a touch skips it) and then opens the
// main menu.
#pragma once

#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace menus {

class FullScreenMovie;

class GameSplash : public engine::Component {
    CHECKPOINT_COMPONENT(GameSplash)
  public:
    std::string videoName;

    void Start() override;

    static void RegisterBindings(engine::BindingBuilder<GameSplash>& b);

  private:
    engine::Sequence PlayThenLoad();
    engine::Ref<FullScreenMovie> movie_;
};

}  // namespace menus
