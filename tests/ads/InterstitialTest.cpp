// Interstitials: the timed ones during a level, the delay between two, the second network's
// alternating units, and the back-off of failed loads.
#include <cmath>
#include <vector>

#include "ads/ShowAd.h"
#include "tests/ads/AdsFixture.h"

namespace {

// Makes the mediation interstitial the controller holds ready, as a fill would.
void Fill(scripted::Mediation& m) {
    // The ready flag goes up before the event, so whatever runs on the event already finds an ad
    // that can be shown.
    m.interstitial()->ready = true;
    m.interstitial()->loaded.Raise({});
}

}  // namespace

// Plays a level through seven breaks, closing and refilling the ad each time, and compares the
// gaps with the table of intervals. Seven are needed to go past the five entries and see the last
// one repeat.
TEST_F(AdsFixture, TimedInterstitialsFallAfterEachIntervalOfPlay) {
    world->RegisterScene("GamePlay", [](engine::World&) {});
    // The scene name matters: the timers run in the level and stand still in the main menu, as the
    // next test shows.
    world->LoadScene("GamePlay");
    Build();
    controller().LoadInterstitial();
    Fill(services.mediation);
    facade().adTimerMAX = {60, 90, 120, 120, 150};
    facade().adTimerStart = true;

    std::vector<double> requests;
    std::vector<int> counters;
    // The seven breaks need 840 s of intervals and seven countdowns of 1.5 s, about 850 s in all.
    // The limit of 1200 s ends the loop if a break never comes.
    while (requests.size() < 7 && world->time().time < 1200) {
        Run(0.1);
        // The newest object is the one to watch. Its close leads to a new object with no shows, so
        // each break is counted once.
        if (services.mediation.interstitials.back()->shows == 1) {
            requests.push_back(world->time().time);
            counters.push_back(facade().adTimerMAXCounter);
            services.mediation.interstitials.back()->closed.Raise({});
            Run(1.5);  // the reload after a close
            Fill(services.mediation);
        }
    }
    ASSERT_EQ(requests.size(), 7u);
    // The next interval starts when a break asks for its ad; the break after it counts down
    // 1.5 s before it asks.
    const double expected[] = {90, 120, 120, 150, 150, 150};
    // The first break has no earlier one to count from: 60 s of play and then its countdown. The
    // tolerance covers the 0.1 s steps in which the loop looks.
    EXPECT_NEAR(requests[0], 60 + 1.5, 0.2);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(requests[i + 1] - requests[i], expected[i] + 1.5, 0.2) << "interval " << i;
    // The counter is the index of the interval now running, read just after it moved on. After the
    // third break it is 3, so the fourth follows after entry 3, which is 120 s. It stops at 4, the
    // last index, instead of running past the end.
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 4, 4, 4}));
}

TEST_F(AdsFixture, TheTimersStandStillOutsideTheLevel) {
    world->RegisterScene("MainMenu", [](engine::World&) {});
    world->LoadScene("MainMenu");
    Build();
    facade().adTimerMAX = {60};
    facade().adTimerStart = true;
    Run(5);
    // Exactly 0 is expected, and not just less than 60: time spent in the menu must not count
    // towards the first break of a level.
    EXPECT_EQ(facade().adTimer, 0);
}

TEST_F(AdsFixture, AnInterstitialWaitsTheDelayAfterTheLastOneClosed) {
    Build();
    controller().LoadInterstitial();
    Fill(services.mediation);
    Run(11);
    controller().ShowAd(ads::AdController::AdType::INTERSTITIAL);
    ASSERT_EQ(services.mediation.interstitial()->shows, 1);
    services.mediation.interstitial()->closed.Raise({});
    // The reload after the close creates a new object, so from here on interstitial() is a
    // different ad whose shows start at 0.
    Run(1.5);
    Fill(services.mediation);
    Run(3.5);  // 5 s after the close
    controller().ShowAd(ads::AdController::AdType::INTERSTITIAL);
    // The new ad is loaded and ready, so only the delay can have refused it.
    EXPECT_EQ(services.mediation.interstitial()->shows, 0);
    Run(6);  // 11 s after
    controller().ShowAd(ads::AdController::AdType::INTERSTITIAL);
    // The same ad goes out now without another load, so the refused request neither used it up nor
    // lost it.
    EXPECT_EQ(services.mediation.interstitial()->shows, 1);
}

TEST_F(AdsFixture, OnlyTheSecondNetworkServesInterstitialsWhenSetSo) {
    Build();
    controller().callOnlyAdmob = true;
    Run(11);
    // No unit has been loaded yet, so this request shows nothing and starts a load for a later
    // one. The mediation network must not be used even as a way out.
    controller().ShowAd(ads::AdController::AdType::INTERSTITIAL);
    EXPECT_TRUE(services.mediation.interstitials.empty());
    EXPECT_EQ(services.direct.interstitialUnits.size(), 1u) << "unit 1 is loaded instead";
}

TEST_F(AdsFixture, SecondNetworkAdBreaksAlternateTheTwoUnits) {
    Build();
    // Each load is answered before the next one is started. With a single request waiting at a
    // time, it is certain which unit each pointer belongs to.
    admob().LoadAdmobInterstitialAd();
    scripted::FullScreen* unit1 = services.direct.FillInterstitial(true);
    admob().LoadAdmobInterstitialAd_2nd();
    scripted::FullScreen* unit2 = services.direct.FillInterstitial(true);
    ASSERT_TRUE(unit1 && unit2);
    Run(11);
    facade().ShowInterstitialAd_Admob();
    // The ad is asked for only after the countdown of the break, so the test waits 2 s before it
    // counts shows.
    Run(2);
    EXPECT_EQ(unit1->shows, 1);
    EXPECT_EQ(unit2->shows, 0);
    facade().ShowInterstitialAd_Admob();
    Run(2);
    EXPECT_EQ(unit2->shows, 1);
    // After unit 2 the turn goes back to unit 1, so the next break would ask for unit 1 again.
    EXPECT_EQ(facade().nextAdmobAdNum, 1);
}

TEST_F(AdsFixture, ABreakNotFromTheTimerWithoutTheCountdownAsksAtOnce) {
    Build();
    // Without the countdown panel nothing delays the request, so a single short run is enough
    // below where other breaks need 2 s.
    facade().showInterstitialAdBreakPanel = false;
    controller().LoadInterstitial();
    Fill(services.mediation);
    Run(11);
    facade().ShowInterstitialAd(false);
    Run(0.05);
    EXPECT_EQ(services.mediation.interstitial()->shows, 1);
    EXPECT_TRUE(facade().interstitialAdCalled);
}

namespace {

// Seconds between a failed load and the next one, for `failures` failures in a row.
template <class Fail, class Loads>
std::vector<double> Backoffs(AdsFixture& f, int failures, Fail fail, Loads loads) {
    // Works on any network: fail answers the current load with a failure and loads tells how many
    // have been requested so far. A retry is recognised by that number going up.
    std::vector<double> gaps;
    for (int i = 0; i < failures; ++i) {
        // Has to be read before the failure, or a retry sent at once would be missed.
        const size_t before = loads();
        fail();
        const double at = f.world->time().time;
        // The limit of 600 s is well above the longest wait expected here, 256 s. A retry that
        // never comes shows up as a gap of 600 instead of hanging the test.
        f.driver->RunUntil([&] { return loads() > before; }, 600);
        // Rounding to whole seconds removes the part of a frame by which the clock passes the due
        // time.
        gaps.push_back(std::round(f.world->time().time - at));
    }
    return gaps;
}

}  // namespace

TEST_F(AdsFixture, FailedMediationLoadsBackOffUpTo64Seconds) {
    Build();
    controller().LoadInterstitial();
    auto gaps = Backoffs(
        *this, 7,
        [&] {
            // Each retry makes a new object, so the current one is looked up at every failure and
            // not kept from the first.
            services.mediation.interstitial()->loadFailed.Raise({1, "No fill"});
        },
        [&] { return services.mediation.interstitials.size(); });
    // The wait doubles with each failure in a row and stops at 64 s, the sixth step, so the
    // seventh is 64 again and not 128.
    EXPECT_EQ(gaps, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
}

TEST_F(AdsFixture, SecondNetworkUnitsBackOffTo64And256Seconds) {
    Build();
    admob().LoadAdmobInterstitialAd();
    auto loads = [&] { return services.direct.interstitialUnits.size(); };
    auto gaps1 = Backoffs(
        *this, 7, [&] { services.direct.FillInterstitial(false); }, loads);
    EXPECT_EQ(gaps1, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    // Unit 1 goes on retrying; answered, it stops.
    services.direct.FillInterstitial(true);
    // Both units add to the same list of requests. If unit 1 were still retrying, its loads would
    // be taken for those of unit 2 and the gaps would come out wrong.
    admob().LoadAdmobInterstitialAd_2nd();
    auto gaps2 = Backoffs(
        *this, 9, [&] { services.direct.FillInterstitial(false); }, loads);
    // Unit 2 starts at 2 s as well, whatever unit 1 went through, but goes on doubling to 256 s,
    // the eighth step.
    EXPECT_EQ(gaps2, (std::vector<double>{2, 4, 8, 16, 32, 64, 128, 256, 256}));
}

TEST_F(AdsFixture, ALowMemoryDeviceLoadsNoSecondNetworkInterstitials) {
    // Set before Build(), so the ad object sees the small memory from its first moment.
    device.memoryMB = 2048;
    Build();
    admob().LoadAdmobInterstitialAd();
    EXPECT_TRUE(services.direct.interstitialUnits.empty());
    EXPECT_FALSE(admob().isIntersitialAvaiable());
}

// The first failure makes a retry due after 2 s. The second call creates object 2, which is filled
// before then. When the 3 s have passed the retry has come due, and it must find the loaded ad and
// do nothing: a third object would mean that a good ad was thrown away.
TEST_F(AdsFixture, AReloadDueAfterAFailureLeavesAnAdLoadedMeanwhileAlone) {
    Build();
    controller().LoadInterstitial();
    services.mediation.interstitial()->loadFailed.Raise({1, "No fill"});
    controller().LoadInterstitial();  // asked for again before the retry is due
    Fill(services.mediation);
    Run(3);
    EXPECT_EQ(services.mediation.interstitials.size(), 2u);
    EXPECT_TRUE(controller().IsInterstitialReady());
}

// --- one full-screen ad at a time

namespace {

// The way in which the second request arrives. The test switches on it because each way needs its
// own call.
struct SecondRequest {
    const char* name;
    enum { Break, LoadingScreen, RewardedHelp } ask;
};

}  // namespace

class WhileAnInterstitialIsUp : public AdsFixture,
                                public ::testing::WithParamInterface<SecondRequest> {};

// Whatever is asked for while the ad is up, it must stay the same object with one show, and its
// close must still do its usual work: restart the delay and load the next ad.
TEST_P(WhileAnInterstitialIsUp, ASecondRequestLeavesItOnScreenUntilItCloses) {
    Build();
    controller().LoadInterstitial();
    Fill(services.mediation);
    Run(11);
    facade().Interstitial();
    scripted::Interstitial* shown = services.mediation.interstitial();
    ASSERT_EQ(shown->shows, 1);
    // Every load creates an object, so an unchanged number later proves that nothing was reloaded
    // behind the ad on screen.
    const size_t objects = services.mediation.interstitials.size();

    switch (GetParam().ask) {
        case SecondRequest::Break:
            facade().Interstitial();
            break;
        case SecondRequest::LoadingScreen:
            facade().ShowInterstitialAd(false);
            break;
        case SecondRequest::RewardedHelp:
            // A failed video may be replaced by an interstitial whose close pays the help. The one
            // on screen was not shown for this request, so its close must not pay.
            AskForHelp();
            services.mediation.ShowFailed();  // the network finds the screen taken
            break;
    }
    Run(3);
    EXPECT_EQ(services.mediation.interstitials.size(), objects)
        << "the ad on screen was replaced by a new load";
    EXPECT_EQ(shown->shows, 1);

    const double closedAt = world->time().unscaledTime;
    shown->closed.Raise({});
    // The delay counts from the close and not from the show, so a long ad does not use up the
    // pause after it.
    EXPECT_GE(controller().currentTime_Interstitial, closedAt) << "the ad delay starts again";
    Run(1.5);
    EXPECT_EQ(services.mediation.interstitials.size(), objects + 1) << "reloaded after its close";
    EXPECT_EQ(given, 0) << "its close pays no help that was asked for meanwhile";
}

INSTANTIATE_TEST_SUITE_P(Requests, WhileAnInterstitialIsUp,
                         ::testing::Values(SecondRequest{"AnotherBreak", SecondRequest::Break},
                                           SecondRequest{"TheLoadingScreen",
                                                         SecondRequest::LoadingScreen},
                                           SecondRequest{"ARewardedHelpTheNetworkCannotShow",
                                                         SecondRequest::RewardedHelp}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same rule for the second network, where a reload destroys the old ad object, so one at the
// wrong moment would take the ad off the screen.
TEST_F(AdsFixture, ASecondNetworkInterstitialOnScreenIsNeitherShownAgainNorReloaded) {
    Build();
    admob().LoadAdmobInterstitialAd();
    scripted::FullScreen* unit1 = services.direct.FillInterstitial(true);
    ASSERT_TRUE(unit1);
    Run(11);
    facade().Interstitial_Admob();
    ASSERT_EQ(unit1->shows, 1);
    const size_t loads = services.direct.interstitialUnits.size();
    facade().Interstitial_Admob();
    // The ad is still held while it is on screen but must not be offered as available, or a caller
    // would try to show it twice.
    EXPECT_FALSE(facade().IsInterstitialAdAvailable_Admob());
    // Longer than the 2.5 s in which the reload after a close arrives below, so a reload wrongly
    // set off by the second request would be seen.
    Run(3);
    EXPECT_EQ(unit1->shows, 1);
    EXPECT_FALSE(unit1->destroyed) << "a reload would have taken the ad on screen down";
    EXPECT_EQ(services.direct.interstitialUnits.size(), loads);
    unit1->fullScreenContentClosed.Raise();
    Run(2.5);
    EXPECT_EQ(services.direct.interstitialUnits.size(), loads + 1) << "reloaded after its close";
}
