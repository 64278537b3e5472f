// The device services of a Linux desktop, where the game runs headless and in its window.
// Reachability comes from the kernel's routing tables (a default route means the internet is
// reachable; a mobile-broadband interface counts as the carrier network), total memory from
// /proc/meminfo. Links go to xdg-open as a single argument, with no shell in between. There
// is no permission prompt (the answer is whatever the device settings say: allowed unless the
// player's settings file says otherwise) and no vibrator: a vibration is only
// kept as state, for the window to show if it likes.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DeviceServices.h"

namespace engine {

class DesktopDevice : public DeviceServices {
  public:
    // Runs argv[0] with the arguments argv; true when the program was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    struct Options {
        std::string procDir = "/proc";  // where meminfo and net/route are read
        Launcher launcher;              // empty: start the program for real (Spawn)
    };

    DesktopDevice() : DesktopDevice(Options{}) {}
    explicit DesktopDevice(Options options);

    NetworkReachability reachability() const override;
    int totalMemoryMB() const override;
    // The notification state kept in the device settings; asking changes nothing.
    PermissionState notificationState = PermissionState::Granted;

    PermissionState notificationPermission() const override { return notificationState; }
    void RequestNotificationPermission() override {}
    void CancelVibration() override { vibrationEnd_ = {}; }
    bool isVibrating() const override;

    // Starts argv[0], looked up on PATH, with argv as its arguments and no shell. Returns the
    // child's process id, or -1 when it could not be started. The caller reaps the child.
    static int Spawn(const std::vector<std::string>& argv);

  protected:
    bool LaunchURL(const std::string& url) override;
    void StartVibration(int64_t milliseconds) override;

  private:
    Options options_;
    std::chrono::steady_clock::time_point vibrationEnd_{};
};

}  // namespace engine
