// The menu's showcase prop: plays its intro clip forwards, waits, plays it backwards, waits,
// and so on for as long as the menu is open.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class LegacyAnimation;
}

namespace menus {

class MainMenuAnimation : public engine::Component {
    CHECKPOINT_COMPONENT(MainMenuAnimation)
  public:
    static inline const char* kClip = "RobotIntocar";
    engine::Ref<engine::LegacyAnimation> Anim;

    void Start() override;

    static void RegisterBindings(engine::BindingBuilder<MainMenuAnimation>& b);

  private:
    engine::Sequence BackAndForth();
};

}  // namespace menus
