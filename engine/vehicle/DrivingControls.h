// The on-screen driving controls of a vehicle: the pedal and the steering the player holds.
// The window's touch buttons and scenario scripts set them; a car and the props that follow
// the pedal (a harvester's reel) read them every step. Both inputs run from -1 to 1.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class DrivingControls : public Component {
    CHECKPOINT_COMPONENT(DrivingControls)
  public:
    // Forward when positive, reverse when negative. Values outside -1 to 1 are cut to them,
    // and a value that is not a number counts as letting go (0).
    void SetThrottle(float input);
    // Right when positive, left when negative; cut and cleaned as the throttle.
    void SetSteering(float input);
    // Lets go of both.
    void Release();

    float throttleInput() const { return throttleInput_; }
    float steeringInput() const { return steeringInput_; }

    static void RegisterBindings(BindingBuilder<DrivingControls>& b);

  private:
    float throttleInput_ = 0;
    float steeringInput_ = 0;
};

}  // namespace engine
