#include "content/ServiceSettingsDefaults.h"

namespace content {

nlohmann::json DefaultServiceSettings() {
    return {
        // The sandbox ad networks, as the device sees them.
        {"sandbox", {{"reachable", true}}},
        // Where recorded events are sent; empty keeps them in the outbox.
        {"analytics", {{"collectorUrl", ""}}},
        // Where the remote values come from: an http:// address, else a JSON file in the data
        // directory.
        {"remoteConfig", {{"url", ""}, {"file", "remote-config.json"}}},
        // What the desktop answers when the splash asks for the notification permission:
        // "granted", "denied" or "notDetermined".
        {"device", {{"notificationPermission", "granted"}}},
    };
}

}  // namespace content
