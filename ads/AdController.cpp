/*
 * Routes ad requests to the mediation SDK or to the second network's controller, and turns the
 * SDK's callbacks into game events for sound and reward results. Awake registers the SDK
 * listeners, StartAdController then starts the SDK, and OnSdkInitialized asks for the first ads.
 * An interstitial runs from load through show to close or failure, and both ends schedule the next
 * load with a back-off. A rewarded request ends in a reward, a cancel or a no-ad event, and may
 * borrow an interstitial on the way, marked by AdConstants::isShowingLPIntersititialReward. The
 * flags for what is on screen keep one showing from being answered twice.
 */
#include "ads/AdController.h"

#include <algorithm>
#include <cmath>

#include "ads/AdConstants.h"
#include "ads/AdmobAdController.h"
#include "ads/AdsIds.h"
#include "ads/InappReviewManager.h"
#include "ads/MyAdsFunctions.h"
#include "analytics/VloxAnalysisManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Screen.h"
#include "sdk/AdServices.h"

namespace ads {

namespace {

// Both helpers look up the live object on each call and may return null, so callers test the
// result every time.
MyAdsFunctions* Facade() { return MyAdsFunctions::instance.get(); }
AdmobAdController* Admob() { return AdmobAdController::Instance.get(); }

// 2^min(cap, attempt) seconds: the back-off of a failed load.
float Backoff(int cap, int attempt) {
    // The clamp bounds the wait at both ends: with a cap of 6, attempt 0 gives 1 second, attempt 3
    // gives 8, and attempt 9 still gives 64.
    return static_cast<float>(std::ldexp(1.0, std::clamp(attempt, 0, cap)));
}

// Hands one request to the second network, showing when `show` is true and loading otherwise.
// Without a live second controller the request is dropped silently, with no event raised.
void Second(AdController::AdType t, bool show) {
    if (AdmobAdController* a = Admob()) {
        if (show)
            a->showAd(t, true);
        else
            a->loadAd(t);
    }
}

}  // namespace

// The enum value is the index into the table, so the strings have to stay in the enum's order. A
// value past the end gives an empty string, never null.
const char* AdController::Name(AdType t) {
    static const char* const kNames[] = {"STATIC",
                                         "INTERSTITIAL",
                                         "REWARDED",
                                         "LP_INTERSTITIAL_REWARDED",
                                         "OPEN_AD",
                                         "OPEN_AD_2nd",
                                         "OPEN_AD_3rd",
                                         "SECOND_INTERSTITIAL",
                                         "INTERSTITIAL_ADMOB",
                                         "INTERSTITIAL_ADMOB_2nd",
                                         "REWARDED_INTERSTITIAL_ADMOB",
                                         "STATIC_ADMOB",
                                         "REWARD_ADMOB"};
    const auto i = static_cast<size_t>(t);
    return i < std::size(kNames) ? kNames[i] : "";
}

const char* AdController::Name(BannerAdTypes t) {
    static const char* const kNames[] = {"BANNER",      "ADAPTIVE",       "Mrec",
                                         "IDLE_NATIVE", "BANNER_ADMOB",   "BANNER_ADMOB_2nd",
                                         "MREC_ADMOB",  "ADAPTIVE_ADMOB", "ADAPTIVE_ADMOB_2nd"};
    const auto i = static_cast<size_t>(t);
    return i < std::size(kNames) ? kNames[i] : "";
}

// Can still return null after logging, so a caller has to check the result. Code that treats a
// missing controller as normal reads `instance` directly and avoids the log line.
AdController* AdController::Instance() {
    if (!instance)
        engine::LogError(
            "AdController instance is null. Make sure the instance is initialized before accessing "
            "it.");
    return instance.get();
}

// Unscaled time keeps the ad delays running while the game slows or stops its own clock.
double AdController::Now() const { return world().time().unscaledTime; }

// Null when no mediation network is present, which is why users of this pointer test it or rely on
// a check that already did.
sdk::MediationSdk* AdController::Sdk() const { return sdk::AdServices::Current().mediation; }

// --- creation

void AdController::Awake() {
    if (instance && instance.get() != this) {
        // A second controller (the first scene loaded again) must not count another app start
        // nor listen to the network a second time: every reward would then be paid twice.
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    // From here on this is the one controller. Anything registered below is undone in OnDestroy,
    // so a new registration needs its counterpart there.
    instance = engine::RefOf(*this);
    remoteValuesListener_ = analytics::VloxAnalysisManager::remoteValuesFetched.Add(
        [this](const nlohmann::json& values) { OnFirebaseCompleteFetching(values); });
    if (dontDestroyOnLoad) world().DontDestroyOnLoad(gameObject());
    AdConstants::CountGameSession();
    if (sdk::MediationSdk* s = Sdk()) {
        s->SetPauseGame(true);
        s->SetMetaData("do_not_sell", "false");
        s->SetMetaData("is_child_directed", "false");
        s->SetPauseGame(true);
        s->SetConsent(true);
        s->SetMetaData("is_deviceid_optout", "false");
        s->SetMetaData("is_child_directed", "false");
        s->SetMetaData("BidMachine_COPPA", "true");
        s->SetMetaData("Yandex_COPPA", "true");
        s->SetMetaData("Meta_Mixed_Audience", "true");
        s->SetMetaData("Engine_Ads_COPPA", "true");
        s->SetMetaData("Pangle_COPPA", "0");
        s->SetMetaData("Mintegral_COPPA", "true");
        s->SetMetaData("Vungle_coppa", "true");
        s->SetMetaData("InMobi_AgeRestricted", "false");
        s->SetMetaData("AdMob_TFCD", "false");
        s->SetMetaData("DT_IsChild", "false");
        s->SetMetaData("DT_COPPA", "true");
    }
    isBannerAdShowing = false;
    // The ad delay starts counting at launch: with adDelay at 10, a delayed interstitial is
    // refused during the first ten seconds even if one is loaded.
    ResetInterstitialTime();
    isInterstitialAdisbeingLoaded = false;
    if (sdk::MediationSdk* s = Sdk()) {
        // The handles are kept in sdkListeners_ because the callbacks capture `this`, and
        // OnDestroy clears them. They are registered before StartAdController calls Init, so the
        // initialization result has someone to receive it.
        sdkListeners_.push_back(s->rewardedAvailable.Listen(
            [this](const sdk::MediationAdInfo&) { OnRewardedAvailable(); }));
        sdkListeners_.push_back(s->rewarded.Listen(
            [this](const sdk::RewardedPlacement&, const sdk::MediationAdInfo&) { OnRewarded(); }));
        sdkListeners_.push_back(
            s->rewardedClosed.Listen([this](const sdk::MediationAdInfo&) { OnRewardedClosed(); }));
        sdkListeners_.push_back(s->rewardedShowFailed.Listen(
            [this](const sdk::MediationError& e, const sdk::MediationAdInfo&) {
                OnRewardedShowFailed(e);
            }));
        sdkListeners_.push_back(s->impressionDataReady.Listen(
            [this](const sdk::ImpressionData& data) { ImpressionDataReadyEvent(data); }));
        sdkListeners_.push_back(s->initializationCompleted.Listen(
            [this](const sdk::MediationConfiguration&) { OnSdkInitialized(); }));
        sdkListeners_.push_back(s->initializationFailed.Listen([](const sdk::MediationError& e) {
            engine::LogInfo("Initialization error: " + e.message);
        }));
    }
    engine::DeviceServices::Current().SetSleepTimeout(engine::DeviceServices::kNeverSleep);
    engine::LogInfo("Start adcontroller");
    iapInstance = gameObject().GetRef<InappReviewManager>();
    // PromptRateMenu needs this component, so it is added when the object does not already carry
    // one.
    if (!iapInstance) iapInstance = engine::RefOf(gameObject().AddComponent<InappReviewManager>());
}

void AdController::OnDestroy() {
    // A duplicate left Awake before registering anything, so it has nothing to undo and must leave
    // the live controller's state alone.
    if (duplicate_) return;
    sdkListeners_.clear();
    interstitialAd.reset();
    if (bannerAd) bannerAd->Hide();
    bannerAd.reset();
    analytics::VloxAnalysisManager::remoteValuesFetched.Remove(remoteValuesListener_);
    // The shared reference is cleared only by its owner, so a later controller can take its place
    // in Awake.
    if (instance.get() == this) instance.reset();
}

void AdController::OnApplicationPause(bool paused) {
    if (sdk::MediationSdk* s = Sdk()) s->OnApplicationPause(paused);
}

// Only asks for the start; the outcome arrives later in the initialization listeners. Awake must
// have run first, and without an SDK the call does nothing.
void AdController::StartAdController() {
    sdk::MediationSdk* s = Sdk();
    if (!s) return;
    s->ValidateIntegration();
    engine::LogInfo("Mediation SDK version " + s->Version());
    s->Init(AdsIds::SDKKey(), {sdk::MediationAdFormat::RewardedVideo});
    s->Init(AdsIds::SDKKey());
}

void AdController::OnSdkInitialized() {
    AdConstants::DebugGreen("-------- IS SDK INITILIZATION COMPLETE--------");
    isSdkInitialized = true;
    // There is no banner object on the first start, so ShowBanner goes on to LoadBanner, which
    // reads the same flag to display the banner as soon as it has loaded.
    if (showBannerOnIntialization) ShowBanner();
    LoadInterstitial();
}

// --- dispatch

void AdController::ShowAd(AdType type) {
    // The saved switch holds back the interstitial and static kinds only. Rewarded kinds ignore
    // it, so a player with ads off can still ask for a reward.
    const bool on = AdConstants::shouldDisplayAds();
    switch (type) {
        case AdType::STATIC:
            // STATIC goes to the mediation interstitial whatever callOnlyAdmob says, unlike
            // INTERSTITIAL below. Both respect the ad delay.
            if (on) ShowInterstitial(true);
            break;
        case AdType::INTERSTITIAL:
            if (on) {
                if (callOnlyAdmob)
                    Second(AdType::INTERSTITIAL_ADMOB, true);
                else
                    ShowInterstitial(true);
            }
            break;
        case AdType::REWARDED:
            if (callOnlyAdmob)
                Second(AdType::REWARD_ADMOB, true);
            else
                ShowRewardedAd();
            break;
        // Kinds that name the second network go there in either mode, with their own type passed
        // on unchanged.
        case AdType::INTERSTITIAL_ADMOB:
        case AdType::INTERSTITIAL_ADMOB_2nd:
        case AdType::STATIC_ADMOB:
            if (on) Second(type, true);
            break;
        case AdType::REWARDED_INTERSTITIAL_ADMOB:
        case AdType::REWARD_ADMOB:
            Second(type, true);
            break;
        default:
            // Kinds without a case, OPEN_AD among them, are ignored here without an event.
            break;
    }
}

void AdController::LoadAd(AdType type) {
    const bool on = AdConstants::shouldDisplayAds();
    switch (type) {
        case AdType::STATIC:
            if (on) LoadInterstitial();
            break;
        case AdType::INTERSTITIAL:
            if (on) {
                if (callOnlyAdmob)
                    Second(AdType::INTERSTITIAL_ADMOB, false);
                else
                    LoadInterstitial();
            }
            break;
        case AdType::REWARDED:
            // The mediation network preloads rewarded videos by itself, so there is something to
            // request only when the second network serves them.
            engine::LogInfo("IS RW loading is AUTO");
            if (callOnlyAdmob) Second(AdType::REWARD_ADMOB, false);
            break;
        case AdType::INTERSTITIAL_ADMOB:
        case AdType::INTERSTITIAL_ADMOB_2nd:
            if (on) Second(type, false);
            break;
        default:
            break;
    }
}

void AdController::ShowBannerAd(BannerAdTypes type) {
    // Only showing depends on the saved switch. Hiding and destroying must keep working with ads
    // off, since disableAds saves the switch first and removes the banners afterwards.
    if (!AdConstants::shouldDisplayAds()) return;
    RouteBanner(type, &AdController::ShowBanner, &AdController::ShowMrecBanner,
                &AdmobAdController::ShowBannerAd);
}

void AdController::HideBannerAd(BannerAdTypes type) {
    // The null entry means that a mediation medium rectangle has nothing to hide; RouteBanner
    // tests for it before calling.
    RouteBanner(type, &AdController::HideBanner, nullptr, &AdmobAdController::HideBannerAd);
}

void AdController::DestroyBannerAd(BannerAdTypes type) {
    // On the mediation side this hides the banner but keeps the object, so a later ShowBanner
    // shows it again without a new load. The second network gets a real destroy call.
    RouteBanner(type, &AdController::HideBanner, nullptr, &AdmobAdController::DestroyBannerAd);
}

// Showing, hiding and destroying route a banner kind alike: the mediation banner and medium
// rectangle get `banner` and `mrec` (none: nothing to do on that network) unless only the second
// network is called, whose views get `second`.
void AdController::RouteBanner(BannerAdTypes type, void (AdController::*banner)(),
                               void (AdController::*mrec)(),
                               void (AdmobAdController::*second)(BannerAdTypes)) {
    AdmobAdController* a = Admob();
    switch (type) {
        case BannerAdTypes::BANNER:
            // With callOnlyAdmob set, one BANNER request acts on both of the second network's
            // banner views, while ADAPTIVE below acts on the first only. For example,
            // DestroyBannerAd(BANNER) then destroys BANNER_ADMOB and BANNER_ADMOB_2nd.
            if (!callOnlyAdmob) {
                (this->*banner)();
            } else if (a) {
                (a->*second)(BannerAdTypes::BANNER_ADMOB);
                (a->*second)(BannerAdTypes::BANNER_ADMOB_2nd);
            }
            break;
        case BannerAdTypes::ADAPTIVE:
            if (!callOnlyAdmob)
                (this->*banner)();
            else if (a)
                (a->*second)(BannerAdTypes::BANNER_ADMOB);
            break;
        case BannerAdTypes::Mrec:
            if (!callOnlyAdmob) {
                if (mrec) (this->*mrec)();
            } else if (a) {
                (a->*second)(BannerAdTypes::MREC_ADMOB);
            }
            break;
        case BannerAdTypes::BANNER_ADMOB:
        case BannerAdTypes::ADAPTIVE_ADMOB:
            // ADAPTIVE_ADMOB shares the view of BANNER_ADMOB, so hiding or destroying either one
            // affects both.
            if (a) (a->*second)(BannerAdTypes::BANNER_ADMOB);
            break;
        case BannerAdTypes::BANNER_ADMOB_2nd:
        case BannerAdTypes::MREC_ADMOB:
            if (a) (a->*second)(type);
            break;
        default:
            break;
    }
}

// --- banner

void AdController::ShowBanner() {
    engine::LogInfo("-------- IS Banner show called--------");
    if (!AdConstants::shouldDisplayAds()) {
        engine::LogInfo("-------- Ads Disabled--------");
        return;
    }
    // bannerAd is set as soon as LoadBanner creates the object, not when the ad has filled. A
    // second call during the load therefore goes to Show and does not start another load.
    if (!bannerAd) {
        LoadBanner();
    } else {
        engine::LogInfo("-------- Showing banner ad --------");
        bannerAd->Show();
    }
}

void AdController::LoadBanner() {
    if (isBannerAdisbeingLoaded) {
        engine::LogInfo("-------- loading Banner ad --------");
        return;
    }
    sdk::MediationSdk* s = Sdk();
    const std::string unit = AdsIds::BannerAdUnitId();
    // Checked before the reset below, so a missing SDK or unit id leaves the current banner in
    // place.
    if (!s || unit.empty()) return;
    // The old banner is released before its successor is created, so the two never exist side by
    // side.
    bannerAd.reset();
    sdk::MediationBannerConfig config;
    config.size = isAdaptiveBanner ? sdk::BannerSize::Adaptive(engine::Screen::Of(world()).width())
                                   : sdk::BannerSize::Standard();
    config.position = bannerPosition;
    // Either flag makes the banner appear on load. The difference is that
    // showBannerOnIntialization is used up by the first load result, good or bad, while
    // showBannerOnLoadSuccess stays as set.
    config.displayOnLoad = showBannerOnIntialization || showBannerOnLoadSuccess;
    config.respectSafeArea = shouldBannerIgnoreNotchArea;
    bannerAd = s->CreateBanner(unit, config);
    // The callbacks are bound before Load so that no result is missed. They capture `this`, which
    // holds because the controller owns the banner and releases it in OnDestroy.
    bannerAd->loaded.Bind([this](const sdk::MediationAdInfo&) {
        engine::LogInfo("-------- Banner ad Loaded ");
        if (showBannerOnIntialization) {
            bannerAd->Show();
            showBannerOnIntialization = false;
        }
        if (auto* a = analytics::VloxAnalysisManager::Instance.get())
            a->AdAnalysis(isAdaptiveBanner ? BannerAdTypes::ADAPTIVE : BannerAdTypes::BANNER);
        // Ends the retry phase: loadFailed schedules a reload only while this flag is true, which
        // is its starting value.
        canDestoryBanner = false;
        isBannerAdShowing = true;
        isBannerAdisbeingLoaded = false;
        bannerRetryAttempt = 0;
    });
    bannerAd->loadFailed.Bind([this](const sdk::MediationError& e) {
        engine::LogInfo("-------- Banner ad failed to load with error code: " + e.message +
                        " --------");
        isBannerAdShowing = false;
        isBannerAdisbeingLoaded = false;
        // The bound keeps the counter from ever overflowing; the wait itself stops growing much
        // earlier, at attempt 6.
        bannerRetryAttempt = std::min(bannerRetryAttempt + 1, 1 << 20);
        if (canDestoryBanner) {
            // A pending reload is replaced, so one banner reload waits at a time. The first
            // failure raises the counter to 1 and waits 2 seconds, the second waits 4, and from
            // the sixth on it is 64.
            StopSequence(bannerReload_);
            bannerReload_ = StartSequence(LoadBannerAfter(Backoff(6, bannerRetryAttempt)));
        }
        showBannerOnIntialization = false;
    });
    bannerAd->displayed.Bind(
        [](const sdk::MediationAdInfo& i) { engine::LogInfo("Banner displayed " + i.ToString()); });
    bannerAd->displayFailed.Bind([](const sdk::MediationError& e, const sdk::MediationAdInfo&) {
        engine::LogInfo("Banner display failed " + e.ToString());
    });
    bannerAd->collapsed.Bind(
        [](const sdk::MediationAdInfo& i) { engine::LogInfo("Banner collapsed " + i.ToString()); });
    bannerAd->expanded.Bind(
        [](const sdk::MediationAdInfo& i) { engine::LogInfo("Banner expanded " + i.ToString()); });
    bannerAd->Load();
    isBannerAdisbeingLoaded = true;
}

engine::Sequence AdController::LoadBannerAfter(float seconds) {
    co_await engine::Wait(seconds);
    LoadBanner();
}

void AdController::HideBanner() {
    isBannerAdShowing = false;
    engine::LogInfo("-------- Hiding Banner ad --------");
    if (bannerAd) bannerAd->Hide();
}

void AdController::ToggleBannerVisibility(bool show) {
    if (!isBannerAdShowing) return;
    if (show)
        ShowBanner();
    else
        HideBanner();
}

// Says that a banner may be asked for now, not that one has loaded: it is also true before the
// first load. IsBannerAdReadyToLoad is the same test without the check for a load in progress.
bool AdController::IsBannerAdAvailable() const {
    return AdConstants::shouldDisplayAds() && AdConstants::showBannerAd && !isBannerAdisbeingLoaded;
}

bool AdController::IsBannerAdReadyToLoad() const {
    return AdConstants::shouldDisplayAds() && AdConstants::showBannerAd;
}

void AdController::ShowMrecBanner() {
    engine::LogInfo("-------- Mrec Banner show called--------");
    if (!AdConstants::shouldDisplayAds()) engine::LogInfo("-------- Mrec Ads Disabled--------");
}

// --- interstitial

void AdController::InitializeInterstitialAds() {
    ResetInterstitialTime();
    isInterstitialAdisbeingLoaded = false;
}

// Marks the start of a new ad delay. It is called at launch and on each interstitial close, and
// also on a reward when shouldResetIntersititialTimeOnReward is set.
void AdController::ResetInterstitialTime() { currentTime_Interstitial = Now(); }

bool AdController::IsInterstitialReady() const {
    // Asks the SDK object each time and keeps no flag of its own, so the answer follows the ad's
    // present state.
    return interstitialAd && interstitialAd->IsReady();
}

void AdController::ScheduleInterstitialLoad(float seconds) {
    // One reload waits at a time: a failure and a close in a row must not start two loads.
    StopSequence(interstitialReload_);
    interstitialReload_ = StartSequence(LoadInterstitialAfter(seconds));
}

engine::Sequence AdController::LoadInterstitialAfter(float seconds) {
    co_await engine::Wait(seconds);
    // A load asked for meanwhile may have filled: a reload would throw that ad away.
    if (!IsInterstitialReady()) LoadInterstitial();
}

void AdController::LoadInterstitial() {
    // Repeated calls during a load are harmless, which lets ShowInterstitial ask for a load
    // whenever it finds nothing ready.
    if (!AdConstants::shouldDisplayAds() || isInterstitialAdisbeingLoaded) return;
    // A new interstitial object replaces the current one, and the ad on screen would go with
    // it before the player could close it; the reload comes with its close.
    if (interstitialShowing_) return;
    sdk::MediationSdk* s = Sdk();
    const std::string unit = AdsIds::InterstitialAdUnitId();
    if (!s || unit.empty()) return;
    // Raised only after the SDK and unit checks, because an early return with the flag up would
    // block later loads. It comes before Load so that the result callback is what lowers it.
    isInterstitialAdisbeingLoaded = true;
    interstitialAd = s->CreateInterstitial(unit);
    interstitialAd->loaded.Bind([this](const sdk::MediationAdInfo&) { OnInterstitialLoaded(); });
    interstitialAd->loadFailed.Bind(
        [this](const sdk::MediationError& e) { OnInterstitialLoadFailed(e); });
    interstitialAd->displayed.Bind([](const sdk::MediationAdInfo&) {
        engine::LogInfo("-------- Interstitial displayed --------");
    });
    interstitialAd->displayFailed.Bind(
        [this](const sdk::MediationError& e, const sdk::MediationAdInfo&) {
            OnInterstitialDisplayFailed(e);
        });
    interstitialAd->clicked.Bind([](const sdk::MediationAdInfo&) {
        engine::LogInfo("-------- Interstitial clicked --------");
    });
    interstitialAd->closed.Bind([this](const sdk::MediationAdInfo&) { OnInterstitialClosed(); });
    interstitialAd->infoChanged.Bind([](const sdk::MediationAdInfo& i) {
        engine::LogInfo("Interstitial info " + i.ToString());
    });
    interstitialAd->Load();
}

void AdController::OnInterstitialLoaded() {
    engine::LogInfo("-------- Interstitial loaded --------");
    isInterstitialAdisbeingLoaded = false;
    // With the counter back at 0, the reload after this ad closes waits only Backoff(6, 0), which
    // is 1 second.
    interstitialRetryAttempt = 0;
}

// Raises the counter before computing the wait, so the first failure in a row waits 2 seconds and
// the third waits 8. The loading flag has to drop here, or the scheduled reload would return at
// its first check.
void AdController::OnInterstitialLoadFailed(const sdk::MediationError& error) {
    interstitialRetryAttempt = std::min(interstitialRetryAttempt + 1, 1 << 20);
    engine::LogInfo("-------- Interstitial failed to load with error code: " + error.message +
                    " --------");
    isInterstitialAdisbeingLoaded = false;
    ScheduleInterstitialLoad(Backoff(6, interstitialRetryAttempt));
}

void AdController::ShowInterstitial(bool shouldUseAdDelay) {
    // A reference, so `lp = false` below clears the shared flag itself. While it is set, this
    // interstitial stands in for a rewarded video: it passes the saved ads switch and the ad
    // delay, and its request has to end in a reward result.
    bool& lp = AdConstants::isShowingLPIntersititialReward;
    if (!lp && !AdConstants::shouldDisplayAds()) return;
    if (interstitialShowing_) {
        // One full-screen ad at a time: this request is dropped, the one on screen stays up
        // until it is closed. A reward it would have stood in for gets no ad.
        engine::LogInfo(
            "-------- Interstitial already on screen; this request is dropped --------");
        if (lp) {
            NoAdAvailable();
            lp = false;
        }
        return;
    }
    if (!IsInterstitialReady()) {
        if (lp) {
            if (CallLpIntersititialAndAdmobIntersititial && Admob()) {
                Admob()->showAd(AdType::INTERSTITIAL_ADMOB, false);
            } else {
                NoAdAvailable();
                lp = false;
            }
        } else if (Admob() && callAdmobIntersititialOnFail) {
            Admob()->showAd(AdType::INTERSTITIAL_ADMOB, true);
        }
        engine::LogInfo("-------- Interstitial Ad is not ready yet --------");
        // Prepares an ad for the next request; the present one has already been answered or handed
        // over.
        LoadInterstitial();
        return;
    }
    // The delay counts from the last close and includes its last moment: closed at 100 with
    // adDelay 10, a request at 110 is refused and one at 110.1 passes. The loaded ad is kept for
    // later.
    if (!lp && shouldUseAdDelay && Now() <= currentTime_Interstitial + AdConstants::adDelay) {
        engine::LogInfo("-------- Interstitial Ad retur due to ad delay --------");
        return;
    }
    if (auto* a = analytics::VloxAnalysisManager::Instance.get())
        a->AdAnalysis(lp ? AdType::LP_INTERSTITIAL_REWARDED : AdType::INTERSTITIAL);
    // Sound, resume flags and interstitialShowing_ are all set before Show, so that a display
    // failure reported at once undoes them and is not overwritten afterwards.
    UpdateGameSound(false);
    AdConstants::SetResumeFromAds(true);
    interstitialShowing_ = true;
    interstitialAd->Show();
    if (MyAdsFunctions* f = Facade()) f->AdAttemptAfterAdFailedToShow();
}

void AdController::OnInterstitialDisplayFailed(const sdk::MediationError& error) {
    interstitialShowing_ = false;
    AdConstants::SetResumeFromAds(false);
    engine::LogInfo("-------- Interstitial failed to display with error code: " + error.message +
                    " --------");
    UpdateGameSound(true);
    // A display failure does not raise the load counter, so after a successful load this wait is 1
    // second.
    ScheduleInterstitialLoad(Backoff(6, interstitialRetryAttempt));
    bool& lp = AdConstants::isShowingLPIntersititialReward;
    if (lp) {
        if (CallLpIntersititialAndAdmobIntersititial && Admob()) {
            Admob()->showAd(AdType::INTERSTITIAL_ADMOB, false);
        } else {
            NoAdAvailable();
            lp = false;
        }
    } else if (callAdmobIntersititialOnFail && Admob()) {
        Admob()->showAd(AdType::INTERSTITIAL_ADMOB, true);
    }
}

void AdController::OnInterstitialClosed() {
    interstitialShowing_ = false;
    if (MyAdsFunctions* f = Facade()) f->ShowAppOpenAfterInterstitial();
    AdConstants::SetResumeFromAds(true);
    AdConstants::IsAdWasShowing = true;
    engine::LogInfo("-------- Interstitial dismissed --------");
    // The ad delay runs from the close, not from the show, so time spent watching the ad does not
    // count towards it.
    ResetInterstitialTime();
    UpdateGameSound(true);
    ScheduleInterstitialLoad(Backoff(6, interstitialRetryAttempt));
    if (AdConstants::isShowingLPIntersititialReward) {
        AdConstants::sawRewarded = true;
        AdConstants::isShowingLPIntersititialReward = false;
        DecideForReward();
    }
}

void AdController::UpdateGameSound(bool status) {
    engine::LogInfo(std::string("-------- Game Sound => ") + (status ? "ON" : "OFF") + " --------");
    // Only announces the change; the listeners do the muting. Each false sent before a show is
    // matched by a true on close or display failure, and a new way out of a showing has to keep
    // that pair or the game stays silent.
    updateGameSoundMethod.Raise(status);
}

void AdController::ImpressionDataReadyEvent(const sdk::ImpressionData& data) {
    if (auto* a = analytics::VloxAnalysisManager::Instance.get()) a->PaidAdAnalytics(&data);
}

void AdController::OnFirebaseCompleteFetching(const nlohmann::json& values) {
    onFirebaseRemoteConfigSuccess.Raise(values);
}

void AdController::PromptRateMenu(bool) {
    // Once userHasRatedApp has saved 0, this returns here and the player is not asked again. The
    // argument has no effect.
    if (!AdConstants::shouldDisplayRateMenu()) return;
    DestroyBannerAd(BannerAdTypes::Mrec);
    if (InappReviewManager* r = iapInstance.get()) r->requireRate();
}

// --- rewarded

bool AdController::IsRewardedAdAvailable() const {
    // The saved ads switch plays no part, as rewarded videos are the player's choice.
    // currentTime_Rewarded starts at -1e18, so the first video has no wait; after a close at 50
    // with AdDelayReward 1, the answer is false until 51.
    sdk::MediationSdk* s = Sdk();
    return s && s->IsRewardedVideoAvailable() && AdConstants::showRewardedAd &&
           Now() >= currentTime_Rewarded + AdConstants::AdDelayReward;
}

void AdController::ShowRewardedAd() {
    if (rewardedShowing_ || awaitingLateReward_) {
        // The video before this one has not given its answer yet; a second one over it would
        // pay the first one's reward to both.
        engine::LogInfo("-------- Rewarded ad already showing --------");
        return;
    }
    // Clears what the previous request left behind. An old sawRewarded would pay for this video
    // even if the player skipped it.
    AdConstants::isShowingLPIntersititialReward = false;
    AdConstants::sawRewarded = false;
    if (IsRewardedAdAvailable()) {
        if (auto* a = analytics::VloxAnalysisManager::Instance.get())
            a->AdAnalysis(AdType::REWARDED);
        UpdateGameSound(false);
        AdConstants::SetResumeFromAds(true);
        rewardedShowing_ = true;
        // Sdk() needs no null test here, because IsRewardedAdAvailable has just returned true and
        // that requires one.
        Sdk()->ShowRewardedVideo();
        return;
    }
    engine::LogInfo("-------- Rewarded Ad is not ready yet --------");
    RewardedFallback();
}

void AdController::RewardedFallback() {
    if (!CallLpIntersititial && !CallLpIntersititialAndAdmobIntersititial) {
        NoAdAvailable();
        return;
    }
    // Set before the call because ShowInterstitial reads it to skip the ads switch and to know
    // that a missing ad must be reported.
    AdConstants::isShowingLPIntersititialReward = true;
    ShowInterstitial(false);
}

void AdController::ResetRewardedTime() { currentTime_Rewarded = Now(); }

// Turns sawRewarded into exactly one event. The flag is not cleared here, so callers must make
// sure to come here once per showing; a second call would raise the same result again.
void AdController::DecideForReward() {
    if (AdConstants::sawRewarded) {
        engine::LogInfo("DecideForReward GaveReward");
        GaveReward();
    } else {
        engine::LogInfo("DecideForReward CancelReward");
        CancelReward();
    }
}

void AdController::GaveReward() {
    // With the setting on, a reward also restarts the ad delay, so an ordinary interstitial does
    // not follow straight after it.
    if (shouldResetIntersititialTimeOnReward) ResetInterstitialTime();
    engine::LogInfo("-------- Gave Reward --------");
    gaveRewardMethod.Raise();
}

void AdController::CancelReward() {
    engine::LogInfo("-------- Reward Skipped --------");
    cancelRewardedAdMethod.Raise();
}

// Tells the facade that the request ended without an ad, which is kept apart from CancelReward,
// where a video was shown but not rewarded.
void AdController::NoAdAvailable() {
    engine::LogInfo("-------- No Rewarded Ad Available --------");
    noRewardedVideoMethod.Raise();
}

void AdController::OnRewardedAvailable() {
    engine::LogInfo("-------- Rewarded ad loaded --------");
    isRewardedAdisbeingLoaded = false;
    rewardedRetryAttempt = 0;
}

void AdController::OnRewarded() {
    engine::LogInfo("-------- Rewarded ad received reward --------");
    // During the video the reward is only noted, and the close pays it out. This way the game
    // reacts once the ad has gone.
    if (rewardedShowing_) {
        AdConstants::sawRewarded = true;
    } else if (awaitingLateReward_) {
        // The close came first; the reward the network granted still counts, once.
        StopLateRewardWait();
        AdConstants::sawRewarded = true;
        DecideForReward();
    } else {
        engine::LogInfo("-------- Rewarded event after the decision; ignored --------");
    }
}

void AdController::OnRewardedClosed() {
    if (!rewardedShowing_) return;  // a second close of the same video
    rewardedShowing_ = false;
    AdConstants::SetResumeFromAds(true);
    engine::LogInfo("-------- Rewarded ad dismissed --------");
    // Starts the AdDelayReward pause, before any listener of the result can ask for the next
    // video.
    ResetRewardedTime();
    UpdateGameSound(true);
    AdConstants::IsAdWasShowing = true;
    if (AdConstants::sawRewarded) {
        DecideForReward();
    } else {
        // No reward yet, so the answer is held back for kLateRewardSeconds. With a close at 20.0,
        // a reward at 20.4 is paid; without one, the cancel goes out at about 21.0 and a reward at
        // 21.2 is ignored. ShowRewardedAd refuses new requests meanwhile.
        awaitingLateReward_ = true;
        lateReward_ = StartSequence(WaitForLateReward());
    }
}

engine::Sequence AdController::WaitForLateReward() {
    // Real time, so the wait ends even if the game's clock stands still.
    co_await engine::WaitRealtime(kLateRewardSeconds);
    // Lowered before the decision, so a listener reacting to the result may request the next video
    // at once.
    awaitingLateReward_ = false;
    DecideForReward();
}

void AdController::StopLateRewardWait() {
    awaitingLateReward_ = false;
    StopSequence(lateReward_);
}

void AdController::OnRewardedShowFailed(const sdk::MediationError& error) {
    // Ignores a failure that belongs to no running video, such as one reported after the close,
    // which would otherwise start a second answer.
    if (!rewardedShowing_) return;
    rewardedShowing_ = false;
    // Only counted: no reload is scheduled, since the network fetches the next video itself.
    // OnRewardedAvailable sets it back to 0.
    rewardedRetryAttempt = std::min(rewardedRetryAttempt + 1, 1 << 20);
    AdConstants::SetResumeFromAds(false);
    engine::LogInfo("-------- Rewarded ad failed to display -------- " + error.message);
    UpdateGameSound(true);
    // The reward was already granted: the failure is the end of that video, not a reason to
    // show another one that would pay a second time.
    if (AdConstants::sawRewarded) {
        DecideForReward();
        return;
    }
    RewardedFallback();
}

void AdController::RegisterBindings(engine::BindingBuilder<AdController>& b) {
    // The names are plain strings apart from the members, so renaming a member leaves its binding
    // name as it was. Whoever looks an entry up by name depends on that string.
    b.Op("StartAdController", &AdController::StartAdController)
        .Op("ShowBanner", &AdController::ShowBanner)
        .Op("HideBanner", &AdController::HideBanner)
        .Op("LoadInterstitial", &AdController::LoadInterstitial)
        .Op("ResetInterstitialTime", &AdController::ResetInterstitialTime);
    b.Field("callOnlyAdmob", &AdController::callOnlyAdmob)
        .Field("isAdaptiveBanner", &AdController::isAdaptiveBanner)
        .Field("showBannerOnIntialization", &AdController::showBannerOnIntialization)
        .Field("showBannerOnLoadSuccess", &AdController::showBannerOnLoadSuccess)
        .Field("callAdmobIntersititialOnFail", &AdController::callAdmobIntersititialOnFail)
        .Field("shouldResetIntersititialTimeOnReward",
               &AdController::shouldResetIntersititialTimeOnReward)
        .Field("CallLpIntersititial", &AdController::CallLpIntersititial)
        .Field("CallLpIntersititialAndAdmobIntersititial",
               &AdController::CallLpIntersititialAndAdmobIntersititial)
        .Field("isSdkInitialized", &AdController::isSdkInitialized)
        .Field("isBannerAdShowing", &AdController::isBannerAdShowing)
        .Field("isInterstitialAdisbeingLoaded", &AdController::isInterstitialAdisbeingLoaded)
        .Field("interstitialRetryAttempt", &AdController::interstitialRetryAttempt)
        .Field("bannerRetryAttempt", &AdController::bannerRetryAttempt)
        .Field("rewardedRetryAttempt", &AdController::rewardedRetryAttempt);
}

}  // namespace ads
