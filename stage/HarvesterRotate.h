// The reel of a harvester: once switched on, it turns about its own x axis with the driving
// pedal, 5° per frame at full throttle (backwards when reversing).
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class DrivingControls;
}

namespace stage {

class HarvesterRotate : public engine::Component {
    CHECKPOINT_COMPONENT(HarvesterRotate)
  public:
    static constexpr float kDegreesPerFrame = 5;

    bool enableRotation = false;
    // The pedal it follows; when not set, the scene's driving controls are found at start.
    engine::Ref<engine::DrivingControls> controls;

    void EnableRotation(bool on);

    void Start() override;
    void Update() override;
    static void RegisterBindings(engine::BindingBuilder<HarvesterRotate>& b);
};

}  // namespace stage
