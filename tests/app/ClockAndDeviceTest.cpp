// The script's wall clock and the desktop's answer to the notification question.
#include <gtest/gtest.h>

#include "app/DeviceSettings.h"
#include "content/ServiceSettingsDefaults.h"
#include "engine/platform/DesktopDevice.h"
#include "sdk/ServiceSettings.h"
#include "tests/app/CliFixture.h"

namespace {

using ClockScriptTest = CliTest;

TEST_F(ClockScriptTest, TheClockIsSetAndMovedByTheScriptAndBadTimesAreRefusedBeforeAnythingRuns) {
    // The offset of -90061 seconds is one day, one hour, one minute and one second, so 10:00:00 on
    // the 25th becomes 08:58:59 on the 24th. The move therefore has to borrow across minutes,
    // hours and the date.
    auto ok = Cli({"script", Script("clock set 2026-12-25T10:00:00Z\nclock advance -90061\n"
                                    "clock advance 0.5\n")});
    ASSERT_EQ(ok.status, 0) << ok.out << ok.err;
    auto lines = Lines(ok.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["clock"], "2026-12-25T10:00:00Z");
    EXPECT_EQ(lines[1]["clock"], "2026-12-24T08:58:59Z");
    for (const char* bad :
         {"clock set 25/12/2026", "clock set 2026-13-01T00:00:00Z", "clock", "clock advance nan",
          "clock advance 1e12", "clock stop", "clock set 2026-12-25T10:00:00Z extra"}) {
        SCOPED_TRACE(bad);
        auto r = Cli({"script", Script(std::string("pref set int Marker 1\n") + bad + "\n")});
        EXPECT_EQ(r.status, 2);
        auto out = Lines(r.out);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back()["line"], 2);
        EXPECT_EQ(out.back()["bad_script"], true);
    }
}

TEST(DeviceSettingsTest, TheDesktopAnswersTheNotificationQuestionFromItsSettings) {
    // The settings reach the device through the current device service, so the test needs that
    // service to be the desktop one. The ASSERT stops the test before a null pointer is used.
    auto* desktop = dynamic_cast<engine::DesktopDevice*>(&engine::DeviceServices::Current());
    ASSERT_NE(desktop, nullptr);
    // The device outlives this test, so its state is saved here and put back after the loop. The
    // loop holds no ASSERT, which would return early and skip the restore.
    const auto kept = desktop->notificationState;
    struct Case {
        const char* value;
        engine::PermissionState state;
        bool refused;  // named as the settings are read; the default answer stands
    };
    for (const Case c : {Case{"denied", engine::PermissionState::Denied, false},
                         Case{"notDetermined", engine::PermissionState::NotDetermined, false},
                         Case{"granted", engine::PermissionState::Granted, false},
                         Case{"maybe", engine::PermissionState::Granted, true}}) {
        SCOPED_TRACE(c.value);
        // Starting from Denied makes the granted and maybe cases meaningful: Granted can then only
        // come from applying the settings.
        desktop->notificationState = engine::PermissionState::Denied;
        sdk::ServiceSettings settings(content::DefaultServiceSettings());
        const auto problem = settings.Set("device.notificationPermission", c.value);
        EXPECT_EQ(problem.find("should be granted, denied or notDetermined") != std::string::npos,
                  c.refused)
            << problem;
        app::ApplyDeviceSettings(settings);
        EXPECT_EQ(desktop->notificationPermission(), c.state);
        desktop->RequestNotificationPermission();
        EXPECT_EQ(desktop->notificationPermission(), c.state) << "asking changes nothing";
    }
    desktop->notificationState = kept;
}

}  // namespace
