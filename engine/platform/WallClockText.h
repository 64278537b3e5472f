// The wall clock as text: ISO 8601 in UTC ("2026-12-25T10:00:00Z"), the form saved claim times
// are kept in and the form scripts set the clock with. It reads the same whatever the device's
// language or region, which a local date format would not.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/DeviceServices.h"

namespace engine {

std::string FormatWallTime(DeviceServices::WallTime t);
// Reads "YYYY-MM-DDTHH:MM:SSZ" (a fraction of a second after the seconds is allowed and
// dropped). False, leaving `t` alone, for anything else or a date that does not exist.
bool ParseWallTime(std::string_view text, DeviceServices::WallTime& t);

}  // namespace engine
