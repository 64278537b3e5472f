// The camera behind a vehicle: after every frame it sits `distance` behind the vehicle's
// heading and `height` above it, looking at the vehicle. It keeps three pairs of distance and
// height the stage switches between: the car alone, the car towing a trailer and the car
// with a machine mounted, each longer load wanting the camera further back.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class VehicleCamera : public Component {
    CHECKPOINT_COMPONENT(VehicleCamera)
  public:
    Ref<GameObject> target;  // the vehicle followed; without one the camera stays put
    float distance = 6;      // the follow distance and height in use
    float height = 2.5f;
    float defaultDistance = 6;
    float defaultHeight = 2.5f;
    float trailerDistance = 10;
    float trailerHeight = 4;
    float machineDistance = 8;
    float machineHeight = 3.5f;

    // Take the pair for the car alone, with a trailer, or with a machine.
    void UseDefaultView();
    void UseTrailerView();
    void UseMachineView();

    void LateUpdate() override;
    static void RegisterBindings(BindingBuilder<VehicleCamera>& b);
};

}  // namespace engine
