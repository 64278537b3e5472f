// Device services: which links may be opened and how, memory and reachability as the
// desktop reads them from the system, the test double, and pause and focus reaching the
// components.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/WallClockText.h"
#include "tests/LogCapture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Warnings and errors from the game's log, kept off the console.
class DeviceLog : public LogCapture {
  public:
    // The console switch belongs to the shared main log, so the destructor has to turn it back on
    // or later tests would run silent.
    DeviceLog() : LogCapture(LogLevel::Warning, LogLevel::Error) { Log::Main().SetConsole(false); }
    ~DeviceLog() { Log::Main().SetConsole(true); }
};

// A scratch directory laid out like /proc, removed afterwards.
class ProcDir {
  public:
    ProcDir() {
        // mkdtemp writes the unique name over the X characters in place, so it needs a writable
        // string that outlives the call, not a literal.
        std::string pattern = (fs::temp_directory_path() / "device-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
        // Writing a file does not create its directory, so net has to be there before
        // Write("net/route", ...) is used.
        fs::create_directories(path / "net");
    }
    ~ProcDir() { fs::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before a device reads it.
        std::ofstream(path / name) << text;
    }
    fs::path path;
};

TEST(DeviceLinkTest, OnlyWebAndStoreLinksAreOpenable) {
    // The scheme is matched without regard to case. Web links may stop at the host, with no path.
    const char* openable[] = {
        "https://example.com/privacy",
        "http://example.com",
        "HTTPS://Example.com/Terms",
        "market://details?id=com.example.checkpoint",
    };
    // A known scheme is not enough. A web link needs "://" and a host, so one with a third slash
    // straight after is refused for its empty host. Spaces, tabs and newlines are refused anywhere
    // in the link, and "--help" would reach a launched program as an option.
    const char* refused[] = {
        "",
        "example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "ftp://example.com",
        "intent://scan/#Intent;end",
        "market:details?id=x",  // not a link the store opens
        "https:",
        "https://",
        "https:///etc/passwd",
        "--help",
        "https://example.com/a b",
        "https://example.com/\nforged log line",
        "https://example.com/\t",
    };
    for (const char* url : openable) EXPECT_TRUE(DeviceServices::IsOpenableLink(url)) << url;
    for (const char* url : refused) EXPECT_FALSE(DeviceServices::IsOpenableLink(url)) << url;
}

TEST(DeviceLinkTest, DesktopHandsTheLinkToXdgOpenAsOneArgument) {
    DeviceLog log;
    std::vector<std::vector<std::string>> launched;
    bool launcherWorks = true;
    // The launcher replaces starting a real process. It captures by reference, so the test can
    // read what was launched and later make the same device's launcher fail.
    DesktopDevice desktop({.launcher = [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return launcherWorks;
    }});

    // The characters &, $( ) and ; mean something to a shell. They must arrive unchanged within
    // the one argument after the program name.
    const std::string link = "https://example.com/more?games=1&x=$(reboot);rm";
    EXPECT_TRUE(desktop.OpenURL(link));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", link}));

    EXPECT_FALSE(desktop.OpenURL("file:///home"));
    // The count has not moved, so the refusal came before the launcher was asked.
    EXPECT_EQ(launched.size(), 1u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("refused 'file:///home'"), std::string::npos) << log.lines[0];

    // An allowed link whose launcher fails also returns false, but with a warning of its own, so
    // the log tells a refused link from a missing opener.
    launcherWorks = false;
    EXPECT_FALSE(desktop.OpenURL("https://example.com"));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("could not start xdg-open"), std::string::npos);
}

TEST(DeviceLinkTest, RefusalLogLineCannotBeSplitByTheLink) {
    DeviceLog log;
    FakeDevice fake;
    EXPECT_FALSE(fake.OpenURL("javascript:x\nError: forged"));
    ASSERT_EQ(log.lines.size(), 1u);
    // The refused link contains a newline. Written as it is, its second half would look like a
    // separate log entry.
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos);
    EXPECT_TRUE(fake.openedLinks.empty());
}

TEST(DeviceSpawnTest, RunsTheProgramWithoutAShell) {
    ProcDir dir;
    // Through a shell this would make two files, "one" and "two"; run directly it is one name.
    const std::string name = "one;touch two $(touch three)";
    // Spawn returns as soon as the child is started, with its process id. The caller has to wait
    // for that child; without waitpid the directory could be read before touch has made the file.
    const int pid = DesktopDevice::Spawn({"touch", (dir.path / name).string()});
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The exit status means something only if the process exited by itself, so WIFEXITED is tested
    // first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> made;
    // The net directory made by ProcDir is here as well; taking regular files only keeps it out of
    // the result.
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.is_regular_file()) made.push_back(e.path().filename().string());
    EXPECT_EQ(made, std::vector<std::string>{name});

    // A program that cannot be found is reported by Spawn itself as -1, so the caller has no child
    // to wait for. An empty argument list gives the same answer.
    EXPECT_EQ(DesktopDevice::Spawn({"no-such-program-for-the-checkpoint-game"}), -1);
    EXPECT_EQ(DesktopDevice::Spawn({}), -1);
}

TEST(DesktopDeviceTest, TotalMemoryComesFromMeminfo) {
    struct Case {
        const char* name;
        const char* meminfo;  // nullptr: no file
        int megabytes;
        bool warned;
    };
    // The kB figure is divided by 1024 and the remainder dropped: 8388608 gives 8192, and 2098175
    // is one kB short of 2049 MB, so it gives 2048. A total that cannot be read is 0 and leaves a
    // warning, which tells it apart from a real figure.
    const Case cases[] = {
        {"8 GB", "MemTotal:        8388608 kB\nMemFree:         1000 kB\n", 8192, false},
        {"2 GB exactly", "MemTotal: 2097152 kB\n", 2048, false},
        {"rounds down", "MemTotal: 2098175 kB\n", 2048, false},
        {"not the first line", "Junk: 1 kB\nMemTotal: 1048576 kB\n", 1024, false},
        {"no MemTotal", "MemFree: 1000 kB\n", 0, true},
        {"garbled", "MemTotal: lots kB\n", 0, true},
        {"no file", nullptr, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case starts with no lines, so a warning from one case cannot
        // count for the next.
        DeviceLog log;
        ProcDir proc;
        if (c.meminfo) proc.Write("meminfo", c.meminfo);
        DesktopDevice desktop({.procDir = proc.path.string(), .launcher = {}});
        EXPECT_EQ(desktop.totalMemoryMB(), c.megabytes);
        EXPECT_EQ(!log.lines.empty(), c.warned);
    }
}

TEST(DesktopDeviceTest, ReachabilityFollowsTheDefaultRoute) {
    const std::string title =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // This row has a destination other than all zeros, so it covers the local network only and is
    // no way out to the internet.
    const std::string lanOnly = "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    // This row matches every IPv6 address, as a default route does, but it sits on the loopback
    // interface lo and must not count as a connection.
    const std::string v6Reject =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";
    struct Case {
        const char* name;
        const char* route;      // nullptr: no file
        const char* ipv6Route;  // nullptr: no file
        NetworkReachability expected;
    };
    const std::string viaEth =
        title + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    // Only the interface name differs from viaEth, so the name alone decides between carrier and
    // local network.
    const std::string viaWwan =
        title + "wwan0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    // The flags are 0002 instead of 0003: the lowest bit, which marks a route as up, is missing.
    const std::string downDefault =
        title + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string noDefault = title + lanOnly;
    // The IPv6 table has no title row and puts the interface name last. The wireless interface
    // counts as a local network, like the wired one.
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
        "fd000000000000000000000000000001 00000400 00000002 00000000 00000003     wlan0\n";
    // The row breaks off early and its flags are not hexadecimal. It is treated as no route at
    // all, though its destination is that of a default route.
    const std::string garbled = title + "eth0\t00000000\t0\tzz\n";
    // The table keeps plain pointers into the strings above, so those strings must outlive it; a
    // temporary here would leave a dangling pointer.
    const Case cases[] = {
        {"wired default route", viaEth.c_str(), nullptr, NetworkReachability::ViaLocalAreaNetwork},
        {"mobile broadband", viaWwan.c_str(), nullptr, NetworkReachability::ViaCarrier},
        {"default route down", downDefault.c_str(), v6Reject.c_str(),
         NetworkReachability::NotReachable},
        {"local network only", noDefault.c_str(), v6Reject.c_str(),
         NetworkReachability::NotReachable},
        {"IPv6 only", noDefault.c_str(), v6Default.c_str(),
         NetworkReachability::ViaLocalAreaNetwork},
        {"garbled flags", garbled.c_str(), nullptr, NetworkReachability::NotReachable},
        {"no routing tables", nullptr, nullptr, NetworkReachability::NotReachable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcDir proc;
        if (c.route) proc.Write("net/route", c.route);
        if (c.ipv6Route) proc.Write("net/ipv6_route", c.ipv6Route);
        DesktopDevice desktop({.procDir = proc.path.string(), .launcher = {}});
        EXPECT_EQ(desktop.reachability(), c.expected);
        // Being reachable is no separate reading: it is true for both kinds of connection and
        // false for NotReachable alone.
        EXPECT_EQ(desktop.isInternetReachable(), c.expected != NetworkReachability::NotReachable);
    }
}

TEST(DesktopDeviceTest, NotificationsAllowedAndVibrationKeptAsState) {
    DesktopDevice desktop({.launcher = [](const auto&) { return true; }});
    EXPECT_EQ(desktop.notificationPermission(), PermissionState::Granted);
    desktop.Vibrate(60000);
    EXPECT_TRUE(desktop.isVibrating());
    desktop.CancelVibration();
    EXPECT_FALSE(desktop.isVibrating());
    // A duration of zero starts nothing, so the state stays as the cancel left it.
    desktop.Vibrate(0);
    EXPECT_FALSE(desktop.isVibrating());
}

TEST(DeviceCurrentTest, FakeStandsInWhileItLives) {
    DeviceServices& desktop = DeviceServices::Current();
    // With no fake alive, the current device is the desktop one.
    EXPECT_NE(dynamic_cast<DesktopDevice*>(&desktop), nullptr);
    {
        // Constructing a FakeDevice makes it the current device, with no further call.
        FakeDevice fake;
        EXPECT_EQ(&DeviceServices::Current(), &fake);
        // Null does not leave the program without a device; it brings the desktop one back.
        DeviceServices::SetCurrent(nullptr);
        EXPECT_EQ(&DeviceServices::Current(), &desktop);
        // The fake has to be current again here. Otherwise the last check would pass without
        // showing that the fake's destructor hands the place back.
        DeviceServices::SetCurrent(&fake);
    }
    EXPECT_EQ(&DeviceServices::Current(), &desktop);
}

TEST(FakeDeviceTest, RecordsRequestsAndServesSetState) {
    DeviceLog log;
    FakeDevice fake;
    fake.network = NetworkReachability::NotReachable;
    fake.memoryMB = 2048;
    // The state is set on the fake but read through Current(), the way game code reaches it.
    EXPECT_FALSE(DeviceServices::Current().isInternetReachable());
    EXPECT_EQ(DeviceServices::Current().totalMemoryMB(), 2048);

    EXPECT_TRUE(fake.OpenURL("market://details?id=com.example.checkpoint"));
    EXPECT_FALSE(fake.OpenURL("file:///tmp"));
    // This makes an allowed link fail to open. Neither it nor the refused link above is recorded,
    // so openedLinks holds only what really opened.
    fake.linkOpenerWorks = false;
    EXPECT_FALSE(fake.OpenURL("https://example.com"));
    EXPECT_EQ(fake.openedLinks,
              std::vector<std::string>{"market://details?id=com.example.checkpoint"});

    // The splash asks without waiting; the answer shows afterwards.
    EXPECT_EQ(fake.notificationPermission(), PermissionState::NotDetermined);
    // No answer has been set yet, so the request is counted but the permission stays undetermined.
    fake.RequestNotificationPermission();
    EXPECT_EQ(fake.notificationPermission(), PermissionState::NotDetermined);
    // Setting the answer changes nothing by itself; the next request is what applies it.
    fake.permissionAnswer = PermissionState::Denied;
    fake.RequestNotificationPermission();
    EXPECT_EQ(fake.notificationPermission(), PermissionState::Denied);
    EXPECT_EQ(fake.permissionRequests, 2);

    fake.Vibrate(250);
    // Zero and negative durations are ignored: they are not recorded, and they do not stop the
    // vibration already running. Only CancelVibration does that.
    fake.Vibrate(0);
    fake.Vibrate(-5);
    EXPECT_TRUE(fake.isVibrating());
    fake.CancelVibration();
    EXPECT_FALSE(fake.isVibrating());
    EXPECT_EQ(fake.vibrations, std::vector<int64_t>{250});
    EXPECT_EQ(fake.vibrationCancels, 1);
}

TEST(FakeDeviceTest, SleepTimeoutTakesSecondsOrTheTwoSpecialValues) {
    DeviceLog log;
    FakeDevice fake;
    EXPECT_EQ(fake.sleepTimeout(), DeviceServices::kSystemSetting);
    fake.SetSleepTimeout(DeviceServices::kNeverSleep);  // while ads play
    EXPECT_EQ(fake.sleepTimeout(), DeviceServices::kNeverSleep);
    fake.SetSleepTimeout(30);
    EXPECT_EQ(fake.sleepTimeout(), 30);
    // Neither value is a positive number of seconds or one of the two special values. Each leaves
    // the timeout at 30 and adds one warning, which makes the two lines counted below.
    for (int bad : {0, -3}) fake.SetSleepTimeout(bad);
    EXPECT_EQ(fake.sleepTimeout(), 30);
    EXPECT_EQ(log.lines.size(), 2u);
}

// Records the application events a component is told about.
class AppListener : public Component {
    CHECKPOINT_COMPONENT(AppListener)
  public:
    // Both kinds of event go into one list, so their order relative to each other can be checked.
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

TEST(DeviceAppEventsTest, PauseAndFocusReachEveryLiveComponent) {
    FakeDevice fake;
    World w;
    auto& menu = w.CreateObject("AdController").AddComponent<AppListener>();
    auto& tracker = w.CreateObject("PlayTime").AddComponent<AppListener>();
    auto& hidden = w.CreateObject("Hidden").AddComponent<AppListener>();
    // An inactive object hears no application events, so its list must stay empty.
    hidden.gameObject().SetActive(false);

    fake.NotifyApplicationFocus(false);
    fake.NotifyApplicationPause(true);
    EXPECT_TRUE(fake.applicationPaused());
    EXPECT_FALSE(fake.applicationFocused());
    fake.NotifyApplicationPause(false);
    fake.NotifyApplicationFocus(true);

    // Each component hears the events in the order they were sent, with no Step of the world
    // needed to deliver them.
    const std::vector<std::string> expected = {"blur", "pause", "resume", "focus"};
    EXPECT_EQ(menu.heard, expected);
    EXPECT_EQ(tracker.heard, expected);
    EXPECT_TRUE(hidden.heard.empty());
}

TEST(DeviceAppEventsTest, WithoutAWorldTheStateIsStillKept) {
    FakeDevice fake;
    // If a world were still alive, this test would take the ordinary path and prove nothing, so it
    // stops here.
    ASSERT_FALSE(World::HasCurrent());
    fake.NotifyApplicationPause(true);
    EXPECT_TRUE(fake.applicationPaused());
}

}  // namespace

TEST(WallClockTest, TheClockIsPinnedBySettingOrAdvancingAndMovesBothWays) {
    using namespace std::chrono;
    DesktopDevice desktop;
    // Read before the device is asked, so the device's later reading cannot be smaller.
    const auto before = system_clock::now();
    EXPECT_GE(desktop.Now(), before) << "unpinned, the computer's clock";
    engine::DeviceServices::WallTime t;
    ASSERT_TRUE(engine::ParseWallTime("2026-12-25T10:00:00Z", t));
    desktop.SetWallClock(t);
    EXPECT_EQ(desktop.Now(), t);
    EXPECT_EQ(desktop.Now(), t) << "pinned, it stands still";
    // Advancing takes seconds, and negative ones go back. A day and half a second before 10:00:00
    // is 09:59:59.5 on the day before; the text drops the fraction and shows 09:59:59.
    desktop.AdvanceWallClock(-86400.5);
    EXPECT_EQ(engine::FormatWallTime(desktop.Now()), "2026-12-24T09:59:59Z");

    FakeDevice fake;
    // The fake's clock is pinned from the start, so tests that read it do not depend on the day
    // they run. Ninety seconds later it shows 00:01:30.
    EXPECT_EQ(engine::FormatWallTime(fake.Now()), "2026-01-01T00:00:00Z");
    fake.AdvanceWallClock(90);
    EXPECT_EQ(engine::FormatWallTime(fake.Now()), "2026-01-01T00:01:30Z");
}
