// A device for tests and scenario scripts: every service is a plain field to set, and every
// request is recorded, so a test can say "the internet is down" or check "the rate link was
// opened" without a network, a browser or a phone. Installs itself as the current device
// while it lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/DeviceServices.h"

namespace engine {

class FakeDevice : public DeviceServices {
  public:
    FakeDevice() { SetCurrent(this); }

    // Settable state.
    NetworkReachability network = NetworkReachability::ViaLocalAreaNetwork;
    int memoryMB = 4096;
    PermissionState permission = PermissionState::NotDetermined;
    // What the player answers when asked for the notification permission; NotDetermined
    // leaves the question open (answer later by setting `permission`).
    PermissionState permissionAnswer = PermissionState::NotDetermined;
    bool linkOpenerWorks = true;  // false: the platform fails to open links
    // The fake's own clock stands still at this moment (2026-01-01T00:00:00Z) until a test
    // sets or advances it.
    WallTime systemNow = WallTime(std::chrono::seconds(1767225600));

    // Recorded requests.
    std::vector<std::string> openedLinks;  // links handed to the platform, in order
    int permissionRequests = 0;
    std::vector<int64_t> vibrations;  // lengths asked for, in order
    int vibrationCancels = 0;

    NetworkReachability reachability() const override { return network; }
    int totalMemoryMB() const override { return memoryMB; }
    PermissionState notificationPermission() const override { return permission; }
    void RequestNotificationPermission() override;
    void CancelVibration() override;
    bool isVibrating() const override { return vibrating_; }

  protected:
    WallTime SystemNow() const override { return systemNow; }
    bool LaunchURL(const std::string& url) override;
    void StartVibration(int64_t milliseconds) override;

  private:
    bool vibrating_ = false;  // from a vibration until its cancel: a fake has no clock
};

}  // namespace engine
