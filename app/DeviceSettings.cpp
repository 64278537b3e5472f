/*
 * Copies the notification permission from the service settings to the current device, provided it
 * is a desktop one.
 */
#include "app/DeviceSettings.h"

#include "engine/platform/DesktopDevice.h"
#include "sdk/ServiceSettings.h"

namespace app {

void ApplyDeviceSettings(const sdk::ServiceSettings& settings) {
    auto* desktop = dynamic_cast<engine::DesktopDevice*>(&engine::DeviceServices::Current());
    const nlohmann::json* state = settings.Find("device.notificationPermission");
    // The type check comes first because `get<std::string>` throws on other JSON types. Text
    // matching none of the names below leaves the state unchanged.
    if (!desktop || !state || !state->is_string()) return;
    const std::string text = state->get<std::string>();
    if (text == "granted")
        desktop->notificationState = engine::PermissionState::Granted;
    else if (text == "denied")
        desktop->notificationState = engine::PermissionState::Denied;
    else if (text == "notDetermined")
        desktop->notificationState = engine::PermissionState::NotDetermined;
}

}  // namespace app
