// What the game asks of the device it runs on: whether the internet is reachable (rewarded
// ads, the ad dialogs), total memory (low-memory devices skip some ads), opening the rate,
// more-games and privacy links, the notification permission asked for at the splash, the
// vibrator behind the menu's vibration toggle, the screen sleep timeout, the wall clock (the
// date and time of day behind the daily reward), and the app's pause and focus changes, which
// reach every component.
//
// One device serves the whole process: DeviceServices::Current(), the desktop one unless a
// test or the window installs another.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalAreaNetwork = 2 };

enum class PermissionState { NotDetermined = 0, Granted = 1, Denied = 2 };

class DeviceServices {
  public:
    // Sleep timeout values besides a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    DeviceServices() = default;
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;
    // A device that goes away while current hands the process back to the desktop one.
    virtual ~DeviceServices();

    static DeviceServices& Current();
    // Installs `device` (not owned) as the current one; nullptr restores the desktop device.
    static void SetCurrent(DeviceServices* device);

    virtual NetworkReachability reachability() const = 0;
    // Whether the internet can be reached: the override below when one is set, else the
    // device's own answer.
    bool isInternetReachable() const;
    // The network as the sandbox ad networks are set to present it; it stands for every
    // device's answer in isInternetReachable() until cleared (nullopt).
    static void SetReachabilityOverride(std::optional<NetworkReachability> network);

    // Total memory of the device in megabytes; 0 when it cannot be told.
    virtual int totalMemoryMB() const = 0;

    // Opens a web or store link in the platform's browser or store. Only http:, https: and
    // market: links are opened; anything else is refused with a log line. True when the link
    // was handed to the platform.
    bool OpenURL(const std::string& url);
    // Whether OpenURL would hand this link on.
    static bool IsOpenableLink(std::string_view url);

    virtual PermissionState notificationPermission() const = 0;
    // Asks the player; does not wait for the answer, which shows in notificationPermission().
    virtual void RequestNotificationPermission() = 0;

    // Zero or negative lengths are ignored.
    void Vibrate(int64_t milliseconds);
    virtual void CancelVibration() = 0;
    virtual bool isVibrating() const = 0;

    // Seconds of no input before the screen dims, kNeverSleep or kSystemSetting.
    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int value);

    // The wall clock: the device's date and time, in UTC. It is not the game clock: it goes on
    // while the game is paused or closed, and the player may set it back. Tests and scripts
    // pin it to a moment and move it on by hand; once pinned it only moves when told.
    using WallTime = std::chrono::system_clock::time_point;
    WallTime Now() const { return pinnedNow_ ? *pinnedNow_ : SystemNow(); }
    void SetWallClock(WallTime t) { pinnedNow_ = t; }
    // Moves the clock by `seconds` (back when negative), pinning it there.
    void AdvanceWallClock(double seconds);

    // The platform reports the app going to the background and coming back (pause) and the
    // window losing and gaining focus. Each report is passed on to every component of the
    // running world, if there is one.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);
    bool applicationPaused() const { return paused_; }
    bool applicationFocused() const { return focused_; }

  protected:
    // The platform's own clock.
    virtual WallTime SystemNow() const { return std::chrono::system_clock::now(); }
    // Hand a checked link to the platform.
    virtual bool LaunchURL(const std::string& url) = 0;
    virtual void StartVibration(int64_t milliseconds) = 0;

  private:
    int sleepTimeout_ = kSystemSetting;
    bool paused_ = false;
    bool focused_ = true;
    std::optional<WallTime> pinnedNow_;
};

}  // namespace engine
