// App-open ads (slots, freshness, the return from another ad), the consent step of the first
// scene, the rating prompt and the saved ad switches.
#include "ads/AdsIds.h"
#include "ads/AppOpenAdLauncher.h"
#include "ads/InappReviewManager.h"
#include "ads/NativeAndroidRateDialogListener.h"
#include "content/AdScreens.h"
#include "content/ConsentScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/ads/AdsFixture.h"

namespace {

// Starts a load at the first tier and fills it at once, so the manager holds an ad when this
// returns. The result is the scripted ad itself, on which tests count shows or set canShow. Tests
// that call Clear() fetch a new pointer afterwards instead of keeping the old one.
scripted::AppOpen* LoadAppOpen(AdsFixture&, scripted::Direct& direct) {
    ads::AppOpenAdManager::Instance().LoadAOA_1st();
    return direct.FillAppOpen(true);
}

}  // namespace

// Each failed answer makes the manager request the next tier by itself. Two failures and a fill
// therefore leave three units in the list from a single call of LoadAOA_1st().
TEST_F(AdsFixture, AppOpenTiersAreTriedInOrderAndStartOverAfterASuccess) {
    Build();
    auto& m = ads::AppOpenAdManager::Instance();
    m.LoadAOA_1st();
    services.direct.FillAppOpen(false);
    services.direct.FillAppOpen(false);
    ASSERT_TRUE(services.direct.FillAppOpen(true));
    EXPECT_EQ(
        services.direct.appOpenUnits,
        (std::vector<std::string>{ads::AdsIds::AppOpenAdTier1(), ads::AdsIds::AppOpenAdTier2(),
                                  ads::AdsIds::AppOpenAdTier3()}));
    EXPECT_TRUE(m.ad);
    // The success at tier 3 sets the index back, so the next load begins with the best tier again
    // rather than where this one ended.
    EXPECT_EQ(m.tierIndex, 1);
    // Three failures in a row end the attempt at tier 1 again, with no retry.
    m.ad.reset();
    // The ad was dropped by hand just before, so this call starts a real load instead of finding
    // one in place.
    m.LoadAOA_1st();
    for (int i = 0; i < 3; ++i) services.direct.FillAppOpen(false);
    // An empty list of waiting loads after the third failure shows that no fourth request went
    // out. Only a new call starts another attempt.
    EXPECT_TRUE(services.direct.appOpenLoads.empty());
    EXPECT_EQ(m.tierIndex, 1);
}

// The three rows cover both reasons to refuse an ad. At 14340 s it is shown, at exactly 14400 s it
// already counts as stale, and at 60 s it is fresh but the network says it can no longer show it.
TEST_F(AdsFixture, AnAppOpenAdIsShownUntilItIsFourHoursOld) {
    Build();
    auto& m = ads::AppOpenAdManager::Instance();
    struct Age {
        double seconds;
        bool networkStillShows;
        bool shown;
    };
    for (const Age& a :
         {Age{4 * 3600 - 60, true, true}, Age{4 * 3600, true, false}, Age{60, false, false}}) {
        m.Clear();
        scripted::AppOpen* ad = LoadAppOpen(*this, services.direct);
        ASSERT_TRUE(ad);
        ad->canShow = a.networkStillShows;
        // The load time is moved back instead of running the clock for four hours. It is measured
        // on unscaled time, so a paused game does not keep an ad fresh.
        m.loadTime = world->time().unscaledTime - a.seconds;
        // Counted after the load that filled the ad, so the one extra unit expected below can only
        // come from the refused show.
        const size_t loads = services.direct.appOpenUnits.size();
        facade().ShowAppOpen_Alternatives(1);
        if (a.shown) {
            EXPECT_EQ(ad->shows, 1) << a.seconds;
        } else {
            EXPECT_FALSE(m.ad) << "a stale ad is thrown away, not shown";
            EXPECT_EQ(services.direct.appOpenUnits.size(), loads + 1) << "and a new one is loaded";
        }
    }
}

// The count passed in decides whether an ad is shown: 1, 2 and 3 each show it once, while 0 and 4
// lie outside the range and show nothing.
TEST_F(AdsFixture, AppOpenSlotCounts) {
    Build();
    for (int count : {0, 1, 2, 3, 4}) {
        // Drops the ad of the previous pass, which may have been shown already, so each count is
        // tried on a newly loaded one.
        ads::AppOpenAdManager::Instance().Clear();
        scripted::AppOpen* ad = LoadAppOpen(*this, services.direct);
        facade().ShowAppOpen_Alternatives(count);
        EXPECT_EQ(ad->shows, count >= 1 && count <= 3 ? 1 : 0) << "count " << count;
    }
}

TEST_F(AdsFixture, TheReturnFromAnInterstitialBringsNoAppOpenAdButTheNextReturnDoes) {
    Build();
    auto& launcher = *ads::AppOpenAdLauncher::instance;
    scripted::AppOpen* ad = LoadAppOpen(*this, services.direct);
    facade().firstAOA = false;
    ads::AdConstants::SetResumeFromAds(true);  // as every full-screen ad sets before it shows
    // This call uses up the mark left by the other ad: it shows nothing and clears
    // resumeFromAds_1st. The ad stays loaded, which is why the second call can show it without a
    // new load. If the mark were not cleared, no later return would bring an ad.
    launcher.ShowAOAAd();
    EXPECT_EQ(ad->shows, 0);
    EXPECT_FALSE(ads::AdConstants::resumeFromAds_1st);
    launcher.ShowAOAAd();
    EXPECT_EQ(ad->shows, 1);
}

TEST_F(AdsFixture, NoAppOpenAdOnReturnWhenTheRemoteCountIsZero) {
    Build();
    scripted::AppOpen* ad = LoadAppOpen(*this, services.direct);
    // Must come before ShowAOAAd(), because the launcher goes by the remote count. An ad is loaded
    // and ready here, so the count of 0 is what keeps it back.
    facade().Load_Remote_Data(R"({"AOA_Count_Resume_AppOpen": 0, "Ad_Timer_MAX": 150})");
    facade().firstAOA = false;
    ads::AppOpenAdLauncher::instance->ShowAOAAd();
    EXPECT_EQ(ad->shows, 0);
    // The JSON carries only Ad_Timer_MAX, which lands in the last of the five intervals. The four
    // whose keys are absent read 0.
    EXPECT_EQ(facade().adTimerMAX, (std::vector<int>{0, 0, 0, 0, 150}));
}

// --- consent

namespace {

// One way through the consent step. The first four fields are what the consent service answers,
// adsStarted is the expected result. A row with formShown false never reads grantedInForm, since
// no form is answered.
struct ConsentCase {
    const char* name;
    bool consentFromEarlierRun;
    std::optional<sdk::FormError> updateError;
    bool formShown;      // the update says a form is required
    bool grantedInForm;  // the player accepts it
    bool adsStarted;     // the mediation network is started
};

}  // namespace

class ConsentStep : public AdsFixture, public ::testing::WithParamInterface<ConsentCase> {};

// Plays the consent service by hand: the step asks for an update, the test answers it, answers the
// form if one is due, and then answers the start-up of the second network. The step must reach the
// next scene in every row, also when the update fails or the player refuses.
TEST_P(ConsentStep, MovesOnOnceAndStartsAdsOnlyWithConsent) {
    const ConsentCase& c = GetParam();
    world->RegisterScene(content::kConsentSceneName, content::BuildConsentScene);
    world->RegisterScene("Next", [](engine::World&) {});
    // Set before the scene loads, because consent kept from an earlier run lets the second network
    // start before the update has been answered.
    services.consent.canRequestAds = c.consentFromEarlierRun;
    world->LoadScene(0);
    Run(0.1);
    ASSERT_EQ(services.consent.updates.size(), 1u);
    if (c.consentFromEarlierRun) {
        EXPECT_EQ(services.direct.inits.size(), 1u) << "starts at once";
    }
    services.consent.Answer(services.consent.updates, c.updateError);
    if (c.formShown) {
        ASSERT_EQ(services.consent.forms.size(), 1u);
        // The new consent state has to be in place before the form is answered, as the step reads
        // it once the answer arrives.
        services.consent.canRequestAds = c.grantedInForm;
        services.consent.Answer(services.consent.forms);
    }
    // Every start-up request of the second network is answered.
    for (auto& init : services.direct.inits)
        if (init.pending()) init.answer(sdk::InitializationStatus{});
    Run(0.1);
    EXPECT_EQ(world->activeSceneName(), "Next");
    EXPECT_EQ(services.mediation.inits, c.adsStarted ? 1 : 0);
    EXPECT_TRUE(services.mediation.consent) << "the mediation network is told consent is given";
    // 30 s goes past the step's own timeout, which the timeout test below places between 19 and 21
    // s. A timer left running after the answer would fire within this time.
    Run(30);
    EXPECT_EQ(world->activeSceneName(), "Next") << "moved on once";
}

// In the first row consent is already there and no form comes up. UpdateFailed has neither form
// nor consent, so ads stay off while the player still moves on.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ConsentStep,
    ::testing::Values(ConsentCase{"NotRequired", true, std::nullopt, false, false, true},
                      ConsentCase{"FormAccepted", false, std::nullopt, true, true, true},
                      ConsentCase{"FormRefused", false, std::nullopt, true, false, false},
                      ConsentCase{"UpdateFailed", false, sdk::FormError{1, "offline"}, false, false,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing answers the update here. At about 19 s the step is still waiting and at about 21 s it
// has moved on, so a consent service that hangs cannot keep the player out of the game.
TEST_F(AdsFixture, ConsentThatNeverAnswersTimesOut) {
    world->RegisterScene(content::kConsentSceneName, content::BuildConsentScene);
    world->RegisterScene("Next", [](engine::World&) {});
    world->LoadScene(0);
    Run(19);
    EXPECT_EQ(world->activeSceneName(), content::kConsentSceneName);
    Run(2);
    EXPECT_EQ(world->activeSceneName(), "Next");
    EXPECT_TRUE(ads::MyAdsFunctions::instance) << "the ad object lives on";
}

namespace {

// One way for the step to end while the form is up. When answered is false, granted is not read
// and the end comes from the timeout.
struct ConsentEnd {
    const char* name;
    double after;   // seconds into the step when it ends
    bool answered;  // the player answers the form (else the step times out)
    bool granted;   // and accepts it
};

}  // namespace

class WhileConsentIsAsked : public AdsFixture, public ::testing::WithParamInterface<ConsentEnd> {};

// The form is held open until just before the step ends, and no request of either network may have
// gone out by then. Afterwards the test lets the step finish and waits for the first banner, which
// shows that the loads were only held back and not lost.
TEST_P(WhileConsentIsAsked, NoAdLoadsUntilTheStepHasFinished) {
    const ConsentEnd& c = GetParam();
    world->RegisterScene(content::kConsentSceneName, content::BuildConsentScene);
    world->RegisterScene("Next", [](engine::World&) {});
    world->LoadScene(0);
    Run(0.1);
    services.consent.Answer(services.consent.updates);
    ASSERT_EQ(services.consent.forms.size(), 1u) << "the form is up";
    // With the 0.1 s already run, this stops 0.1 s before the end. For the TimedOut row that is
    // 19.9 s of the 20, the last moment at which nothing may have loaded.
    Run(c.after - 0.2);
    EXPECT_TRUE(services.direct.inits.empty()) << "the second network has not started";
    EXPECT_EQ(services.direct.bannerViewsCreated, 0);
    EXPECT_TRUE(services.direct.interstitialUnits.empty());
    EXPECT_TRUE(services.direct.appOpenUnits.empty());
    EXPECT_EQ(services.mediation.inits, 0);

    if (c.answered) {
        services.consent.canRequestAds = c.granted;
        services.consent.Answer(services.consent.forms);
    }
    // Once the step has moved on, the network starts and its banners are requested.
    for (int i = 0; i < 20 && services.direct.bannerViewsCreated == 0; ++i) {
        // Up to 20 steps of half a second, so at most 10 s. The start-up requests are answered
        // inside the loop because they appear only after the step has moved on, and the banners
        // wait for that answer.
        Run(0.5);
        for (auto& init : services.direct.inits)
            if (init.pending()) init.answer(sdk::InitializationStatus{});
    }
    EXPECT_EQ(world->activeSceneName(), "Next");
    EXPECT_GT(services.direct.bannerViewsCreated, 0);
}

// The 20 s of TimedOut must match the step's timeout. A shorter timeout would end the step before
// the checks that nothing has loaded.
INSTANTIATE_TEST_SUITE_P(Endings, WhileConsentIsAsked,
                         ::testing::Values(ConsentEnd{"Accepted", 6, true, true},
                                           ConsentEnd{"Refused", 3, true, false},
                                           ConsentEnd{"TimedOut", 20, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- rating prompt

TEST_F(AdsFixture, TheRatingPromptRunsTheStoreReview) {
    Build();
    // The review has two stages, a request and then a launch. The second pass makes the request
    // fail, and the launch must then be left out.
    for (auto error : {sdk::ReviewErrorCode::NoError, sdk::ReviewErrorCode::ErrorRequestingFlow}) {
        // The same services are used for both passes, so the counters start from zero each time.
        services.review.requests = services.review.launches = 0;
        services.review.requestError = error;
        facade().RateUSINAPP();
        Run(0.3);
        EXPECT_EQ(services.review.requests, 1);
        EXPECT_EQ(services.review.launches, error == sdk::ReviewErrorCode::NoError ? 1 : 0);
    }
}

TEST_F(AdsFixture, TheFiveStarDialog) {
    struct Pick {
        const char* star;
        int lit;
        bool rated;
    };
    // The star names count from zero: "1" lights two stars and "3" lights four. Two lit stars do
    // not count as a rating and leave the final panel hidden, four do and show it.
    for (const Pick& p : {Pick{"1", 2, false}, Pick{"3", 4, true}}) {
        // Rating is remembered in the store, so each pass removes the key to begin as a player who
        // has not rated yet.
        store->DeleteKey(ads::AdConstants::kRateKey);
        auto& g = world->Instantiate(content::RateDialogTemplate(false));
        Run(0.05);
        EXPECT_EQ(world->time().timeScale, 0) << "the game stands still behind it";
        auto* dialog = g.GetComponent<ads::NativeAndroidRateDialogListener>();
        dialog->starsClicked(p.star);
        int lit = 0;
        // A star counts as lit when it carries the dialog's activeStar sprite, so this checks what
        // the player sees and not a stored number.
        for (auto& s : dialog->stars) lit += s->sprite == dialog->activeStar;
        EXPECT_EQ(lit, p.lit);
        EXPECT_EQ(dialog->finalPanel->activeSelf(), p.rated);
        ASSERT_TRUE(world->Find("RateBtn")->GetComponent<engine::Button>()->Press());
        Run(0.05);
        // Closing the dialog must give the time scale back, or the game would stay frozen after
        // it.
        EXPECT_EQ(world->time().timeScale, 1);
        // A low pick leaves the question open, so the menu may come up again. A high pick is saved
        // and stops it.
        EXPECT_EQ(ads::AdConstants::shouldDisplayRateMenu(), !p.rated);
        EXPECT_FALSE(world->Find("NativeAndroidRateDialogMenu"));
    }
}

// --- switches and identifiers

TEST_F(AdsFixture, AdsAreOnUnlessTheSavedSwitchSaysOtherwise) {
    // With nothing saved yet the switch reads as on, so a new player sees ads.
    EXPECT_TRUE(ads::AdConstants::shouldDisplayAds());
    ads::AdConstants::disableAds();
    EXPECT_FALSE(ads::AdConstants::shouldDisplayAds());
    // The store outlives the replaced world, so the switch must be read from it again and not from
    // memory.
    ReplaceWorld(8);  // a restart
    EXPECT_FALSE(ads::AdConstants::shouldDisplayAds());
    store->SetInt(ads::AdConstants::kAdsKey, 2);
    EXPECT_FALSE(ads::AdConstants::shouldDisplayAds()) << "only 1 means on";
    ads::AdConstants::CountGameSession();
    // The first count in a store without a saved session number gives 1.
    EXPECT_EQ(ads::AdConstants::getGameSession(), 1);
}

// The bold tag goes inside the colour tag, so the two close in the reverse of the order in which
// they open.
TEST(AdConstants, Colorize) {
    EXPECT_EQ(ads::AdConstants::Colorize("x", "Red", false), "<color=Red>x</color>");
    EXPECT_EQ(ads::AdConstants::Colorize("x", "Red", true), "<color=Red><b>x</b></color>");
}

// Each rejected id differs from an accepted one in a single respect: one digit short, a letter
// among the digits, or letters of the wrong case. The checks are plain functions, so one table can
// hold all four forms.
TEST(AdsIds, Forms) {
    struct Form {
        bool (*is)(std::string_view);
        const char* id;
        bool ok;
    };
    for (const Form& f :
         {Form{ads::AdsIds::IsAppKey, "184203517", true},
          Form{ads::AdsIds::IsAppKey, "18420351", false},
          Form{ads::AdsIds::IsAppKey, "18420351a", false},
          Form{ads::AdsIds::IsMediationUnit, "k3x9q2m7p4w8z1c5", true},
          Form{ads::AdsIds::IsMediationUnit, "K3x9q2m7p4w8z1c5", false},
          Form{ads::AdsIds::IsDirectUnit, "ca-app-pub-7311860422957341/4820193756", true},
          Form{ads::AdsIds::IsDirectUnit, "ca-app-pub-7311860422957341/482019375", false},
          Form{ads::AdsIds::IsDirectUnit, "ca-app-pub-731186042295734x/4820193756", false},
          Form{ads::AdsIds::IsTestDeviceId, "5DB74F87E080CA9FA7E56DEEC421BC4F", true},
          Form{ads::AdsIds::IsTestDeviceId, "5d6327bfde6c5a55dbfa99d8e068703d", false}})
        EXPECT_EQ(f.is(f.id), f.ok) << f.id;
}

TEST_F(AdsFixture, AnIdOfTheWrongFormIsNotRequested) {
    // Set before Build(), so the ad object never sees the valid id from the built-in settings.
    sdk::ServiceSettings::Current().Set("ids.InterstitialAdUnitId", "\"not-an-id\"");
    Build();
    controller().LoadInterstitial();
    // The list holds the ad objects created so far. It stays empty, so the form of the id is
    // checked before an object is made.
    EXPECT_TRUE(services.mediation.interstitials.empty());
}
