/*
 * Records permission requests, links and vibrations instead of acting on them, with preset
 * outcomes.
 */
#include "engine/platform/FakeDevice.h"

namespace engine {

void FakeDevice::RequestNotificationPermission() {
    ++permissionRequests;
    // An answer of NotDetermined counts the request but leaves `permission` as it was.
    if (permissionAnswer != PermissionState::NotDetermined) permission = permissionAnswer;
}

void FakeDevice::CancelVibration() {
    ++vibrationCancels;
    vibrating_ = false;
}

bool FakeDevice::LaunchURL(const std::string& url) {
    // A link that fails to open is not recorded.
    if (!linkOpenerWorks) return false;
    openedLinks.push_back(url);
    return true;
}

void FakeDevice::StartVibration(int64_t milliseconds) {
    vibrations.push_back(milliseconds);
    vibrating_ = true;
}

}  // namespace engine
