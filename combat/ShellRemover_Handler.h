// A spent shell thrown out of the minigun: pushed out along its forward direction with a
// force of 40 to 69 when it appears, and gone half a second later.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace combat {

class ShellRemover_Handler : public engine::Component {
    CHECKPOINT_COMPONENT(ShellRemover_Handler)
  public:
    static constexpr float kLifetime = 0.5f;

    void Awake() override;
    static void RegisterBindings(engine::BindingBuilder<ShellRemover_Handler>&) {}
};

}  // namespace combat
