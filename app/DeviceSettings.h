// The "device" section of the service settings: what the desktop device reports for the
// things a phone would ask its player (the notification permission).
#pragma once

namespace sdk {
class ServiceSettings;
}

namespace app {

// Hands the section to the desktop device when it is the current one; an unknown value is
// named in a warning and the default stands.
void ApplyDeviceSettings(const sdk::ServiceSettings& settings);

}  // namespace app
