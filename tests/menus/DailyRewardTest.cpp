// The seven-day calendar on the wall clock: a claim opens the next day exactly 24 hours later,
// the week wraps after day 7, missed days are neither lost nor skipped, a clock set back never
// pays a day twice, and a claim time that cannot be read counts as no claim.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WallClockText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/Data.h"
#include "menus/DailyRewardManager.h"
#include "menus/MainMenuManager.h"
#include "tests/LogCapture.h"
#include "tests/menus/MenuFixture.h"

namespace {

// Drives the reward calendar with a fake wall clock, counted in seconds, and checks the day on
// offer, the coins paid and the countdown text. Open restarts the world on the same preference
// store, so what one calendar saved is read back by the next. Advance moves the clock and then
// runs frames, which gives the calendar its chance to notice. Tests either write the saved keys
// before Open, or claim and move time after it.
constexpr double kDay = 86400;

class DailyRewardTest : public MenuFixture {
  protected:
    // A calendar of seven tiles (each with its claimed mark as child 4) paying `day + 1` coins
    // times 10, beside a menu that keeps the coins.
    menus::DailyRewardManager& Open() {
        // Restart only registers this recipe; the objects come with Load, which also runs one
        // frame. References from an earlier Open belong to the world that is replaced here and
        // must not be used afterwards.
        Restart({{"MainMenu", [](engine::World& w) {
                      auto& menu = w.CreateObject("Menu").AddComponent<menus::MainMenuManager>();
                      (void)menu;
                      auto& d =
                          w.CreateObject("Calendar").AddComponent<menus::DailyRewardManager>();
                      for (int i = 0; i < 7; ++i) {
                          auto& tile = w.CreateObject("Day" + std::to_string(i + 1));
                          tile.AddComponent<engine::Image>();
                          // Five parts are the fewest that give a tile a child 4, which is looked
                          // up by that index when the week wraps.
                          for (int c = 0; c < 5; ++c)
                              w.CreateObject("Part" + std::to_string(c), &tile);
                          d.DailyRewardBtns.push_back(engine::RefOf(tile));
                          d.RewardBtnsUnHighlighted.push_back({"dim_" + std::to_string(i), {}});
                          d.RewardBtnsHighlighted.push_back({"lit_" + std::to_string(i), {}});
                          d.dayCoins.push_back(10 * (i + 1));
                      }
                      d.ClaimBtn = engine::RefOf(w.CreateObject("Claim"));
                      d.TimerText =
                          engine::RefOf(w.CreateObject("Timer").AddComponent<engine::Text>());
                  }}});
        Load("MainMenu");
        return *world->FindObjectOfType<menus::DailyRewardManager>();
    }
    // Negative seconds set the clock back.
    void Advance(double seconds) {
        device.AdvanceWallClock(seconds);
        driver->RunFrames(2);
    }
    menus::DailyRewardManager& Calendar() {
        return *world->FindObjectOfType<menus::DailyRewardManager>(true);
    }
    // Reads the saved balance, not a field of the menu, so a payout counts once it has reached the
    // store.
    int Coins() { return store->GetInt("SoftCurrency", 0); }
    std::string Timer() { return Calendar().TimerText->text; }
};

TEST_F(DailyRewardTest, AFreshCalendarOffersDayOne) {
    auto& d = Open();
    EXPECT_EQ(d.currentDay, 0);
    EXPECT_TRUE(d.ClaimBtn->activeSelf());
    EXPECT_EQ(Timer(), "Reward Ready!");
    EXPECT_EQ(d.DailyRewardBtns[0]->GetComponent<engine::Image>()->sprite.name, "lit_0");
    EXPECT_EQ(d.DailyRewardBtns[1]->GetComponent<engine::Image>()->sprite.name, "dim_1");
}

TEST_F(DailyRewardTest, EachDayOpensTwentyFourHoursAfterItsClaimAndTheWeekWraps) {
    auto& d = Open();
    // Taken from the store instead of assumed to be zero, so the sums hold whatever balance the
    // menu begins with.
    const int start = Coins();
    int paid = 0;
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        ASSERT_EQ(d.currentDay, day);
        d.ClaimReward();
        // Day 1 adds 10 and day 7 adds 70, which makes 280 for the whole week.
        paid += 10 * (day + 1);
        EXPECT_EQ(Coins(), start + paid);
        EXPECT_FALSE(d.ClaimBtn->activeSelf());
        // The three moves add up to exactly one day: 1 + 86398 + 1 = 86400 seconds. At 86399 the
        // claimed day must still be current; the last second opens the next one, which the
        // following pass of the loop expects.
        Advance(1);
        EXPECT_EQ(Timer(), "23:59:59");
        Advance(kDay - 2);
        EXPECT_EQ(d.currentDay, day) << "one second short of a day";
        Advance(1);
    }
    EXPECT_EQ(d.currentDay, 0) << "after day 7, day 1 again";
    EXPECT_FALSE(d.hasClaimedToday);
    EXPECT_EQ(Timer(), "Reward Ready!");
    for (int i = 1; i < 7; ++i)
        EXPECT_FALSE(d.DailyRewardBtns[static_cast<size_t>(i)]->GetChild(4).activeSelf()) << i;
}

TEST_F(DailyRewardTest, ASecondClaimOfTheSameDayPaysNothing) {
    auto& d = Open();
    d.ClaimReward();
    const int after = Coins();
    d.ClaimReward();
    EXPECT_EQ(Coins(), after);
    // The index does not move at the claim but when the 24 hours are over, so it is still 0 here.
    EXPECT_EQ(d.currentDay, 0);
}

TEST_F(DailyRewardTest, MissedDaysAreNotLostOrSkippedAcrossRestarts) {
    Open().ClaimReward();
    // The clock moves without any frame and the calendar is then built anew, as if the game had
    // been closed for ten days. One day opens, not ten: the index goes from 0 to 1.
    device.AdvanceWallClock(10 * kDay);
    auto& d = Open();
    EXPECT_EQ(d.currentDay, 1);
    EXPECT_FALSE(d.hasClaimedToday);
    Advance(5 * kDay);
    EXPECT_EQ(d.currentDay, 1) << "unclaimed, the same day waits";
}

TEST_F(DailyRewardTest, AClockSetBackNeverOpensADayEarlyOrPaysTwice) {
    auto& d = Open();
    d.ClaimReward();
    const int after = Coins();
    // The clock now stands before the saved claim. That negative difference has to leave the claim
    // in force.
    Advance(-3 * kDay);
    EXPECT_EQ(d.currentDay, 0);
    EXPECT_TRUE(d.hasClaimedToday);
    d.ClaimReward();
    EXPECT_EQ(Coins(), after);
    // Makes up the three days and adds one day less a second, so the clock stands 86399 seconds
    // after the claim. The single second below completes the 24 hours.
    Advance(3 * kDay + kDay - 1);
    EXPECT_EQ(d.currentDay, 0);
    Advance(1);
    EXPECT_EQ(d.currentDay, 1);
}

TEST_F(DailyRewardTest, AClaimTimeThatCannotBeReadCountsAsNoClaim) {
    for (const char* text : {"12/25/2026 10:00:00 AM", "25.12.2026 10:00", "", "garbage"}) {
        SCOPED_TRACE(text);
        // The saved state says that day 3 (index 2) was claimed. With no readable time the claim
        // is dropped but the day is kept, so the same day is on offer again.
        store->SetInt("HasClaimedToday", 1);
        store->SetInt("CurrentDay", 2);
        store->SetString("LastClaimTime", text);
        // Capturing starts before Open because the saved time is read while the scene comes up.
        LogCapture warnings;
        auto& d = Open();
        EXPECT_FALSE(d.hasClaimedToday);
        EXPECT_EQ(d.currentDay, 2);
        EXPECT_TRUE(d.ClaimBtn->activeSelf());
        EXPECT_TRUE(warnings.Has("is not a date and time"));
    }
}

TEST_F(DailyRewardTest, ADayOutsideTheWeekStartsTheCalendarAgain) {
    // The valid indices are 0 to 6, so -1 and 7 sit just outside both ends. The largest int would
    // overflow if a day were added before the range check.
    for (const int saved : {-1, 7, 2147483647}) {
        store->SetInt("CurrentDay", saved);
        LogCapture warnings;
        EXPECT_EQ(Open().currentDay, 0) << saved;
        EXPECT_TRUE(warnings.Has("not a day of the week's calendar"));
    }
}

}  // namespace
