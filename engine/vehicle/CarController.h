// A small car the player drives: its rigid body is pushed along the car's heading by the
// driving controls' pedal and turned by their steering. The tyres grip: sideways sliding is
// taken out on every step, and the car steers only while it rolls, the more the faster it
// goes (backwards it steers the other way, as a real car does). A car made kinematic (parked
// by a tutorial, say) is left alone.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class DrivingControls;

class CarController : public Component {
    CHECKPOINT_COMPONENT(CarController)
  public:
    // The controls it obeys; when not set, the scene's driving controls are found at start.
    Ref<DrivingControls> controls;
    float maxSpeed = 8;      // metres per second at full pedal, forward or back
    float acceleration = 6;  // metres per second gained or lost per second
    float turnRate = 60;     // degrees per second at full steering and full speed

    // Along the car's heading; negative when reversing.
    float speed() const;

    void Start() override;
    void FixedUpdate() override;
    static void RegisterBindings(BindingBuilder<CarController>& b);

  private:
    // Metres per second between the speed asked for and the body's own beyond which the body's
    // is believed.
    static constexpr float kSlip = 1;
    float pace_ = 0;
};

}  // namespace engine
