// A rewarded help, from the facade's request to the action that runs: every order of events a
// network may send, and the facade's own dialogs when there is no ad or no internet.
#include <functional>

#include "ads/RewardedAdAvailability.h"
#include "engine/ui/Button.h"
#include "tests/ads/AdsFixture.h"

namespace {

using Network = std::function<void(scripted::Mediation&, AdsFixture&)>;

// One order of network events and what must come of it. The first fields set the scene, given and
// failed are the expected results of the request, and interstitialShows tells whether an
// interstitial was shown in place of the video.
struct RewardedCase {
    const char* name;
    bool interstitialReady;  // a mediation interstitial could stand in for the video
    // Gets the fixture as well as the network, so that a script can let time pass between two
    // events.
    Network network;         // what the network sends after the video is shown
    int given, failed;
    int interstitialShows;
};

}  // namespace

class RewardedOutcome : public AdsFixture, public ::testing::WithParamInterface<RewardedCase> {};

// Makes one request, plays the script, and then checks that the request has ended exactly once, as
// given or as failed. The trace must agree with the callbacks, since both tell of the same result.
TEST_P(RewardedOutcome, TheHelpIsGivenOnlyWhenEarnedAndOnlyOnce) {
    const RewardedCase& c = GetParam();
    Build();
    // Only loaded when the case asks for it, because a ready interstitial changes what happens
    // when the video fails to show.
    if (c.interstitialReady) {
        controller().LoadInterstitial();
        services.mediation.interstitial()->ready = true;
        services.mediation.interstitial()->loaded.Raise({});
    }
    AskForHelp();
    ASSERT_EQ(services.mediation.rewardedShows, 1);
    EXPECT_TRUE(facade().rewardedAdCalled);
    c.network(services.mediation, *this);
    // Read now: a closed interstitial is replaced by a new one a second later.
    const int shows = services.mediation.interstitials.empty()
                          ? 0
                          : services.mediation.interstitials.front()->shows;
    EXPECT_EQ(shows, c.interstitialShows);
    // A close without a reward does not fail the request at once, as some networks send the reward
    // after it. The table has one 0.3 s later that still pays and one 2 s later that does not.
    Run(3);  // past any wait for a late reward
    EXPECT_EQ(given, c.given);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(Traced("reward_given"), c.given);
    EXPECT_EQ(Traced("reward_cancelled"), c.failed);
    // The flag must be down after every ending, or the next request would be ignored as a second
    // one.
    EXPECT_FALSE(facade().rewardedAdCalled) << "the request has ended";
    // The reward of an ended request never comes back with a later result.
    services.mediation.Rewarded();
    services.mediation.Closed();
    Run(2);
    EXPECT_EQ(given, c.given);
    EXPECT_EQ(failed, c.failed);
}

// In every row given and failed add up to 1: a request is never left open and never answered
// twice.
INSTANTIATE_TEST_SUITE_P(
    Network, RewardedOutcome,
    ::testing::Values(RewardedCase{"WatchedThenClosed", false,
                                   [](auto& m, auto&) {
                                       m.Rewarded();
                                       m.Closed();
                                   },
                                   1, 0, 0},
                      RewardedCase{"ClosedEarly", false, [](auto& m, auto&) { m.Closed(); }, 0, 1,
                                   0},
                      RewardedCase{"ClosedThenRewardedAtOnce", false,
                                   [](auto& m, AdsFixture& f) {
                                       m.Closed();
                                       // Inside the wait for a late reward, so the help is given
                                       // and the close does not count as a failure.
                                       f.driver->RunFor(0.3);
                                       m.Rewarded();
                                   },
                                   1, 0, 0},
                      RewardedCase{"RewardedLongAfterTheClose", false,
                                   [](auto& m, AdsFixture& f) {
                                       m.Closed();
                                       // Past the wait: the request has already failed, and the
                                       // reward that follows must not turn that into a second
                                       // result.
                                       f.driver->RunFor(2);
                                       m.Rewarded();
                                   },
                                   0, 1, 0},
                      RewardedCase{"ClosedTwice", false,
                                   [](auto& m, auto&) {
                                       m.Rewarded();
                                       m.Closed();
                                       m.Closed();
                                   },
                                   1, 0, 0},
                      RewardedCase{"RewardedTwice", false,
                                   [](auto& m, auto&) {
                                       m.Rewarded();
                                       m.Rewarded();
                                       m.Closed();
                                   },
                                   1, 0, 0},
                      RewardedCase{"ShowFailsAfterTheReward", true,
                                   [](auto& m, auto&) {
                                       // The reward is earned before the failure arrives, so it is
                                       // paid. An interstitial is ready but stays unshown, since
                                       // there is nothing left to stand in for.
                                       m.Rewarded();
                                       m.ShowFailed();
                                   },
                                   1, 0, 0},
                      RewardedCase{"ShowFailsAnInterstitialStandsIn", true,
                                   [](auto& m, auto&) {
                                       m.ShowFailed();
                                       // The failed show has put the interstitial on screen, and
                                       // its close is what ends the request as given. Without this
                                       // event the help would still be waiting.
                                       m.interstitials.front()->closed.Raise({});
                                   },
                                   1, 0, 1},
                      RewardedCase{"ShowFailsWithNothingToStandIn", false,
                                   [](auto& m, auto&) { m.ShowFailed(); }, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, ASecondRequestWhileAnAdIsOutIsIgnoredAndTheFirstKeepsItsReward) {
    Build();
    int second = 0;
    AskForHelp();
    // Comes before any event of the first video. If it replaced the stored callbacks, the reward
    // below would go to the wrong request.
    facade().ShowRewardedAd([&] { ++second; }, nullptr);
    EXPECT_EQ(services.mediation.rewardedShows, 1);
    services.mediation.Rewarded();
    services.mediation.Closed();
    Run(1);
    EXPECT_EQ(given, 1);
    // Checked after the first request has ended: the second was dropped and not kept for later.
    EXPECT_EQ(second, 0);
}

// The callbacks belong to objects of the scene that asked, so they must not run once it has gone.
// Neither result is reported, yet the request still ends, so the next scene can ask again.
TEST_F(AdsFixture, AHelpAskedForByASceneThatHasGoneIsDropped) {
    world->RegisterScene("Level", [](engine::World&) {});
    world->RegisterScene("Menu", [](engine::World&) {});
    world->LoadScene("Level");
    Run(0.05);
    Build();
    AskForHelp();
    world->LoadScene("Menu");
    Run(0.5);
    ASSERT_TRUE(ads::MyAdsFunctions::instance) << "the ad object outlives the scene";
    services.mediation.Rewarded();
    services.mediation.Closed();
    Run(2);
    EXPECT_EQ(given, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(facade().rewardedAdCalled);
}

TEST_F(AdsFixture, ASecondRequestWithinTheRewardedDelayFindsNoAd) {
    Build();
    AskForHelp();
    services.mediation.Rewarded();
    services.mediation.Closed();
    // A video is ready again, so the delay between two rewarded ads is the one reason left for the
    // second request to find none.
    services.mediation.rewardedReady = true;
    Run(0.5);
    AskForHelp();
    EXPECT_EQ(services.mediation.rewardedShows, 1);
    EXPECT_TRUE(world->Find("RewardedAdAvailability")) << "the no-video dialog";
}

namespace {

// One of the two reasons for a dialog, with the object names of that dialog and of its close
// button.
struct DialogCase {
    const char* name;
    bool online;
    bool videoReady;
    const char* dialog;
    const char* closeButton;
};

}  // namespace

class NoVideoDialog : public AdsFixture, public ::testing::WithParamInterface<DialogCase> {};

// The dialog takes the place of the video: the request stays open behind it, and closing it is
// what reports the failure and opens the way for the next request.
TEST_P(NoVideoDialog, ClosingItFailsTheRequestOnceAndLetsTheNextOneThrough) {
    const DialogCase& c = GetParam();
    Build();
    device.network = c.online ? engine::NetworkReachability::ViaLocalAreaNetwork
                              : engine::NetworkReachability::NotReachable;
    // In the NoInternet row a video is ready and the dialog still comes up, so the connection
    // counts before the ad.
    services.mediation.rewardedReady = c.videoReady;
    AskForHelp();
    Run(0.1);
    ASSERT_TRUE(world->Find(c.dialog));
    EXPECT_FALSE(facade().canShowRewarded);
    // A second request while the dialog is up does nothing.
    facade().ShowRewardedAd([this] { given += 100; }, [this] { failed += 100; });
    Run(0.1);
    // Both dialogs carry this component, so one check covers both rows: the request while the
    // dialog was up must not have put a second one on top.
    EXPECT_EQ(world->FindObjectsOfType<ads::RewardedAdAvailability>().size(), 1u);

    auto* close = world->Find(c.closeButton)->GetComponent<engine::Button>();
    ASSERT_TRUE(close->Press());
    // The object may still be there until the frame ends, so a second press can reach the handler.
    // The failure must be counted once all the same.
    close->Press();  // a second tap in the same frame
    Run(0.1);
    EXPECT_EQ(given, 0);
    // Also covers the request made behind the dialog. Had its failure run, 100 would have been
    // added here.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(world->Find(c.dialog));
    EXPECT_TRUE(facade().canShowRewarded);

    // Connection and video are both restored, so in either row the next request can fail only if
    // the dialog still blocks it.
    device.network = engine::NetworkReachability::ViaLocalAreaNetwork;
    services.mediation.rewardedReady = true;
    AskForHelp();
    EXPECT_EQ(services.mediation.rewardedShows, 1);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, NoVideoDialog,
                         ::testing::Values(DialogCase{"NoInternet", false, true,
                                                      "InternetAvailability", "NoInternetCloseBtn"},
                                           DialogCase{"NoVideo", true, false,
                                                      "RewardedAdAvailability", "NoVideoCloseBtn"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, WithoutAVideoAnInterstitialCanPayTheHelpAtOnce) {
    Build();
    // With this switch on, the facade tries an interstitial before it falls back to the no-video
    // dialog.
    facade().showInterstitialIfRewardedNotAvailable = true;
    services.mediation.rewardedReady = false;
    controller().LoadInterstitial();
    services.mediation.interstitial()->ready = true;
    Run(11);  // past the delay between interstitials
    AskForHelp();
    EXPECT_EQ(given, 1) << "granted when the interstitial is asked for, not when it closes";
    EXPECT_EQ(services.mediation.interstitial()->shows, 1);
}

// The dialog goes with its scene and its close button is never pressed, so the block on requests
// has to be lifted in another way. Otherwise no help could be asked for until the game was started
// again.
TEST_F(AdsFixture, ADialogThatWentWithItsSceneNoLongerBlocksRequests) {
    world->RegisterScene("Level", [](engine::World&) {});
    Build();
    services.mediation.rewardedReady = false;
    AskForHelp();
    Run(0.1);
    ASSERT_FALSE(facade().canShowRewarded);
    world->LoadScene("Level");
    Run(0.1);
    services.mediation.rewardedReady = true;
    AskForHelp();
    EXPECT_EQ(services.mediation.rewardedShows, 1);
}

TEST_F(AdsFixture, WithoutTheStandInSwitchesAFailedVideoShowsNoInterstitial) {
    Build();
    controller().CallLpIntersititial = controller().CallLpIntersititialAndAdmobIntersititial =
        false;
    controller().LoadInterstitial();
    // The interstitial is ready on purpose: that it has no shows at the end is then due to the
    // switches and not to a missing ad.
    services.mediation.interstitial()->ready = true;
    AskForHelp();
    services.mediation.ShowFailed();
    Run(2);
    EXPECT_EQ(services.mediation.interstitial()->shows, 0);
    EXPECT_EQ(given, 0);
    EXPECT_EQ(failed, 1) << "the request ends as failed rather than waiting for ever";
    EXPECT_EQ(Traced("reward_cancelled"), 1);
}
