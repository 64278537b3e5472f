/*
 * Holds the rules common to all devices and leaves the platform's part to virtual calls: links,
 * vibration lengths and sleep timeouts are checked here before they are passed on or stored. The
 * current device and the reachability override are shared by the whole process, while the pinned
 * clock, pause and focus belong to one device. Nothing here takes a lock.
 */
#include "engine/platform/DeviceServices.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopDevice.h"

namespace engine {

namespace {
DeviceServices* g_current = nullptr;
std::optional<NetworkReachability> g_reachabilityOverride;

// A link as it may appear in a log line: control characters would forge extra lines.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}
}  // namespace

DeviceServices::~DeviceServices() {
    // Clears the pointer only if it is this device, so destroying another one leaves the current
    // device installed.
    if (g_current == this) g_current = nullptr;
}

DeviceServices& DeviceServices::Current() {
    if (g_current) return *g_current;
    // Built on the first call that finds no device installed, then kept for the rest of the
    // process.
    static DesktopDevice desktop;
    return desktop;
}

void DeviceServices::SetCurrent(DeviceServices* device) { g_current = device; }

void DeviceServices::AdvanceWallClock(double seconds) {
    const auto step = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
    // Now() returns the pinned time if there is one, so steps add up: advancing by 60 and then by
    // 30 ends 90 seconds after the moment of the first call.
    pinnedNow_ = Now() + step;
}

bool DeviceServices::isInternetReachable() const {
    // reachability() is an argument here, so the device is asked even when the override decides
    // the answer.
    return g_reachabilityOverride.value_or(reachability()) != NetworkReachability::NotReachable;
}

void DeviceServices::SetReachabilityOverride(std::optional<NetworkReachability> network) {
    g_reachabilityOverride = network;
}

bool DeviceServices::IsOpenableLink(std::string_view url) {
    // Nothing the platform opener could take for an option, a second argument or a local file:
    // a known scheme, "//", a non-empty rest, no spaces or control characters anywhere.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return false;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string scheme = Lower(std::string(url.substr(0, colon)));
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    const std::string_view rest = url.substr(colon + 1);
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
}

bool DeviceServices::OpenURL(const std::string& url) {
    if (!IsOpenableLink(url)) {
        LogWarning("OpenURL refused '" + Printable(url) +
                   "': only http, https and market links are opened");
        return false;
    }
    return LaunchURL(url);
}

void DeviceServices::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    StartVibration(milliseconds);
}

void DeviceServices::SetSleepTimeout(int value) {
    // Zero and negatives other than the two named values are refused, and the earlier timeout
    // stays in force.
    if (value <= 0 && value != kNeverSleep && value != kSystemSetting) {
        LogWarning("sleep timeout " + std::to_string(value) +
                   " refused: seconds, never sleep (-1) or the system setting (-2)");
        return;
    }
    sleepTimeout_ = value;
}

void DeviceServices::NotifyApplicationPause(bool paused) {
    // Stored before the world is told, so a component that asks applicationPaused() during the
    // call gets the new value.
    paused_ = paused;
    if (World::HasCurrent()) World::Current().SetApplicationPause(paused);
}

void DeviceServices::NotifyApplicationFocus(bool focused) {
    focused_ = focused;
    if (World::HasCurrent()) World::Current().SetApplicationFocus(focused);
}

}  // namespace engine
