// The wardrobe's "show me" button: the preview character plays its animation.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace menus {

class UI_PlayAnimationButton : public engine::Component {
    CHECKPOINT_COMPONENT(UI_PlayAnimationButton)
  public:
    void PlayAnimation();

    static void RegisterBindings(engine::BindingBuilder<UI_PlayAnimationButton>& b);
};

}  // namespace menus
