// A button that spins once when it appears: one full turn about its face in 2 s, on real time
// so a paused game still shows it.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace menus {

class ButtonAnimation : public engine::Component {
    CHECKPOINT_COMPONENT(ButtonAnimation)
  public:
    void OnEnable() override;

    static void RegisterBindings(engine::BindingBuilder<ButtonAnimation>& b);
};

}  // namespace menus
