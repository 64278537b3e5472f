// The sandbox mediation network as the ad controller meets it: loads that fill or fail with
// the network's messages, full-screen ads that pause the game and give it back on every path,
// the rewarded video and the order of its events, banners on screen, impression revenue.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "sdk/MediationSdk.h"
#include "sdk/sandbox/SandboxMediation.h"
#include "tests/sdk/SandboxFixture.h"

namespace {

// Drives the mediation network in the world's own time and checks what its listeners hear, what
// stands on screen, and whether the game's time scale and pause flag come back. A test starts the
// SDK, sets a chance to 0 or 1 where an outcome has to be certain, loads, lets time run, shows,
// and then presses the close button as a player would. Interstitials and banners are objects that
// report through bound callbacks, while the rewarded video belongs to the SDK and reports through
// its listeners. Settings are changed in the one installed ServiceSettings, so a test changes them
// before the load or show that should feel them.
constexpr const char* kUnit = "k3x9q2m7p4w8z1c5";

class SandboxMediationTest : public SandboxFixture {
  protected:
    // Asks the sandbox anew on each call, because Restart replaces the world and the sandbox
    // pointer with it. The method can share its name with the namespace: before :: the compiler
    // looks only for namespaces and types, so sdk::MediationSdk still resolves.
    sdk::MediationSdk& sdk() { return sandbox->mediation(); }

    // Sets the pause behaviour before Init and returns once the SDK reports itself initialised, so
    // loads made afterwards do not wait for startup. With preloadRewarded the rewarded video is
    // asked for as well, and its first load needs no further call. It returns void because
    // ASSERT_TRUE needs that.
    void Start(bool preloadRewarded = true) {
        sdk().SetPauseGame(true);
        if (preloadRewarded)
            sdk().Init("184203517", {sdk::MediationAdFormat::RewardedVideo});
        else
            sdk().Init("184203517");
        ASSERT_TRUE(RunUntil([&] { return sdk().initialized(); }, 5));
    }

    // What an interstitial reports, in order.
    struct Heard {
        // Grows in the order the callbacks fire, so comparing the whole list checks order, missing
        // events and repeated ones at once.
        std::vector<std::string> events;
        // Holds the latest message only: the text of a failed show replaces that of the failed
        // load before it.
        std::string error;
    };
    // Binds the callbacks to the caller's Heard by reference, so that object must outlive the ad.
    // The tests declare Heard first, and locals are destroyed in reverse order, so the ad goes
    // before the record it writes to.
    std::unique_ptr<sdk::MediationInterstitial> Interstitial(Heard& heard) {
        auto ad = sdk().CreateInterstitial(kUnit);
        ad->loaded.Bind([&](const sdk::MediationAdInfo&) { heard.events.push_back("loaded"); });
        ad->loadFailed.Bind([&](const sdk::MediationError& e) {
            heard.events.push_back("loadFailed");
            heard.error = e.message;
        });
        ad->displayed.Bind(
            [&](const sdk::MediationAdInfo&) { heard.events.push_back("displayed"); });
        // Unlike loadFailed, this one also carries the ad's info; only the message is kept, in the
        // same field as a load error.
        ad->displayFailed.Bind([&](const sdk::MediationError& e, const sdk::MediationAdInfo&) {
            heard.events.push_back("displayFailed");
            heard.error = e.message;
        });
        ad->closed.Bind([&](const sdk::MediationAdInfo&) { heard.events.push_back("closed"); });
        return ad;
    }
};

// One set of network conditions and what a listener should have heard at the end. The conditions
// are texts because they go to Set as a script would write them.
struct InterstitialCase {
    const char* name;
    const char* fill;
    const char* showFail;
    const char* reachable;
    std::vector<std::string> events;  // after a load, a show and a close once it may
    // The message left at the end. In noFill the load fails first and the show after it, so the
    // show's text is the one compared.
    const char* error;
};

class InterstitialOutcomes : public SandboxMediationTest,
                             public ::testing::WithParamInterface<InterstitialCase> {};

// Runs the same script whatever the settings: load, wait, show, and close only if an ad came up.
// Show is called even after a failed load, which is how the displayFailed of the noFill and
// offline cases arises.
TEST_P(InterstitialOutcomes, LoadShowAndCloseReportWhatTheNetworkDid) {
    const auto& c = GetParam();
    Start();
    Set("mediation.interstitial.fill", c.fill);
    Set("mediation.interstitial.showFail", c.showFail);
    Set("reachable", c.reachable);
    Heard heard;
    auto ad = Interstitial(heard);
    ad->Load();
    Run(2.5);  // loads take 0.5 to 2 s
    ad->Show();
    Run(0.1);
    // Taken once, shortly after the show, so that the later press depends on whether an ad came up
    // and not on what is there 5 s later.
    const bool up = overlay() != nullptr;
    // Together with the 0.1 s before it the ad has now been up 5.1 s, just past its 5 s, so the
    // close button exists.
    Run(5);
    if (up) {
        EXPECT_TRUE(PressClose());
    }
    // Gives the closed event time to arrive before the lists are compared.
    Run(0.1);
    EXPECT_EQ(heard.events, c.events);
    EXPECT_EQ(heard.error, c.error);
    EXPECT_EQ(overlay(), nullptr);
    // Holds for an ad that paused the game and was closed, and for a show that failed and should
    // never have paused it.
    EXPECT_EQ(world->time().timeScale, 1);
}

// Chances of 0 and 1 leave nothing to the random stream, so each case has one outcome. The offline
// case keeps fill at 1 to show that a missing connection alone makes the load fail.
INSTANTIATE_TEST_SUITE_P(Sandbox, InterstitialOutcomes,
                         ::testing::Values(
                             InterstitialCase{
                                 "fills", "1", "0", "true", {"loaded", "displayed", "closed"}, ""},
                             InterstitialCase{"noFill",
                                              "0",
                                              "0",
                                              "true",
                                              {"loadFailed", "displayFailed"},
                                              "Show called while no ad is ready"},
                             InterstitialCase{"showFails",
                                              "1",
                                              "1",
                                              "true",
                                              {"loaded", "displayFailed"},
                                              "Show failed: the ad could not be displayed"},
                             InterstitialCase{"offline",
                                              "1",
                                              "0",
                                              "false",
                                              {"loadFailed", "displayFailed"},
                                              "Show called while no ad is ready"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fill is 0 in both rounds and only reachability changes, so the second round shows that a missing
// connection is reported in preference to an empty fill. The same text must reach both the
// callback and the trace.
TEST_F(SandboxMediationTest, ALoadThatFailsSaysWhyAsTheNetworkWould) {
    Start();
    for (auto [reachable, message] :
         {std::pair{"true", "No fill"}, std::pair{"false", "No internet connection"}}) {
        Set("mediation.interstitial.fill", "0");
        Set("reachable", reachable);
        Heard heard;
        auto ad = Interstitial(heard);
        ad->Load();
        Run(2.5);
        EXPECT_EQ(heard.events, std::vector<std::string>{"loadFailed"});
        EXPECT_EQ(heard.error, message);
        // The trace still holds the first round's failure in the second round; LastTraced searches
        // from the end and so finds the newest.
        EXPECT_EQ(LastTraced("ad_load_failed")->value("error", ""), message);
    }
}

// Tells two early loads apart: with no Init at all the load fails with its own message, while one
// made right after Init, before startup is done, is held and then filled.
TEST_F(SandboxMediationTest, ALoadBeforeTheNetworkStartsWaitsForItAndOneBeforeAnyStartFails) {
    Heard early;
    auto before = Interstitial(early);
    before->Load();
    // Far shorter than startup and a load may take, yet enough for this failure, which waits for
    // nothing.
    Run(0.5);
    EXPECT_EQ(early.events, std::vector<std::string>{"loadFailed"});
    EXPECT_EQ(early.error, "Load called before the SDK was initialised");

    // Called directly instead of through Start, which would wait until the SDK is initialised and
    // leave no early moment to load in.
    sdk().Init("184203517");
    Heard waiting;
    auto during = Interstitial(waiting);
    during->Load();
    EXPECT_TRUE(RunUntil([&] { return !waiting.events.empty(); }, 5));
    EXPECT_EQ(waiting.events, std::vector<std::string>{"loaded"});
}

// Follows one interstitial from show to close and checks the pause at each step. The overlay and
// the pause are there as soon as Show returns, and the time scale is back as soon as the close is
// pressed; only the events are given a moment to arrive.
TEST_F(SandboxMediationTest, AnInterstitialPausesTheGameUntilClosedAndMayOnlyBeClosedAtTheEnd) {
    Start();
    world->time().timeScale = 0.5f;  // the game's own slow motion comes back too
    bool paused = false;
    // Puts the pause flag in a known state, so that finding it set after Show can only be the ad's
    // doing.
    engine::DeviceServices::Current().NotifyApplicationPause(false);
    Heard heard;
    auto ad = Interstitial(heard);
    ad->Load();
    ASSERT_TRUE(RunUntil([&] { return ad->IsReady(); }, 3));
    ad->Show();
    ASSERT_NE(overlay(), nullptr);
    paused = engine::DeviceServices::Current().applicationPaused();
    EXPECT_TRUE(paused);
    EXPECT_EQ(world->time().timeScale, 0);
    nlohmann::json fields;
    overlay()->InspectFields(fields);  // what `inspect AdOverlay` shows
    EXPECT_EQ(fields["network"], "mediation");
    EXPECT_EQ(fields["unit"], kUnit);
    EXPECT_EQ(fields["kind"], "interstitial");
    EXPECT_EQ(fields["ran"], false);
    EXPECT_EQ(closeButton(), nullptr);  // an interstitial runs its 5 s first
    Run(4.5);                           // real time runs on while the game stands still
    EXPECT_EQ(closeButton(), nullptr);
    // 4.5 + 0.6 = 5.1 s, just past the ad's 5 s. The checks on either side pin the button's
    // appearance between those two moments.
    Run(0.6);
    ASSERT_NE(closeButton(), nullptr);
    EXPECT_TRUE(PressClose());
    // The scale from before the ad, not a fixed 1, has to return; a restore to 1 would end the
    // game's slow motion.
    EXPECT_EQ(world->time().timeScale, 0.5f);
    EXPECT_FALSE(engine::DeviceServices::Current().applicationPaused());
    Run(0.1);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "displayed", "closed"}));
}

TEST_F(SandboxMediationTest, WithoutThePauseSettingTheGameRunsUnderTheAd) {
    Start();
    // Changes the setting after Init but before the show, so it has to take effect without
    // starting the SDK again.
    sdk().SetPauseGame(false);
    Heard heard;
    auto ad = Interstitial(heard);
    ad->Load();
    ASSERT_TRUE(RunUntil([&] { return ad->IsReady(); }, 3));
    ad->Show();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_FALSE(engine::DeviceServices::Current().applicationPaused());
}

// Takes three ways around a normal close, one after the other in the same world. Each block has to
// leave the game running, or the next one would begin with a pause that is not its own.
TEST_F(SandboxMediationTest, TheGameComesBackWhenTheAdGoesAnyOtherWay) {
    Start();
    // The overlay is taken down by something else (a script, a scene of its own): the game
    // is given back next frame and the ad reports its close.
    {
        Heard heard;
        auto ad = Interstitial(heard);
        ad->Load();
        ASSERT_TRUE(RunUntil([&] { return ad->IsReady(); }, 3));
        ad->Show();
        ASSERT_NE(overlay(), nullptr);
        // Destroys the object under the ad without telling the ad; the short run after it gives
        // the network a frame to notice.
        world->Destroy(overlay()->gameObject());
        Run(0.1);
        EXPECT_EQ(world->time().timeScale, 1);
        EXPECT_FALSE(engine::DeviceServices::Current().applicationPaused());
        EXPECT_EQ(heard.events.back(), "closed");
    }
    // The ad object goes away while on screen: the overlay goes with it, nothing more is told.
    {
        Heard heard;
        auto ad = Interstitial(heard);
        ad->Load();
        ASSERT_TRUE(RunUntil([&] { return ad->IsReady(); }, 3));
        ad->Show();
        ASSERT_NE(overlay(), nullptr);
        // Destroys the interstitial itself while its overlay is up, so the overlay must not
        // outlive its owner or keep the game paused.
        ad.reset();
        Run(0.1);
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_EQ(world->time().timeScale, 1);
        EXPECT_FALSE(engine::DeviceServices::Current().applicationPaused());
    }
    // A second full-screen ad while one is up fails and leaves the first one's pause alone.
    {
        Heard first, second;
        auto a = Interstitial(first);
        auto b = Interstitial(second);
        a->Load();
        b->Load();
        // Both ads must be ready first; otherwise the second show would fail for want of an ad and
        // not because one is already showing.
        ASSERT_TRUE(RunUntil([&] { return a->IsReady() && b->IsReady(); }, 3));
        a->Show();
        b->Show();
        Run(0.1);
        EXPECT_EQ(second.error, "An ad is already showing");
        // Still 0: the failed second show must not undo the pause the first ad holds. It returns
        // to 1 only when that first ad is closed.
        EXPECT_EQ(world->time().timeScale, 0);
        Run(5);
        EXPECT_TRUE(PressClose());
        EXPECT_EQ(world->time().timeScale, 1);
    }
}

// One viewer and one network behaviour: whether a reward is granted, whether the close is reported
// before it, and how long the viewer stays.
struct RewardedCase {
    const char* name;
    const char* earn;
    const char* closedBeforeReward;
    // 15.1 is just past the ad's length and 10 is short of it. 0 has a second meaning: the test
    // then sets the ad's own length to 0 too.
    double closeAfter;  // seconds the viewer stays (the ad runs 15)
    std::vector<std::string> events;
};

class RewardedOutcomes : public SandboxMediationTest,
                         public ::testing::WithParamInterface<RewardedCase> {};

// Waits for the preloaded video, shows it, closes it after the viewer's time and compares the
// order of opened, rewarded and closed. The close button is there from the start, so it is the
// time watched and not the button that decides about the reward.
TEST_P(RewardedOutcomes, TheRewardComesOnlyToAViewerWhoStayedAndInTheNetworksOrder) {
    const auto& c = GetParam();
    Start();
    Set("mediation.rewarded.earn", c.earn);
    Set("mediation.rewarded.closedBeforeReward", c.closedBeforeReward);
    if (c.closeAfter == 0) Set("mediation.rewarded.adSeconds", "0");
    // Declared before the listeners that write to it, so it is destroyed after their handles.
    std::vector<std::string> events;
    auto l1 =
        sdk().rewarded.Listen([&](const sdk::RewardedPlacement&, const sdk::MediationAdInfo&) {
            events.push_back("rewarded");
        });
    auto l2 = sdk().rewardedClosed.Listen(
        [&](const sdk::MediationAdInfo&) { events.push_back("closed"); });
    auto l3 = sdk().rewardedOpened.Listen(
        [&](const sdk::MediationAdInfo&) { events.push_back("opened"); });
    ASSERT_TRUE(RunUntil([&] { return sdk().IsRewardedVideoAvailable(); }, 3));
    sdk().ShowRewardedVideo("Revive");
    // Showing uses the loaded video up at once, before it is closed.
    EXPECT_FALSE(sdk().IsRewardedVideoAvailable());
    ASSERT_NE(closeButton(), nullptr);  // a rewarded ad may be skipped at once
    Run(c.closeAfter);
    EXPECT_TRUE(PressClose());
    // Leaves time for the event that comes after the press: the closed one, or the reward when
    // closedBeforeReward is 1.
    Run(0.5);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(world->time().timeScale, 1);
    // The network loads the next one by itself.
    EXPECT_TRUE(RunUntil([&] { return sdk().IsRewardedVideoAvailable(); }, 3));
}

// The pairs with closedBeforeReward at 0 and 1 show that it swaps the order for a viewer who
// stayed and changes nothing for one who left at 10 s, who gets no reward either way.
INSTANTIATE_TEST_SUITE_P(
    Sandbox, RewardedOutcomes,
    ::testing::Values(RewardedCase{"watched", "1", "0", 15.1, {"opened", "rewarded", "closed"}},
                      RewardedCase{"closedFirst", "1", "1", 15.1, {"opened", "closed", "rewarded"}},
                      RewardedCase{"skipped", "1", "0", 10, {"opened", "closed"}},
                      RewardedCase{"skippedClosedFirst", "1", "1", 10, {"opened", "closed"}},
                      RewardedCase{"notGranted", "0", "0", 15.1, {"opened", "closed"}},
                      // An ad of no length has run as soon as it is up, and may be closed at once.
                      RewardedCase{"noLength", "1", "0", 0, {"opened", "rewarded", "closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without the format in Init no video is loaded, so a show fails as not ready. A second Init that
// names the format starts the load, and a forced show failure then has to leave neither an overlay
// nor a pause.
TEST_F(SandboxMediationTest, TheRewardedVideoIsPreloadedOnlyWhenAskedAndShowFailsLeaveNoPause) {
    Start(false);
    Run(3);
    EXPECT_FALSE(sdk().IsRewardedVideoAvailable());
    std::string failed;
    auto l = sdk().rewardedShowFailed.Listen(
        [&](const sdk::MediationError& e, const sdk::MediationAdInfo&) { failed = e.message; });
    sdk().ShowRewardedVideo();
    Run(0.1);
    EXPECT_EQ(failed, "Show called while no ad is ready");

    sdk().Init("184203517", {sdk::MediationAdFormat::RewardedVideo});
    ASSERT_TRUE(RunUntil([&] { return sdk().IsRewardedVideoAvailable(); }, 3));
    Set("mediation.rewarded.showFail", "1");
    sdk().ShowRewardedVideo();
    Run(0.1);
    EXPECT_EQ(failed, "Show failed: the ad could not be displayed");
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(world->time().timeScale, 1);
}

// Counts the load attempts in the trace while every one comes back empty. The first at 0 s is
// followed by others at 2, 6, 14 and 30 s; the next is due at 62 s, outside the 40 s run here.
TEST_F(SandboxMediationTest, AnEmptyRewardedVideoIsTriedAgainBackingOffAndOnlyOnceAtATime) {
    // Has to come before Start, whose Init makes the first load.
    Set("mediation.rewarded.fill", "0");
    // With loads that take no time, the gaps between attempts are the waits alone.
    Set("mediation.rewarded.loadSeconds", "[0, 0]");
    Start();
    const auto loadTimes = [&] {
        std::vector<double> t;
        for (const auto& j : trace)
            if (j["event"] == "ad_load" && j["kind"] == "rewarded") t.push_back(j["t"]);
        return t;
    };
    Run(20);
    // At 20 s the network is waiting between its attempts at 14 and 30 s. A load started by this
    // call would make the count 6.
    sdk().Init("184203517", {sdk::MediationAdFormat::RewardedVideo});  // asked again meanwhile
    Run(20);
    const auto t = loadTimes();
    ASSERT_EQ(t.size(), 5u);  // at once, then after 2, 4, 8 and 16 s
    // The wait before attempt i is 2 to the power i: 2 s for i = 1 up to 16 s for i = 4. The
    // tolerance of 0.05 allows for loads that start on a frame.
    for (size_t i = 1; i < t.size(); ++i)
        EXPECT_NEAR(t[i] - t[i - 1], std::pow(2.0, static_cast<double>(i)), 0.05) << i;
    EXPECT_FALSE(sdk().IsRewardedVideoAvailable());
    Set("mediation.rewarded.fill", "1");
    // About 40 s have gone and the next attempt is due at 62 s, so a limit of 33 s, just over the
    // whole 32 s wait, reaches it.
    EXPECT_TRUE(RunUntil([&] { return sdk().IsRewardedVideoAvailable(); }, 33));
    EXPECT_EQ(LastTraced("ad_loaded")->value("unit", ""), "r8d2v6n1b5h9j3f7");
}

// An eCPM is the price of a thousand impressions, so a range of 2 to 4 dollars makes one
// impression worth 0.002 to 0.004.
TEST_F(SandboxMediationTest, AnImpressionEarnsWithinTheEcpmInDollars) {
    Start();
    Set("mediation.interstitial.ecpm", "[2, 4]");
    std::vector<sdk::ImpressionData> impressions;
    auto l = sdk().impressionDataReady.Listen(
        [&](const sdk::ImpressionData& d) { impressions.push_back(d); });
    Heard heard;
    auto ad = Interstitial(heard);
    ad->Load();
    ASSERT_TRUE(RunUntil([&] { return ad->IsReady(); }, 3));
    ad->Show();
    Run(0.1);
    ASSERT_EQ(impressions.size(), 1u);
    ASSERT_TRUE(impressions[0].revenue.has_value());
    EXPECT_GE(*impressions[0].revenue, 0.002);
    EXPECT_LE(*impressions[0].revenue, 0.004);
    EXPECT_EQ(impressions[0].currency, "USD");
    EXPECT_EQ(impressions[0].adUnit, kUnit);
    // Points into the trace vector, so it is good only until another event is recorded; no time
    // runs while it is in use.
    const auto* paid = LastTraced("ad_paid");
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->value("network", ""), "mediation");
    EXPECT_EQ(paid->value("kind", ""), "interstitial");
    EXPECT_EQ(paid->value("currency", ""), "USD");
    EXPECT_DOUBLE_EQ(paid->value("value", 0.0), *impressions[0].revenue);
}

// The safe area starts at 80, 30 and measures 1760 by 1020 on a 1920 by 1080 screen, which leaves
// 80 at each side and 30 above and below. Its centre is 80 + 1760 / 2 = 960, also the screen's
// centre, so the banner's x offset is 0 and only y moves.
TEST_F(SandboxMediationTest, ABannerSitsAtItsPositionClearOfTheNotchWhenAskedAndHides) {
    engine::Screen::Of(*world).Set(1920, 1080, engine::ScreenOrientation::LandscapeLeft,
                                   {80, 30, 1760, 1020});
    Start();
    sdk::MediationBannerConfig config;
    config.position = sdk::BannerPosition::BottomCenter;
    config.displayOnLoad = true;
    config.respectSafeArea = true;
    auto banner = sdk().CreateBanner("b4t7y1u9i3o6a2s8", config);
    int displayed = 0;
    banner->displayed.Bind([&](const sdk::MediationAdInfo&) { ++displayed; });
    banner->Load();
    ASSERT_TRUE(RunUntil([&] { return banner->visible(); }, 3));
    auto* g = world->Find("AdBanner_mediation_banner");
    ASSERT_NE(g, nullptr);
    auto* rt = g->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0, 30));  // above the bottom inset
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(320, 50));
    banner->Hide();
    EXPECT_FALSE(banner->visible());
    banner->Show();
    EXPECT_TRUE(banner->visible());
    // One for the display on load and one for the Show after Hide.
    EXPECT_EQ(displayed, 2);
    // Destroying the banner object has to take its screen object along; the short run lets the
    // removal happen.
    banner.reset();
    Run(0.1);
    EXPECT_EQ(world->Find("AdBanner_mediation_banner"), nullptr);
}

}  // namespace
