// The splash and the loading screen: how long each holds the player, what they ask of the
// advertising and the device, and where the saved hand-over sends the player.
#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "gameplay/Data.h"
#include "menus/FullScreenMovie.h"
#include "menus/GameSplash.h"
#include "menus/InAppLoadingMenu.h"
#include "menus/LoadSceneManager.h"
#include "menus/LoadingScene.h"
#include "menus/MySplashScene.h"
#include "menus/SplashScene.h"
#include "tests/LogCapture.h"
#include "tests/menus/MenuFixture.h"

namespace {

// Runs the scenes that lead into the menu or the level on simulated time and checks which scene is
// active just before and just after each hold ends. A test saves the keys the screen reads,
// Restart registers a recipe for the one scene under test, and Load starts it. Scenes without a
// recipe build nothing, so the chain comes to rest at the next one. AddAds belongs between Restart
// and Load: Restart replaces the world the facade lives in, and Load already runs the first frame.
class SceneChainTest : public MenuFixture {
  protected:
    // The switch is saved before the world is built, so the splash finds it when it starts.
    void SplashWith(bool adsOn) {
        store->SetInt("ADS_KEY", adsOn ? 1 : 0);
        Restart({{"SplashScene", [](engine::World& w) {
                      w.CreateObject("Splash").AddComponent<menus::SplashScene>();
                  }}});
        Load("SplashScene");
    }
    // Stops short of Load so that a test can still add the ad facade. The time scale is set after
    // Restart because it belongs to the world that Restart replaces.
    void LoadingWith(int toGameplay, float timeScale) {
        store->SetInt("ToGameplay", toGameplay);
        Restart({{"NewLoadingScene", [](engine::World& w) {
                      w.CreateObject("Loading").AddComponent<menus::LoadingScene>();
                  }}});
        world->time().timeScale = timeScale;
    }
};

TEST_F(SceneChainTest, SplashHoldsFourSecondsWithoutAdsAndTwelveWith) {
    struct Case {
        bool adsOn;
        double seconds;
    };
    for (const Case c : {Case{false, 4}, Case{true, 12}}) {
        SCOPED_TRACE(c.adsOn ? "ads on" : "ads off");
        SplashWith(c.adsOn);
        // The checks sit a tenth of a second on either side of the limit, not on it: 3.9 and 4.1
        // seconds without ads, 11.9 and 12.1 with them. The frame that Load has already run fits
        // in that margin.
        Run(c.seconds - 0.1);
        EXPECT_EQ(Scene(), "SplashScene");
        Run(0.2);
        EXPECT_EQ(Scene(), "MainMenu");
    }
}

TEST_F(SceneChainTest, SplashGivesTheFirstAppOpenAdItsChanceBeforeTheMenu) {
    store->SetInt("ADS_KEY", 1);
    // SplashWith is no use here, since it loads at once and leaves no moment to add the facade.
    Restart({{"SplashScene", [](engine::World& w) {
                  w.CreateObject("Splash").AddComponent<menus::SplashScene>();
              }}});
    auto& ads = AddAds();
    Load("SplashScene");
    // The request falls between 7.9 and 8.1 seconds, about four seconds before the splash with ads
    // ends.
    Run(7.9);
    EXPECT_EQ(ads.appOpenRequests, 0);
    Run(0.2);
    EXPECT_EQ(ads.appOpenRequests, 1);
}

TEST_F(SceneChainTest, SplashAsksForNotificationsOnlyWhenNotAllowedAndARefusalChangesNothing) {
    device.permission = engine::PermissionState::Granted;
    SplashWith(false);
    EXPECT_EQ(device.permissionRequests, 0);

    device.permission = engine::PermissionState::NotDetermined;
    device.permissionAnswer = engine::PermissionState::Denied;
    SplashWith(false);
    // The device belongs to the fixture and lives through Restart, so its counter runs on from the
    // 0 checked above.
    EXPECT_EQ(device.permissionRequests, 1);
    Run(4.1);
    EXPECT_EQ(Scene(), "MainMenu") << "a refused permission does not hold the splash";
}

TEST_F(SceneChainTest, MySplashWithoutASceneNameStaysAndWithOneMovesOn) {
    for (const std::string name : {"", "MainMenu"}) {
        SCOPED_TRACE("sceneName '" + name + "'");
        store->SetInt("ADS_KEY", 0);
        // The name is captured by value because the recipe is stored in the world and run later,
        // by Load.
        Restart({{"SplashScene", [name](engine::World& w) {
                      w.CreateObject("Splash").AddComponent<menus::MySplashScene>().sceneName =
                          name;
                  }}});
        Load("SplashScene");
        // Far longer than the twelve seconds of the longest hold, so an empty name is shown to
        // stay put and not merely to be slow.
        Run(30);
        EXPECT_EQ(Scene(), name.empty() ? "SplashScene" : name);
    }
}

TEST_F(SceneChainTest, LoadingScreenGoesWhereTheHandOverSaysAfterTwelveSeconds) {
    struct Case {
        int toGameplay;
        const char* then;
        int interstitials;
    };
    // The 7 stands for a saved value that is neither 0 nor 1. The screen then treats the way as
    // one that shows an interstitial, logs a warning, and after its wait opens its own scene
    // again.
    for (const Case c :
         {Case{1, "GamePlay", 0}, Case{0, "MainMenu", 1}, Case{7, "NewLoadingScene", 1}}) {
        SCOPED_TRACE("ToGameplay " + std::to_string(c.toGameplay));
        LoadingWith(c.toGameplay, 1);
        auto& ads = AddAds();
        LogCapture warnings;
        Load("NewLoadingScene");
        // Read right after the first frame, so the request is tied to the screen's start and not
        // to the end of its wait.
        EXPECT_EQ(ads.interstitialRequests, c.interstitials) << "on the way to the menu at once";
        EXPECT_EQ(ads.showNativeCalls, 1);
        Run(11.9);
        EXPECT_EQ(Scene(), "NewLoadingScene");
        Run(0.2);
        EXPECT_EQ(Scene(), c.then);
        // Compares two truths: the warning has to appear for 7 and has to be absent for 0 and 1.
        EXPECT_EQ(warnings.Has("neither the level (1) nor the menu (0)"), c.toGameplay == 7);
    }
}

TEST_F(SceneChainTest, LoadingScreenEnteredFromAPausedLevelStillWaitsTwelveSeconds) {
    // A level left while paused hands over a time scale of 0. The screen puts it back to 1 as it
    // starts; a wait counted in scaled time would otherwise never end.
    LoadingWith(1, 0);
    Load("NewLoadingScene");
    EXPECT_EQ(world->time().timeScale, 1);
    Run(11.9);
    EXPECT_EQ(Scene(), "NewLoadingScene");
    Run(0.2);
    EXPECT_EQ(Scene(), "GamePlay");
}

TEST_F(SceneChainTest, ASceneLoaderOpensItsSceneAfterItsDelay) {
    Restart({{"SplashScene", [](engine::World& w) {
                  auto& l = w.CreateObject("Loader").AddComponent<menus::LoadSceneManager>();
                  // Only the delay is set; MainMenu, where the loader ends up, is its default
                  // scene.
                  l.delay = 2;
              }}});
    Load("SplashScene");
    Run(1.9);
    EXPECT_EQ(Scene(), "SplashScene");
    Run(0.2);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(SceneChainTest, TheIntroMoviePlaysItsLengthOrUntilATouch) {
    // The entry gives the length in seconds and must exist before the scene asks for the movie.
    // The library is reached through a static call, not through the world, so Restart does not
    // clear the entry.
    menus::FullScreenMovie::Library()["test_intro"] = 3;
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touched" : "watched");
        Restart({{"SplashScene", [](engine::World& w) {
                      w.CreateObject("Splash").AddComponent<menus::GameSplash>().videoName =
                          "test_intro";
                  }}});
        Load("SplashScene");
        // An ASSERT, because the touch branch goes on to use the card's pointer.
        ASSERT_NE(world->Find("MovieCard"), nullptr);
        if (touch) {
            ASSERT_TRUE(world->Find("MovieCard")->GetComponent<engine::Button>()->Press());
            // Only a tenth of a second after the press, so it is the touch and not the
            // three-second length that ends the movie.
            Run(0.1);
        } else {
            Run(2.9);
            EXPECT_EQ(Scene(), "SplashScene");
            Run(0.2);
        }
        EXPECT_EQ(Scene(), "MainMenu");
    }
}

TEST_F(SceneChainTest, AMovieThatIsNotThereGoesStraightOnWithAWarning) {
    Restart({{"SplashScene", [](engine::World& w) {
                  w.CreateObject("Splash").AddComponent<menus::GameSplash>().videoName = "nope";
              }}});
    LogCapture warnings;
    Load("SplashScene");
    Run(0.1);
    EXPECT_TRUE(warnings.Has("there is no movie 'nope'"));
    EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace

namespace {

TEST_F(SceneChainTest, AnInAppLoadingOverlayTakesItsWholeTreeAway) {
    Restart({{"MainMenu", [](engine::World& w) {
                  auto& overlay = w.CreateObject("Overlay");
                  auto& card = w.CreateObject("Card", &overlay);
                  w.CreateObject("Close", &card).AddComponent<menus::InAppLoadingMenu>();
                  w.CreateObject("Menu");
              }}});
    Load("MainMenu");
    // The call is made on the innermost object, two levels below the root, and the removal has to
    // reach up to Overlay and take Card along.
    world->Find("Overlay/Card/Close")->GetComponent<menus::InAppLoadingMenu>()->destroyMe();
    driver->RunFrames(1);
    // This lookup finds inactive objects too, so an overlay that was merely hidden would fail
    // here.
    EXPECT_EQ(world->FindIncludingInactive("Overlay"), nullptr);
    EXPECT_NE(world->Find("Menu"), nullptr) << "only the overlay goes";
}

}  // namespace
