/*
 * Checks the two clocks that report time spent in the game. The session manager counts real time
 * from the start of a run and reports fixed thresholds to both services, provided an analysis
 * manager exists. The play-time tracker adds up seconds over launches, keeps the total in the
 * preference store and sends an event when a whole minute is passed. Tests drive virtual time with
 * Run, and stand in for a relaunch by building a new world on the same store. Listeners, the
 * tracker's instance and its total are static, so they outlive a world and need care between
 * steps.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "AnalyticsFixture.h"
#include "analytics/VloxAnalysisManager.h"
#include "analytics/VloxPlayTimeTracker.h"
#include "analytics/VloxSessionAnalyticsManager.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using analytics::VloxAnalysisManager;
using analytics::VloxPlayTimeTracker;
using analytics::VloxSessionAnalyticsManager;

class SessionTest : public AnalyticsFixture {
  protected:
    // The analysis manager is optional here so that a test can show what the session manager does
    // without one.
    VloxSessionAnalyticsManager& Build(bool withManager, bool switchesOn = true) {
        world->BeginBuild();
        auto& g = world->CreateObject("Services");
        if (withManager) g.AddComponent<VloxAnalysisManager>();
        auto& s = g.AddComponent<VloxSessionAnalyticsManager>();
        s.SetAllSwitches(switchesOn);
        world->EndBuild();
        return s;
    }
};

TEST_F(SessionTest, AFortyOneMinuteSessionReportsEveryThresholdToBothServices) {
    Build(true);
    int raised = 0;
    // Index 11 is the last of the twelve thresholds, 40 minutes. The listener array is static and
    // the lambda refers to a local variable, so the listener has to be removed before the test
    // returns.
    const int id = VloxSessionAnalyticsManager::onMinuteMethods[11].AddListener([&] { ++raised; });
    Run(41 * 60);
    VloxSessionAnalyticsManager::onMinuteMethods[11].RemoveListener(id);
    const std::vector<std::string> expected = {
        "Session_1_Minutes",  "Session_2_Minutes",  "Session_3_Minutes",  "Session_4_Minutes",
        "Session_5_Minutes",  "Session_10_Minutes", "Session_15_Minutes", "Session_20_Minutes",
        "Session_25_Minutes", "Session_30_Minutes", "Session_35_Minutes", "Session_40_Minutes"};
    std::vector<std::string> sessions;
    // Other events share the log, so the session names are picked out before the order is
    // compared.
    for (const auto& n : Names())
        if (n.starts_with("Session_")) sessions.push_back(n);
    EXPECT_EQ(sessions, expected);
    const auto attribution = Events("attribution");
    ASSERT_EQ(attribution.size(), 12u);
    EXPECT_EQ(attribution[0].name, "SESSION");
    EXPECT_EQ(attribution[0].parameters["SESSION"], "Session_1_Minutes");
    EXPECT_EQ(raised, 1);
    // Each threshold falls about N + 1.5 s after the start, on the real clock.
    const auto first = Events()[0];
    // For the first minute that is 60 + 1.5 = 61.5 s.
    EXPECT_NEAR(first.virtualTime, 61.5, 0.05);
}

TEST_F(SessionTest, ThresholdsFollowRealTimeEvenWhileTheGameIsPaused) {
    auto& s = Build(true);
    // A time scale of 0 stops game time. The 62 s run then just passes the first threshold at
    // about 61.5 s, which real time alone can reach.
    world->time().timeScale = 0;
    Run(62);
    EXPECT_EQ(s.currentMinutes, 1);
}

TEST_F(SessionTest, ASwitchedOffThresholdSendsNothingAndLeavesTheCountAlone) {
    auto& s = Build(true);
    s.for2minutes = false;
    int raised = 0;
    const int id = VloxSessionAnalyticsManager::onMinuteMethods[1].AddListener([&] { ++raised; });
    // 150 s is past the second threshold and short of the third, so a count of 1 shows that the
    // skipped one did not move it.
    Run(150);
    VloxSessionAnalyticsManager::onMinuteMethods[1].RemoveListener(id);
    EXPECT_EQ(s.currentMinutes, 1);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Names("attribution").size(), 1u);
}

TEST_F(SessionTest, WithoutAnAnalysisManagerNothingIsEverSent) {
    auto& s = Build(false);
    // 200 s would be enough for three thresholds, yet the count does not even start.
    Run(200);
    EXPECT_EQ(s.currentMinutes, 0);
    EXPECT_TRUE(Names("attribution").empty());
}

class PlayTimeTest : public AnalyticsFixture {
  protected:
    VloxPlayTimeTracker& Tracker(bool unscaled = false) {
        world->BeginBuild();
        auto& t = world->CreateObject("PlayTimeTracker").AddComponent<VloxPlayTimeTracker>();
        t.useUnscaledTime = unscaled;
        world->EndBuild();
        return t;
    }
    // Keeps the events with the tracker's default prefix, in the order they were sent.
    std::vector<std::string> MinuteEvents() const {
        std::vector<std::string> out;
        for (const auto& n : Names())
            if (n.starts_with("game_")) out.push_back(n);
        return out;
    }
    // The app restarts: a new world on the same saved state, the same services.
    void Restart() { ReplaceWorld(2); }
};

TEST_F(PlayTimeTest, AFreshInstallReportsTheFirstMinuteAfterSixtySeconds) {
    Tracker();
    // The total stands at 59.5 s here, at 60.5 s after the next run and at 120.5 s after the last,
    // so each later step crosses one minute.
    Run(59.5);
    EXPECT_TRUE(MinuteEvents().empty());
    Run(1);
    EXPECT_EQ(MinuteEvents(), std::vector<std::string>{"game_1_minute"});
    Run(60);
    EXPECT_EQ(MinuteEvents(), (std::vector<std::string>{"game_1_minute", "game_2_minutes"}));
}

TEST_F(PlayTimeTest, ARestartResumesTheTotalAndNeverReportsAMinuteTwice) {
    // 150 s is two and a half minutes. The third minute is due at 180 s: 29 s more gives 179 and
    // the next 2 s give 181. The second minute was passed before the restart and is not sent
    // again.
    store->SetString(VloxPlayTimeTracker::PrefKey, "150");
    Tracker();
    Run(29);
    EXPECT_TRUE(MinuteEvents().empty());
    Run(2);
    EXPECT_EQ(MinuteEvents(), std::vector<std::string>{"game_3_minutes"});
}

TEST_F(PlayTimeTest, RestartingAtFiftyNineSecondsStillSendsTheFirstMinuteOnce) {
    Tracker();
    Run(59);
    world->SetApplicationFocus(false);  // saves
    Restart();
    Tracker();
    // 59 s saved plus 1.5 s makes 60.5 s, so the minute is completed by two launches together.
    Run(1.5);
    EXPECT_EQ(MinuteEvents(), std::vector<std::string>{"game_1_minute"});
}

TEST_F(PlayTimeTest, LosingFocusSavesAtOnceAndStopsTheCount) {
    Tracker();
    // 4.9 s stops just short of the first autosave at 5 s, so the value found after focus is lost
    // can come only from losing focus.
    Run(4.9);
    EXPECT_FALSE(store->HasKey(VloxPlayTimeTracker::PrefKey));
    world->SetApplicationFocus(false);
    EXPECT_NEAR(std::stod(store->GetString(VloxPlayTimeTracker::PrefKey)), 4.9, 0.05);
    // These 10 s pass without focus and must not count; the one second after focus returns brings
    // 4.9 to 5.9.
    Run(10);
    EXPECT_NEAR(VloxPlayTimeTracker::TotalSecondsPlayed, 4.9, 0.05);
    world->SetApplicationFocus(true);
    Run(1);
    EXPECT_NEAR(VloxPlayTimeTracker::TotalSecondsPlayed, 5.9, 0.05);
}

// A run far faster than real time forces the total to the disk only now and then, but every
// autosave it made is still there after the game is killed.
TEST_F(PlayTimeTest, EachAutosaveOfAFastRunSurvivesTheGameBeingKilled) {
    // The parent gives up its world and store before the fork, so the child does not inherit an
    // open store and opens its own.
    driver.reset();
    world.reset();
    store.reset();  // the game alone has the file open
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // SIGKILL cannot be caught and runs no destructors, so no save on the way out can help. _exit
    // is reached only if the signal fails, and keeps the child from running the rest of the test
    // program.
    if (pid == 0) {
        store = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.db", engine::Log::Main());
        ReplaceWorld(1);
        Tracker();
        Run(23);  // autosaves at 5, 10, 15 and 20 seconds of play
        ::raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child that ended in some other way would make the stored value meaningless.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    store = std::make_unique<engine::PreferenceStore>(dir_ / "prefs.db", engine::Log::Main());
    // Of the 23 s played, the 3 s after the last autosave are lost.
    EXPECT_NEAR(std::stod(store->GetString(VloxPlayTimeTracker::PrefKey, "0")), 20, 0.25);
}

TEST_F(PlayTimeTest, AHitchOfSeveralMinutesReportsOnlyTheLastMinute) {
    store->SetString(VloxPlayTimeTracker::PrefKey, "59");
    Tracker(true);
    Run(0.02);
    // One frame of 130 s takes the total from about 59 s to 189 s, past minutes 1, 2 and 3 at
    // once; the last one is reported alone.
    world->Step(130);
    EXPECT_EQ(MinuteEvents(), std::vector<std::string>{"game_3_minutes"});
}

TEST_F(PlayTimeTest, AnUnreadableOrNegativeSavedTotalCountsAsNothing) {
    // "nan" is text that many number readers accept, and a plain test for less than zero does not
    // catch it.
    for (const char* saved : {"lots", "-500", "nan"}) {
        store->SetString(VloxPlayTimeTracker::PrefKey, saved);
        // The instance is static and is cleared by hand so that the next tracker does not meet the
        // one from the row before.
        VloxPlayTimeTracker::_instance = {};
        Restart();
        Tracker();
        EXPECT_EQ(VloxPlayTimeTracker::TotalSecondsPlayed, 0) << saved;
    }
}

TEST_F(PlayTimeTest, WithUnscaledTimeOffAPausedGameCountsNothing) {
    Tracker();
    world->time().timeScale = 0;
    Run(120);
    EXPECT_TRUE(MinuteEvents().empty());
}

TEST(PlayTimeNames, EventNamesAreMadeSafeForTheService) {
    // Letters become lower case and each byte outside letters, digits and underscores becomes an
    // underscore, so the two-byte é gives two. A name that would start with a digit gets "event_"
    // in front. The result is cut at 40 characters, which in the long case drops the minute count
    // too.
    const struct {
        const char* prefix;
        int minutes;
        const char* name;
    } cases[] = {
        {"game_", 1, "game_1_minute"},
        {"game_", 2, "game_2_minutes"},
        {"game_", 125, "game_125_minutes"},
        {"Play Time: ", 3, "play_time__3_minutes"},
        {"", 4, "event_4_minutes"},
        {"9lives_", 1, "event_9lives_1_minute"},
        {"a_very_long_prefix_for_the_play_time_events_", 7,
         "a_very_long_prefix_for_the_play_time_eve"},
        {"caf\xc3\xa9_", 5, "caf___5_minutes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VloxPlayTimeTracker::MinuteEventName(c.prefix, c.minutes), c.name) << c.prefix;
}

}  // namespace
