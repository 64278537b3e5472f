// The menus' number and time texts: the short coin forms of the menu and of the wheel, the
// daily countdown, the saved claim time, and the wheel's sector for a stop angle.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/WallClockText.h"
#include "menus/DailyRewardManager.h"
#include "menus/FortuneSpinWheel.h"
#include "menus/MainMenuManager.h"

namespace {

// Checks the conversions behind the menus' texts with tables of inputs and expected results,
// calling them directly without a world, frames or saved state. The two functions named
// FormatNumber are not interchangeable: the menu's cuts and the wheel's rounds, so 999999 reads
// 999.99K on one and 1000K on the other.
TEST(MenuNumbers, TheMenusShortCoinFormCutsToTwoDecimalsAtItsBoundaries) {
    struct Case {
        int coins;
        const char* shown;
    };
    // Digits after the second decimal are dropped, and so are trailing zeros: 1005 is 1.005, cut
    // to 1.00 and shown as 1K. Millions are the largest unit, which is why the biggest int reads
    // 2147.48M.
    for (const Case c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1K"}, Case{1005, "1K"}, Case{1010, "1.01K"},
          Case{1235, "1.23K"}, Case{1500, "1.5K"}, Case{100100, "100.1K"}, Case{999999, "999.99K"},
          Case{1000000, "1M"}, Case{1999999, "1.99M"}, Case{2500000, "2.5M"},
          Case{2147483647, "2147.48M"}})
        EXPECT_EQ(menus::MainMenuManager::FormatNumber(c.coins), c.shown) << c.coins;
}

TEST(MenuNumbers, TheWheelsShortFormRoundsToOneDecimal) {
    struct Case {
        int count;
        const char* shown;
    };
    // The unit is picked before rounding: 999999 is below a million, so 999.999 thousand rounds up
    // to 1000K and does not become 1M. Halves go up, as 1.25 to 1.3K and 1.05 to 1.1M.
    for (const Case c :
         {Case{999, "999"}, Case{1000, "1K"}, Case{1500, "1.5K"}, Case{1250, "1.3K"},
          Case{25000, "25K"}, Case{999999, "1000K"}, Case{2000000, "2M"}, Case{1050000, "1.1M"}})
        EXPECT_EQ(menus::FortuneSpinWheel::FormatNumber(c.count), c.shown) << c.count;
}

TEST(MenuNumbers, TheWheelStopsInTheSixtyDegreeSectorOfItsAngle) {
    struct Case {
        float angle;
        int sector;
    };
    // Full turns drop out before the division by 60: 3067 less eight turns (2880) leaves 187,
    // sector 3, and 817 less two turns leaves 97, sector 1. A sector owns its lower edge, so 60 is
    // already sector 1.
    for (const Case c : {Case{0, 0}, Case{59.99f, 0}, Case{60.0f, 1}, Case{119.9f, 1}, Case{180, 3},
                         Case{359.9f, 5}, Case{360, 0}, Case{720 + 59.99f, 0}, Case{720 + 60.0f, 1},
                         Case{3067, 3}, Case{817, 1}})
        EXPECT_EQ(menus::FortuneSpinWheel::SectorAt(c.angle), c.sector) << c.angle;
}

TEST(MenuNumbers, TheCountdownShowsHoursMinutesAndSecondsAndHidesWholeDays) {
    struct Case {
        long long seconds;
        const char* shown;
    };
    // Time that has run out shows as zero, never with a minus sign. In the last case the whole day
    // drops out, and 3661 seconds are one hour, one minute and one second.
    for (const Case c : {Case{-5, "00:00:00"}, Case{0, "00:00:00"}, Case{1, "00:00:01"},
                         Case{23 * 3600 + 5 * 60 + 9, "23:05:09"}, Case{86399, "23:59:59"},
                         Case{86400 + 3661, "01:01:01"}})
        EXPECT_EQ(menus::DailyRewardManager::CountdownText(c.seconds), c.shown) << c.seconds;
}

TEST(MenuNumbers, ClaimTimesAreWrittenAndReadAsUtcWhateverTheRegion) {
    using namespace std::chrono;
    engine::DeviceServices::WallTime t;
    ASSERT_TRUE(engine::ParseWallTime("2026-12-25T10:00:00Z", t));
    EXPECT_EQ(engine::FormatWallTime(t), "2026-12-25T10:00:00Z");
    // A fraction of a second is accepted on reading but not written back. The date itself is valid
    // because 2028 is a leap year.
    ASSERT_TRUE(engine::ParseWallTime("2028-02-29T23:59:59.250Z", t));
    EXPECT_EQ(engine::FormatWallTime(t), "2028-02-29T23:59:59Z");
    for (const char* bad :
         {"", "25/12/2026 10:00:00", "2026-12-25 10:00:00", "2026-12-25T10:00:00",
          "2026-02-30T10:00:00Z", "2026-12-25T24:00:00Z", "2026-12-25T10:00:00+01:00",
          "2026-12-25T10:00:00.Z", "١٢٠٢-12-25T10:00:00Z"}) {
        const auto before = t;
        EXPECT_FALSE(engine::ParseWallTime(bad, t)) << bad;
        EXPECT_EQ(t, before) << "a failed read leaves the time alone";
    }
}

}  // namespace
