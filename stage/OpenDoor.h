// A door of the stage. A sliding door gives way (its collider off, no longer tagged as a door)
// and slides 1.5 units to its right in five quick steps. A hinged door swings on its parent:
// wide open (75°) for someone other than the player, or a 10° nudge otherwise; which way
// depends on the side it was hung on.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace stage {

class OpenDoor : public engine::Component {
    CHECKPOINT_COMPONENT(OpenDoor)
  public:
    static constexpr float kSlideStep = 0.3f;  // units per step
    static constexpr int kSlideSteps = 5;
    static constexpr float kSlidePause = 0.03f;
    static constexpr float kSettle = 0.1f;
    static constexpr float kWideSwing = 75;
    static constexpr float kNudge = 10;

    bool isOpenOnPrisonerCollide = true;
    bool isDoorOpenInXpostion = true;  // false: the door swings the other way
    bool isSlidingDoor = true;
    bool isDoorOpened = false;
    bool isOtherThenPlayer = false;

    // Bound to whatever opens the door. The door's sound is played by the caller.
    void OpenDoorAnimation();

    static void RegisterBindings(engine::BindingBuilder<OpenDoor>& b);

  private:
    engine::Sequence Open();
};

}  // namespace stage
