/*
 * Turns a reel from Update while two conditions hold: a pedal source is known and the switch is
 * on.
 */
#include "stage/HarvesterRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/vehicle/DrivingControls.h"

namespace stage {

void HarvesterRotate::Start() {
    // Drops whatever the field held before, so the reel waits for an EnableRotation call made
    // after Start.
    enableRotation = false;
    if (!controls)
        if (auto* found = world().FindObjectOfType<engine::DrivingControls>())
            controls = engine::RefOf(*found);
}

void HarvesterRotate::Update() {
    if (!controls || !enableRotation) return;
    // Half throttle gives 2.5° in a frame, full reverse -5°.
    transform().Rotate({kDegreesPerFrame * controls->throttleInput(), 0, 0});
}

void HarvesterRotate::EnableRotation(bool on) { enableRotation = on; }

void HarvesterRotate::RegisterBindings(engine::BindingBuilder<HarvesterRotate>& b) {
    b.Op("EnableRotation", &HarvesterRotate::EnableRotation);
    b.Field("enableRotation", &HarvesterRotate::enableRotation);
    b.Field("controls", &HarvesterRotate::controls);
}

}  // namespace stage
