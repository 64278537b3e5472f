#include "content/Services.h"

#include "ads/AdController.h"
#include "ads/AdmobAdController.h"
#include "ads/AdmobInitlizationManager.h"
#include "ads/AppOpenAdLauncher.h"
#include "ads/GoogleAppTracking.h"
#include "ads/InappReviewManager.h"
#include "ads/MyAdsFunctions.h"
#include "ads/PreemptANRs.h"
#include "analytics/GeoLocation.h"
#include "analytics/OdeeManager.h"
#include "analytics/VloxAnalysisManager.h"
#include "analytics/VloxByteBrewAnalyticsManager.h"
#include "analytics/VloxFacebookAnalyticsManager.h"
#include "analytics/VloxPlayTimeTracker.h"
#include "analytics/VloxSessionAnalyticsManager.h"
#include "analytics/VloxSolarEngineAnalyticsManager.h"
#include "content/AdScreens.h"
#include "content/RemoteConfigDefaults.h"
#include "engine/core/World.h"

namespace content {

namespace {

// The advertising settings in force until the remote ones arrive: an app-open ad at first
// start and on return, none after an interstitial; timed interstitials after 60, 90, 120, 120
// and then every 150 s of play; menu slots 1 and 2 on, slot 2 from the second network.
ads::AdsConfig DefaultAdsConfig() {
    ads::AdsConfig c;
    c.AOA_Count_First_AppOpen = 1;
    c.AOA_Count_Resume_AppOpen = 1;
    c.AOA_Count_After_Interstitial = 0;
    c.Ad_Timer_MAX_1st_Ad = 60;
    c.Ad_Timer_MAX_2nd_Ad = 90;
    c.Ad_Timer_MAX_3rd_Ad = 120;
    c.Ad_Timer_MAX_4th_Ad = 120;
    c.Ad_Timer_MAX = 150;
    c.MainMenu_Ad_Show = {true, true, false, false, false, false};
    c.MainMenu_Ad_Admob = {false, true, false, false, false, false};
    return c;
}

}  // namespace

void BuildServices(engine::World& world) {
    if (ads::MyAdsFunctions::instance) return;
    world.BeginBuild();
    auto& g = world.CreateObject(kAdsObjectName);
    world.DontDestroyOnLoad(g);

    auto& review = g.AddComponent<ads::InappReviewManager>();

    auto& controller = g.AddComponent<ads::AdController>();
    controller.callAdmobIntersititialOnFail = true;
    controller.CallLpIntersititial = true;
    controller.shouldResetIntersititialTimeOnReward = true;

    auto& admob = g.AddComponent<ads::AdmobAdController>();
    admob.banner_Position = sdk::AdPosition::Bottom;
    admob.banner_Position_2nd = sdk::AdPosition::Top;
    admob.shouldAdDelay = admob.shouldAdDelay_2nd = true;

    auto& facade = g.AddComponent<ads::MyAdsFunctions>();
    facade.inappReviewManager = engine::RefOf(review);
    facade.adBreak = AdBreakTemplate();
    facade.internetAvailability = NoInternetDialogTemplate();
    facade.rewardedAdAvailability = NoRewardedAdDialogTemplate();
    facade.showInterstitialAdBreakPanel = true;
    facade.attemptToShowAdOnNextLevel = true;
    facade.analyticsInGameplay = true;
    facade.analyticsTimerMAX = 60;
    facade.adsConfig = DefaultAdsConfig();
    facade.adTimerMAX = {60, 90, 120, 120, 150};

    auto& launcher = g.AddComponent<ads::AppOpenAdLauncher>();
    launcher.showShowOpenAdOnOpen = true;
    launcher.callStyle = ads::AppOpenAdLauncher::AppOpenShowCallStyle::AppState;

    g.AddComponent<ads::AdmobInitlizationManager>();
    g.AddComponent<ads::PreemptANRs>();
    // Analytics and remote settings ride on the same long-lived object.
    {
        using namespace analytics;
        auto& manager = g.AddComponent<VloxAnalysisManager>();
        manager.remote_Data = RemoteConfigDefaults();
        const engine::Ref<VloxAnalysisManager> ref = engine::RefOf(manager);
        manager.remote_Data[0].onFetched.AddListener([ref](FirebaseRemoteData& d) {
            if (ref) ref->OnFetchAdsSettings(d);
        });
        manager.remote_Data[1].onFetched.AddListener([ref](FirebaseRemoteData& d) {
            if (ref) ref->OnFetchLowEndDevicesSettings(d);
        });
        // A fetch after every start-up attempt; the facade reads the advertising settings after
        // every fetch, the defaults when it failed.
        manager.OnFirebaseInitialized.AddBinding(g, "FetchFireBase");
        // The facade takes the advertising settings (entry 0) once the values are applied.
        manager.OnRemoteConfigInitialized.AddListener([ref] {
            if (ads::MyAdsFunctions::instance && ref)
                ads::MyAdsFunctions::instance->Load_Remote_Data(
                    ref->remote_Data[0].DefaultValue_Json);
        });

        g.AddComponent<VloxSessionAnalyticsManager>().SetAllSwitches(true);
        g.AddComponent<VloxSolarEngineAnalyticsManager>();
        g.AddComponent<VloxFacebookAnalyticsManager>();
        g.AddComponent<VloxByteBrewAnalyticsManager>();
        g.AddComponent<OdeeManager>();
        g.AddComponent<GeoLocation>();
        world.CreateObject("PlayTimeTracker").AddComponent<VloxPlayTimeTracker>();
    }
    world.EndBuild();
}

void StartConsent(engine::World& world, bool moveOn) {
    world.BeginBuild();
    auto& g = world.CreateObject("GoogleAppTracking");
    auto& consent = g.AddComponent<ads::GoogleAppTracking>();
    consent.shouldShowAOAOnCMP = true;
    consent.shouldSkipOnFirstSession = true;
    consent.shouldAutoShift = true;
    consent.waitForSeconds = 20;
    if (moveOn) {
        consent.flowType = ads::GoogleAppTracking::CmpShiftType::SCENE;
    } else {
        // Nothing to create and no scene to load: the step ends where the game is.
        consent.flowType = ads::GoogleAppTracking::CmpShiftType::PREFAB;
        world.DontDestroyOnLoad(g);
    }
    // The mediation network starts once consent allows ads.
    if (engine::GameObject* ads = world.FindIncludingInactive(kAdsObjectName))
        consent.OnConsentSucess.AddBinding(*ads, "StartAdController");
    world.EndBuild();
}

}  // namespace content
