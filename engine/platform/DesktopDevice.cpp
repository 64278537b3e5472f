/*
 * Answers device questions by parsing the kernel's text tables under `procDir`, and starts other
 * programs without a shell. Reachability takes the first usable default route, IPv4 before IPv6,
 * and judges the network by the interface's name alone, so no traffic is sent. Links go through
 * the launcher in the options, which the constructor fills in with Spawn when it is empty.
 * Vibration is just an end time compared with the steady clock.
 */
#include "engine/platform/DesktopDevice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {
constexpr unsigned kRouteUp = 0x0001;
constexpr unsigned kRouteReject = 0x0200;

// True for a name that starts with "ww": "wwan0" counts as carrier, "wlan0" does not.
bool IsCarrierInterface(const std::string& name) { return name.rfind("ww", 0) == 0; }

// The interface of a usable default route in /proc/net/route (IPv4), or empty.
std::string DefaultRouteIPv4(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // column titles
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string iface, destination, gateway, flags;
        if (!(row >> iface >> destination >> gateway >> flags)) continue;
        // The flags are hexadecimal: "0003" has the up bit and not the reject bit, so the route is
        // usable. stoul throws on text that is not a number, and reachability() catches that.
        const unsigned f = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
        if (destination == "00000000" && (f & kRouteUp) && !(f & kRouteReject) && iface != "lo")
            return iface;
    }
    return {};
}

// The same for /proc/net/ipv6_route, which has no title line and the interface last.
std::string DefaultRouteIPv6(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags,
            iface;
        if (!(row >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >>
              use >> flags >> iface))
            continue;
        const unsigned f = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
        // A default route has an all-zero destination and a prefix length of zero; the prefix is
        // checked too because a longer one covers only part of the address space.
        if (destination == std::string(32, '0') && prefix == "00" && (f & kRouteUp) &&
            !(f & kRouteReject) && iface != "lo")
            return iface;
    }
    return {};
}
}  // namespace

DesktopDevice::DesktopDevice(Options options) : options_(std::move(options)) {
    // A launcher given by the caller is kept, so LaunchURL can be run without starting a program.
    if (!options_.launcher)
        options_.launcher = [](const std::vector<std::string>& argv) {
            const int pid = Spawn(argv);
            if (pid < 0) return false;
            // Reap the opener when it exits, without holding up the frame.
            std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
            return true;
        };
}

NetworkReachability DesktopDevice::reachability() const {
    try {
        std::string iface = DefaultRouteIPv4(options_.procDir + "/net/route");
        // IPv6 is consulted only when IPv4 has no usable default route. A file that cannot be
        // opened reads as one without routes.
        if (iface.empty()) iface = DefaultRouteIPv6(options_.procDir + "/net/ipv6_route");
        if (iface.empty()) return NetworkReachability::NotReachable;
        return IsCarrierInterface(iface) ? NetworkReachability::ViaCarrier
                                         : NetworkReachability::ViaLocalAreaNetwork;
    } catch (const std::exception&) {
        // A routing table we cannot read says nothing good about the network.
        return NetworkReachability::NotReachable;
    }
}

int DesktopDevice::totalMemoryMB() const {
    std::ifstream in(options_.procDir + "/meminfo");
    std::string key;
    long long kilobytes = 0;
    std::string unit;
    while (in >> key) {
        // The table counts in kB: 16384000 becomes 16000 MB. A zero or malformed amount falls
        // through to the warning.
        if (key == "MemTotal:" && in >> kilobytes >> unit && unit == "kB" && kilobytes > 0)
            return static_cast<int>(kilobytes / 1024);
        // Skips the rest of the line, so that the next word read is a key and not this line's
        // value.
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    LogWarning("total memory unknown: no MemTotal in " + options_.procDir + "/meminfo");
    return 0;
}

bool DesktopDevice::isVibrating() const { return std::chrono::steady_clock::now() < vibrationEnd_; }

void DesktopDevice::StartVibration(int64_t milliseconds) {
    // A new vibration replaces the end time of the one before, whether that makes it longer or
    // shorter.
    vibrationEnd_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

bool DesktopDevice::LaunchURL(const std::string& url) {
    // Success means the opener was started, not that it managed to open the link.
    if (options_.launcher({"xdg-open", url})) return true;
    LogError("OpenURL: could not start xdg-open for '" + url + "'");
    return false;
}

int DesktopDevice::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The spawned program finds the end of its arguments by this null pointer. The others point
    // into `argv`, which outlives the call.
    args.push_back(nullptr);
    // posix_spawnp rather than fork: the game has threads (the store, the opener reapers), and
    // a forked child of a threaded process may only make async-signal-safe calls.
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    return static_cast<int>(pid);
}

}  // namespace engine
