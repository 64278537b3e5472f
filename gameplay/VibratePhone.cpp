/*
 * Passes vibration requests on to the platform's device services, with the duration as a 64-bit
 * count of milliseconds.
 */
#include "gameplay/VibratePhone.h"

#include <cstdint>

#include "engine/platform/DeviceServices.h"

namespace gameplay {

void VibratePhone::Vibrate(long milliseconds) {
    engine::DeviceServices::Current().Vibrate(static_cast<int64_t>(milliseconds));
}

void VibratePhone::Cancel() { engine::DeviceServices::Current().CancelVibration(); }

}  // namespace gameplay
