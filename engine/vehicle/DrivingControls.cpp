/*
 * Keeps the latest pedal and steering values, both passed through one shared cleaning step, until
 * the next set or release replaces them.
 */
#include "engine/vehicle/DrivingControls.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The finite test comes first because std::clamp would let NaN through; infinity also gives 0, not
// 1, while 1.5 gives 1.
float Input(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }
}  // namespace

void DrivingControls::SetThrottle(float input) { throttleInput_ = Input(input); }

void DrivingControls::SetSteering(float input) { steeringInput_ = Input(input); }

void DrivingControls::Release() { throttleInput_ = steeringInput_ = 0; }

void DrivingControls::RegisterBindings(BindingBuilder<DrivingControls>& b) {
    b.Op("SetThrottle", &DrivingControls::SetThrottle);
    b.Op("SetSteering", &DrivingControls::SetSteering);
    b.Op("Release", &DrivingControls::Release);
    b.Get("throttleInput", &DrivingControls::throttleInput);
    b.Get("steeringInput", &DrivingControls::steeringInput);
}

}  // namespace engine
