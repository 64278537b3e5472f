// Tells whether an on-screen button is being held down (a pedal, a horn): `pressing` is true
// from the moment a finger or the mouse presses the button until it lets go.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace stage {

class ButtonPressing : public engine::Component {
    CHECKPOINT_COMPONENT(ButtonPressing)
  public:
    bool pressing = false;

    // The window calls these when a pointer goes down on the button and when it comes up.
    void OnPointerDown();
    void OnPointerUp();

    static void RegisterBindings(engine::BindingBuilder<ButtonPressing>& b);
};

}  // namespace stage
