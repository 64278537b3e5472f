/*
 * Turns requests from game code into calls on the ad controllers and keeps the state of each
 * request. An interstitial request checks readiness, which also starts a load when the answer is
 * no, and then puts up a break panel; the Interstitial methods make the actual show call. A
 * rewarded request stores two actions, and its result goes through EndRewardedRequest, which
 * clears the state before running one of them. FixedUpdate drives two play-time timers, one for
 * interstitials and one for analytics. OnEnable has to run before rewarded results can arrive,
 * because it subscribes to the controller's events.
 */
#include "ads/MyAdsFunctions.h"

#include <algorithm>

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "ads/AdmobAdController.h"
#include "ads/AppOpenAdLauncher.h"
#include "ads/AppOpenAdManager.h"
#include "ads/InappReviewManager.h"
#include "ads/ShowAd.h"
#include "engine/core/Log.h"
#include "engine/core/NullSafe.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/PreferenceStore.h"
#include "sdk/AnalyticsService.h"
#include "sdk/AnalyticsServices.h"
#include "sdk/ServiceSettings.h"

namespace ads {

namespace {

using AdType = AdController::AdType;
using BannerAdTypes = AdController::BannerAdTypes;

// Looked up on each call and never kept, so callers test the result for null every time.
AdController* Controller() { return AdController::instance.get(); }

// The ads switch is read only at the moment of showing; a banner already on screen stays up when
// the switch changes.
void ShowBanner(BannerAdTypes type) {
    if (!AdConstants::shouldDisplayAds()) return;
    if (AdController* c = Controller()) c->ShowBannerAd(type);
}

void HideBanner(BannerAdTypes type) {
    if (AdController* c = Controller()) c->HideBannerAd(type);
}

// Reads one link from the settings. A negative index takes the value at the path itself, any other
// index takes an element of the array there. With three elements, index 2 gives the last one and
// index 3 an empty string. A missing path, a value that is not an array when an index is given, or
// a value that is not a string also gives an empty string, so nothing here throws for a badly
// shaped setting.
std::string LinkSetting(const std::string& path, int index = -1) {
    const nlohmann::json* v = sdk::ServiceSettings::Current().Find(path);
    if (!v) return {};
    if (index >= 0) {
        if (!v->is_array() || index >= static_cast<int>(v->size())) return {};
        v = &(*v)[static_cast<size_t>(index)];
    }
    return v->is_string() ? v->get<std::string>() : std::string();
}

void OpenLink(const std::string& link) { engine::DeviceServices::Current().OpenURL(link); }

void Trace(const char* event, nlohmann::json fields = nlohmann::json::object()) {
    if (engine::World::HasCurrent()) engine::World::Current().Trace(event, std::move(fields));
}

}  // namespace

// --- lifecycle

void MyAdsFunctions::Awake() {
    // A facade that is already registered keeps the place; a later one does not take it over while
    // that reference holds.
    if (!instance) instance = engine::RefOf(*this);
    firstAOA = true;
    if (engine::Store()) {
        // Adds this start to the stored count and keeps the new total. Without a store, sessionNum
        // keeps the value it had.
        sessionNum = engine::Store()->AddToCounter("SessionNum", 1);
        engine::LogInfo("SessionNum : " + std::to_string(sessionNum));
    }
    levelsPlayed = levelsPlayedAfterAd = totalLevelWinAdsShowed = 0;
    firstAdShowed = false;
    // A reward that comes back after its scene has gone belongs to nothing any more.
    world().onSceneLoaded.push_back([self = engine::RefOf(*this)](const std::string&) {
        // OnDisable does not remove this callback, so the lookup through the reference is what
        // keeps it from reaching a facade that is gone.
        if (MyAdsFunctions* f = self.get()) f->OnSceneLoaded();
    });
}

void MyAdsFunctions::OnEnable() {
    // Held by reference: a world torn down at the end of a run calls no OnDisable.
    auto self = engine::RefOf(*this);
    // The three handlers act only while rewardedAdCalled is set. EndRewardedRequest clears it, so
    // the first event ends the request and a later one for the same video, such as a close after
    // the reward, does nothing.
    gaveId_ = AdController::gaveRewardMethod.Add([self] {
        if (self && self->rewardedAdCalled) self->EndRewardedRequest(true, "rewarded");
    });
    cancelId_ = AdController::cancelRewardedAdMethod.Add([self] {
        if (self && self->rewardedAdCalled) self->EndRewardedRequest(false, "closed_early");
    });
    // The controller found nothing to show after all: the request is over, and saying so lets
    // the next one (and the app-open ads, which wait while a rewarded ad is out) go ahead.
    noAdId_ = AdController::noRewardedVideoMethod.Add([self] {
        if (self && self->rewardedAdCalled) self->EndRewardedRequest(false, "no_ad");
    });
    SetURLs();
    adTimer = 0;
    nextAdmobAdNum = 1;
    canShowRewarded = true;
    adTimerStart = false;
}

// The ids come from OnEnable. Without the removal, enabling again would subscribe a second set of
// handlers.
void MyAdsFunctions::OnDisable() {
    AdController::gaveRewardMethod.Remove(gaveId_);
    AdController::cancelRewardedAdMethod.Remove(cancelId_);
    AdController::noRewardedVideoMethod.Remove(noAdId_);
}

// Both timers advance only while the gameplay scene is active; elsewhere they keep the time they
// have gathered.
void MyAdsFunctions::FixedUpdate() {
    if (world().activeSceneName() != gameplaySceneName) return;
    const float step = world().time().deltaTime;
    if (adTimerStart) {
        // The empty case has to be split off before the clamp, whose upper bound would otherwise
        // be -1, below its lower bound. The warning is given once, as this runs on every fixed
        // step.
        if (adTimerMAX.empty()) {
            if (!adTimerMAXWarned_)
                engine::LogWarning("MyAdsFunctions: adTimerMAX is empty; no timed interstitials");
            adTimerMAXWarned_ = true;
        } else {
            // The list can be replaced by Load_Remote_Data while the counter stays as it was, so
            // the index is brought into range before each use. With five entries, a counter of 7
            // becomes 4.
            adTimerMAXCounter =
                std::clamp(adTimerMAXCounter, 0, static_cast<int>(adTimerMAX.size()) - 1);
            // The limit is tested before the step is added, so the ad is asked for one call after
            // the time is reached. With a limit of 1 and a step of 0.5, the first two calls add
            // time and the third asks for the ad.
            if (adTimer < static_cast<float>(adTimerMAX[static_cast<size_t>(adTimerMAXCounter)])) {
                adTimer += step;
            } else {
                adTimer = 0;
                // Switched off before the request, so one full wait leads to one request. Counting
                // starts again when adTimerStart is set, as ResetAdTimer does when passed true.
                adTimerStart = false;
                ShowInterstitialAd(true);
            }
        }
    }
    if (analyticsInGameplay) {
        if (analyticsTimer < static_cast<float>(analyticsTimerMAX)) {
            analyticsTimer += step;
        } else {
            // Cleared before the try block, so a failure is followed by a whole new interval and
            // not by another attempt on the next step.
            analyticsTimer = 0;
            try {
                // With a store the count continues from the saved counter; without one it is 1
                // every time. A count of 3 sends LEVEL_ANALYSIS with Started set to "3", then the
                // event Game_Played_For_3_Minutes.
                const int count =
                    engine::Store() ? engine::Store()->AddToCounter("AnalyticsCount", 1) : 1;
                FirebaseAnalyticsEvent(count);
                FirebaseEvent("Game_Played_For_" + std::to_string(count) + "_Minutes");
            } catch (const std::exception& e) {
                engine::LogError(e.what());
            }
        }
    }
}

// --- banners

void MyAdsFunctions::ShowBannerAd() { ShowBanner(BannerAdTypes::BANNER_ADMOB); }
void MyAdsFunctions::HideBannerAd() { HideBanner(BannerAdTypes::BANNER_ADMOB); }
void MyAdsFunctions::ShowBannerAdmobAd_2nd() { ShowBanner(BannerAdTypes::BANNER_ADMOB_2nd); }
void MyAdsFunctions::HideBannerAdmobAd_2nd() { HideBanner(BannerAdTypes::BANNER_ADMOB_2nd); }
void MyAdsFunctions::ShowAdaptiveBannerAd() { ShowBanner(BannerAdTypes::ADAPTIVE_ADMOB); }
void MyAdsFunctions::HideAdaptiveBannerAd() { HideBanner(BannerAdTypes::ADAPTIVE_ADMOB); }
void MyAdsFunctions::ShowNativeBannerAd() { ShowBanner(BannerAdTypes::MREC_ADMOB); }
void MyAdsFunctions::HideNativeBannerAd() { HideBanner(BannerAdTypes::MREC_ADMOB); }

// Banners already up are hidden one by one, because ShowBanner's check only holds back new ones.
void MyAdsFunctions::DisableAllAds() {
    HideNativeBannerAd();
    HideAdaptiveBannerAd();
    HideBannerAd();
    HideBannerAdmobAd_2nd();
    AdConstants::disableAds();
}

// --- interstitials

void MyAdsFunctions::SpawnAdBreak(bool timerAd, bool admobAd, bool admobAd2nd) {
    if (engine::IsUnset(adBreak)) {
        engine::LogWarning("MyAdsFunctions: no ad-break template; the interstitial is skipped");
        return;
    }
    // The flags are written after Instantiate returns, so code in ShowAd that runs during
    // instantiation does not see them yet.
    auto& g = world().Instantiate(adBreak);
    if (auto* breakPanel = g.GetComponentInChildren<ShowAd>(true)) {
        breakPanel->timerAd = timerAd;
        breakPanel->admobAd = admobAd;
        breakPanel->admobAd_2nd = admobAd2nd;
    }
}

// When nothing is ready no panel appears, and the gathered play time is dropped, so a timed ad has
// to wait its full time again.
void MyAdsFunctions::ShowInterstitialAd(bool timerAd) {
    if (IsInterstitialAdAvailable())
        SpawnAdBreak(timerAd, false, false);
    else
        adTimer = 0;
}

// Not a plain query: every "no" also asks the controller to load an interstitial, so that a later
// call may find one. The Admob checks below work the same way for their own units.
bool MyAdsFunctions::IsInterstitialAdAvailable() {
    AdController* c = Controller();
    if (c && c->IsInterstitialReady()) return true;
    if (c) c->LoadAd(AdType::INTERSTITIAL);
    return false;
}

// The resume mark is set before the ad is asked for, so it is already in place when the ad takes
// the screen. The other show methods keep the same order.
void MyAdsFunctions::Interstitial() {
    AppOpenAdManagerResumeFromAds();
    if (AdController* c = Controller()) c->ShowAd(AdType::INTERSTITIAL);
}

// Tries the unit whose turn it is and falls back to the other, so at most one panel is put up.
// With nextAdmobAdNum at 2 and the second unit not ready, the check starts a load for it and the
// first unit gets the panel. Any value other than 1 or 2 asks for nothing.
void MyAdsFunctions::ShowInterstitialAd_Admob() {
    auto tryUnit = [this](int unit) {
        if (unit == 1 ? IsInterstitialAdAvailable_Admob() : IsInterstitialAdAvailable_Admob_2nd()) {
            engine::LogInfo(unit == 1 ? "=====> Admob Ad Called <====="
                                      : "=====> Admob 2nd Ad Called <=====");
            SpawnAdBreak(false, unit == 1, unit == 2);
            return true;
        }
        return false;
    };
    if (nextAdmobAdNum == 1) {
        if (!tryUnit(1)) tryUnit(2);
    } else if (nextAdmobAdNum == 2) {
        if (!tryUnit(2)) tryUnit(1);
    }
}

bool MyAdsFunctions::IsInterstitialAdAvailable_Admob() {
    AdmobAdController* a = AdmobAdController::Instance.get();
    if (a && a->isIntersitialAvaiable()) return true;
    if (AdController* c = Controller()) c->LoadAd(AdType::INTERSTITIAL_ADMOB);
    return false;
}

bool MyAdsFunctions::IsInterstitialAdAvailable_Admob_2nd() {
    AdmobAdController* a = AdmobAdController::Instance.get();
    if (a && a->isIntersitialAvaiable_2nd()) return true;
    if (AdController* c = Controller()) c->LoadAd(AdType::INTERSTITIAL_ADMOB_2nd);
    return false;
}

void MyAdsFunctions::Interstitial_Admob() {
    // The turn passes to the other unit here, at the show call, and not when the panel is put up.
    // Interstitial_Admob_2nd hands it back, so the units alternate as long as both are ready.
    nextAdmobAdNum = 2;
    AppOpenAdManagerResumeFromAds();
    if (AdController* c = Controller()) c->ShowAd(AdType::INTERSTITIAL_ADMOB);
}

void MyAdsFunctions::Interstitial_Admob_2nd() {
    nextAdmobAdNum = 1;
    AppOpenAdManagerResumeFromAds();
    if (AdController* c = Controller()) c->ShowAd(AdType::INTERSTITIAL_ADMOB_2nd);
}

// Counts at most once until Awake clears firstAdShowed; calls after that return at once and leave
// the counters alone.
void MyAdsFunctions::AdAttemptAfterAdFailedToShow() {
    if (!attemptToShowAdOnNextLevel || firstAdShowed) return;
    levelsPlayedAfterAd = 0;
    totalLevelWinAdsShowed += 1;
    firstAdShowed = true;
    engine::LogInfo("LevelsPlayedAfterAd_Reset");
    engine::LogInfo("TotalLevelWinAdsShowed = " + std::to_string(totalLevelWinAdsShowed));
}

// Clears the time in either case; true starts the count from zero, false leaves it stopped.
void MyAdsFunctions::ResetAdTimer(bool timeStart, bool) {
    adTimer = 0;
    adTimerStart = timeStart;
}

// --- rewarded ads

void MyAdsFunctions::ShowRewardedAd(std::function<void()> success, std::function<void()> failure) {
    // One request at a time: a second one while an ad is out would take over the first one's
    // reward (the first video would pay for the second help) or show a second ad over it.
    // The same while a no-video dialog is open: closing it fails the request that opened it.
    if (rewardedAdCalled || (!canShowRewarded && rewardedAdDialogue)) {
        // The caller that is turned away hears nothing: its actions are neither stored nor run.
        engine::LogInfo("A rewarded request is already under way; this one is ignored");
        return;
    }
    // Both actions are stored before the request starts, because ShowRewardedAd can end it before
    // returning, for instance when the dialog template is unset and the failure action runs at
    // once.
    rewardAction = std::move(success);
    dontRewardAction =
        failure ? std::move(failure)
                : std::function<void()>([] { engine::LogInfo("OnRewardedAd_Fail_Empty_Action"); });
    ShowRewardedAd();
}

// Carries on with the actions already stored. A ready video is shown; failing that,
// showInterstitialIfRewardedNotAvailable decides between an interstitial that earns the reward and
// a dialog that explains why there is no video.
void MyAdsFunctions::ShowRewardedAd() {
    // A dialog that went without its close button (its scene was unloaded) no longer blocks.
    if (!canShowRewarded && !rewardedAdDialogue) canShowRewarded = true;
    if (!canShowRewarded) return;
    if (AdAvailability()) {
        ShowRewarded();
        return;
    }
    if (AdAvailability()) {
        // Ready only on the second look: nothing is shown for this request, so it ends here
        // rather than leaving its reward for whatever result comes next.
        rewardAction = dontRewardAction = nullptr;
        return;
    }
    if (showInterstitialIfRewardedNotAvailable) {
        if (IsInterstitialAdAvailable()) {
            // The reward is paid as soon as the show call returns, not when the ad closes. It goes
            // through RewardUser directly, since rewardedAdCalled is not set and the event
            // handlers would ignore any result.
            Interstitial();
            RewardUser();
        } else if (!IsInterstitialAdAvailable()) {
            ShowDialogue(rewardedAdAvailability);
        }
        return;
    }
    ShowAdAvailabilityDialogue();
}

void MyAdsFunctions::ShowRewarded() {
    AppOpenAdManagerResumeFromAds();
    // Has to be set before ShowAd. If the controller reported "no video" from inside that call
    // while the flag was still false, the handler would ignore it and the two actions would stay
    // stored.
    rewardedAdCalled = true;
    if (AdController* c = Controller()) c->ShowAd(AdType::REWARDED);
}

// The network test comes first, so while offline the controller is neither asked for a video nor
// told to load one.
bool MyAdsFunctions::AdAvailability() { return IsInternetAvailable() && IsRewardedAdAvailable(); }

bool MyAdsFunctions::IsRewardedAdAvailable() {
    AdController* c = Controller();
    if (c && c->IsRewardedAdAvailable()) return true;
    if (c) c->LoadAd(AdType::REWARDED);
    return false;
}

bool MyAdsFunctions::IsInternetAvailable() {
    const bool reachable = AdConstants::isInternetReachable();
    engine::LogInfo(reachable ? "Internet Available" : "Internet Not Available");
    return reachable;
}

// The order matters: flag and actions are cleared, listeners are told, and the action runs last. A
// success action that calls ShowRewardedAd again is therefore accepted, because rewardedAdCalled
// is already false, and the actions it stores are not wiped by this call.
void MyAdsFunctions::EndRewardedRequest(bool give, const char* reason) {
    rewardedAdCalled = false;
    // Taken out first: an action may ask for the next video, which stores its own.
    auto action = std::exchange(give ? rewardAction : dontRewardAction, nullptr);
    (give ? dontRewardAction : rewardAction) = nullptr;
    Trace(give ? "reward_given" : "reward_cancelled", {{"reason", reason}});
    if (give)
        rewardGiven.Raise();
    else
        rewardCancelled.Raise();
    // Empty when OnSceneLoaded dropped the actions; the event above is still raised in that case.
    if (action) action();
}

void MyAdsFunctions::RewardUser() { EndRewardedRequest(true, "rewarded"); }

void MyAdsFunctions::DontRewardUser() { EndRewardedRequest(false, "dialog_closed"); }

void MyAdsFunctions::OnSceneLoaded() {
    if (!rewardAction && !dontRewardAction) return;
    // The help was asked for by a scene that is gone; its actions would reach objects that
    // no longer exist. The ad itself runs on, and its result finds nothing to run.
    engine::LogInfo("MyAdsFunctions: the scene changed; the pending reward is dropped");
    // rewardedAdCalled is left alone, so while an ad is still out a new request is refused until
    // its result arrives.
    rewardAction = dontRewardAction = nullptr;
}

void MyAdsFunctions::ShowDialogue(const engine::ObjectTemplate& dialogue) {
    if (engine::IsUnset(dialogue)) {
        // No dialog to close means nothing would ever end this request.
        engine::LogWarning("MyAdsFunctions: no dialog template; the rewarded request fails");
        DontRewardUser();
        return;
    }
    // Together with the live reference on the next line this blocks further requests while the
    // dialog is open. Once that reference is empty, ShowRewardedAd lifts the block by itself.
    canShowRewarded = false;
    rewardedAdDialogue = engine::RefOf(world().Instantiate(dialogue));
}

void MyAdsFunctions::ShowAdAvailabilityDialogue() {
    // A dialog that is still open is kept, so repeated requests do not stack panels.
    if (rewardedAdDialogue) return;
    ShowDialogue(AdConstants::isInternetReachable() ? rewardedAdAvailability
                                                    : internetAvailability);
}

// --- app-open ads

void MyAdsFunctions::ShowFirstAppOpenAd() { ShowFirstAppOpenAd_Admob(0); }

// Even a wait of 0 goes through the sequence, so the check of firstAOAShowed is the same for both
// entry points.
void MyAdsFunctions::ShowFirstAppOpenAd_Admob(float sec) {
    StartSequence(ShowFirstAppOpenAd_Admob_Coroutine(sec));
}

engine::Sequence MyAdsFunctions::ShowFirstAppOpenAd_Admob_Coroutine(float sec) {
    co_await engine::Wait(sec);
    // Tested after the wait, so an ad marked as shown in the meantime prevents a second one.
    if (!firstAOAShowed) ShowAppOpen_Alternatives(firstAppOpenCount);
}

// Count is how many ads to aim for over three slots. 1 shows the first ready slot in the order 1,
// 2, 3. 2 shows slot 1 if it is ready, and also slot 2 or, failing that, slot 3; with only 1 and 3
// ready, both are shown. 3 tries every slot. Any other count shows nothing, so the initial
// afterInterstitialAppOpenCount of 0 means no ad after an interstitial.
void MyAdsFunctions::ShowAppOpen_Alternatives(int count) {
    AppOpenAdManager& m = AppOpenAdManager::Instance();
    auto show = [&](int slot) {
        // False means the slot was empty and lets the caller move on to the next one; true means
        // only that the show call was made.
        if (!m.HasAd(slot)) return false;
        m.ShowAdIfAvailable(slot);
        return true;
    };
    if (count == 1) {
        if (!show(1) && !show(2)) show(3);
    } else if (count == 2) {
        show(1);
        if (!show(2)) show(3);
    } else if (count == 3) {
        show(1);
        show(2);
        show(3);
    }
}

void MyAdsFunctions::ShowAppOpenAfterInterstitial() {
    AppOpenAdLauncher* l = AppOpenAdLauncher::instance.get();
    if (l && l->shouldShowAoaAfterInter) ShowAppOpen_Alternatives(afterInterstitialAppOpenCount);
}

void MyAdsFunctions::AppOpenAdManagerResumeFromAds() { AdConstants::SetResumeFromAds(true); }

// --- remote settings, counters, links, analytics

void MyAdsFunctions::Load_Remote_Data(const std::string& json) {
    std::string problem;
    adsConfig = AdsConfig::FromJson(json, &problem);
    // A problem is logged but does not stop the method: the values below are taken from whatever
    // FromJson returned.
    if (!problem.empty()) engine::LogWarning("remote advertising settings: " + problem);
    firstAppOpenCount = adsConfig.AOA_Count_First_AppOpen;
    resumeAppOpenCount = adsConfig.AOA_Count_Resume_AppOpen;
    afterInterstitialAppOpenCount = adsConfig.AOA_Count_After_Interstitial;
    // Replaces the designer's list. The last entry is the general limit, and because FixedUpdate
    // clamps the counter, it serves every counter of 4 or more.
    adTimerMAX = {adsConfig.Ad_Timer_MAX_1st_Ad, adsConfig.Ad_Timer_MAX_2nd_Ad,
                  adsConfig.Ad_Timer_MAX_3rd_Ad, adsConfig.Ad_Timer_MAX_4th_Ad,
                  adsConfig.Ad_Timer_MAX};
}

// Any slot outside the array counts as switched off. The sign is tested before the cast, which
// would turn -1 into a huge index.
bool MyAdsFunctions::MainMenuAdShow(int slot) const {
    return slot >= 0 && slot < static_cast<int>(adsConfig.MainMenu_Ad_Show.size()) &&
           adsConfig.MainMenu_Ad_Show[static_cast<size_t>(slot)];
}

void MyAdsFunctions::AppOpenLevelWinCounter() {
    if (!engine::Store()) return;
    // The counter's key is a designer-set string, so changing it starts a separate count.
    const int wins = engine::Store()->AddToCounter(AppOpenLevelWinCounterString, 1);
    engine::LogInfo("Total_Levels_Win = " + std::to_string(wins));
}

void MyAdsFunctions::RateUSINAPP() {
    if (InappReviewManager* r = inappReviewManager.get()) r->showRateMenu();
}

// Runs on every OnEnable and reads the links again, except that a terms link which is already
// filled in is kept. The rating link is made by joining two settings.
void MyAdsFunctions::SetURLs() {
    rateUsLink = LinkSetting("ads.links.storePage") + LinkSetting("ads.links.packageName");
    const int account = static_cast<int>(android_Account);
    // Keeps the account within the eight enum values. The return comes after the rating link is
    // set, so that link does not depend on the account.
    if (account < 0 || account > 7) return;
    moreGamesLink = LinkSetting("ads.links.moreGames", account);
    privacyPolicyLink = LinkSetting("ads.links.privacyPolicy", account);
    if (termsOfUseLink.empty()) termsOfUseLink = LinkSetting("ads.links.termsOfUse");
}

void MyAdsFunctions::Open_RateUs_URL() { OpenLink(rateUsLink); }
void MyAdsFunctions::Open_More_Games_URL() { OpenLink(moreGamesLink); }
void MyAdsFunctions::Open_Terms_Of_Use_URL() { OpenLink(termsOfUseLink); }
void MyAdsFunctions::Open_Privacy_Policy_URL() { OpenLink(privacyPolicyLink); }

// The level's events go straight to the analytics service; they do not wait for the analytics
// manager to report the service started.
void MyAdsFunctions::FirebaseAnalyticsEvent(int levelNum) {
    const std::string count = std::to_string(levelNum);
    SendAnalyticsEvent("LEVEL_ANALYSIS", {{"Started", count}});
    engine::LogInfo("LEVEL_ANALYSIS_Level_" + count + "_Started");
}

void MyAdsFunctions::FirebaseEvent(const std::string& eventName) {
    SendAnalyticsEvent(eventName, {});
    // Written even when there was no service or sending failed, so this log line does not prove
    // that the event went out.
    engine::LogInfo(eventName);
}

void MyAdsFunctions::SendAnalyticsEvent(const std::string& name,
                                        const sdk::EventParameters& parameters) {
    try {
        if (auto* service = sdk::AnalyticsServices::Current().analytics())
            service->LogEvent(name, parameters);
    } catch (const std::exception& e) {
        engine::LogError("analytics event '" + name + "' failed: " + e.what());
    }
}

void MyAdsFunctions::RegisterBindings(engine::BindingBuilder<MyAdsFunctions>& b) {
    // ShowRewardedAd has two overloads, and the cast picks the one without arguments. That
    // operation therefore runs with whatever actions are already stored.
    b.Op("ShowBannerAd", &MyAdsFunctions::ShowBannerAd)
        .Op("HideBannerAd", &MyAdsFunctions::HideBannerAd)
        .Op("ShowBannerAdmobAd_2nd", &MyAdsFunctions::ShowBannerAdmobAd_2nd)
        .Op("HideBannerAdmobAd_2nd", &MyAdsFunctions::HideBannerAdmobAd_2nd)
        .Op("ShowAdaptiveBannerAd", &MyAdsFunctions::ShowAdaptiveBannerAd)
        .Op("HideAdaptiveBannerAd", &MyAdsFunctions::HideAdaptiveBannerAd)
        .Op("ShowNativeBannerAd", &MyAdsFunctions::ShowNativeBannerAd)
        .Op("HideNativeBannerAd", &MyAdsFunctions::HideNativeBannerAd)
        .Op("DisableAllAds", &MyAdsFunctions::DisableAllAds)
        .Op("ShowInterstitialAd", &MyAdsFunctions::ShowInterstitialAd)
        .Op("Interstitial", &MyAdsFunctions::Interstitial)
        .Op("ShowInterstitialAd_Admob", &MyAdsFunctions::ShowInterstitialAd_Admob)
        .Op("Interstitial_Admob", &MyAdsFunctions::Interstitial_Admob)
        .Op("Interstitial_Admob_2nd", &MyAdsFunctions::Interstitial_Admob_2nd)
        .Op("ResetAdTimer", &MyAdsFunctions::ResetAdTimer)
        .Op("ShowRewardedAd",
            static_cast<void (MyAdsFunctions::*)()>(&MyAdsFunctions::ShowRewardedAd))
        .Op("DontRewardUser", &MyAdsFunctions::DontRewardUser)
        .Op("ShowFirstAppOpenAd", &MyAdsFunctions::ShowFirstAppOpenAd)
        .Op("ShowFirstAppOpenAd_Admob", &MyAdsFunctions::ShowFirstAppOpenAd_Admob)
        .Op("ShowAppOpen_Alternatives", &MyAdsFunctions::ShowAppOpen_Alternatives)
        .Op("Load_Remote_Data", &MyAdsFunctions::Load_Remote_Data)
        .Op("AppOpenLevelWinCounter", &MyAdsFunctions::AppOpenLevelWinCounter)
        .Op("RateUSINAPP", &MyAdsFunctions::RateUSINAPP)
        .Op("Open_RateUs_URL", &MyAdsFunctions::Open_RateUs_URL)
        .Op("Open_More_Games_URL", &MyAdsFunctions::Open_More_Games_URL)
        .Op("Open_Terms_Of_Use_URL", &MyAdsFunctions::Open_Terms_Of_Use_URL)
        .Op("Open_Privacy_Policy_URL", &MyAdsFunctions::Open_Privacy_Policy_URL)
        .Op("FirebaseEvent", &MyAdsFunctions::FirebaseEvent);
    b.Field("showInterstitialAdBreakPanel", &MyAdsFunctions::showInterstitialAdBreakPanel)
        .Field("showInterstitialIfRewardedNotAvailable",
               &MyAdsFunctions::showInterstitialIfRewardedNotAvailable)
        .Field("attemptToShowAdOnNextLevel", &MyAdsFunctions::attemptToShowAdOnNextLevel)
        .Field("analyticsInGameplay", &MyAdsFunctions::analyticsInGameplay)
        .Field("analyticsTimerMAX", &MyAdsFunctions::analyticsTimerMAX)
        .Field("adTimerMAX", &MyAdsFunctions::adTimerMAX)
        .Field("sessionNum", &MyAdsFunctions::sessionNum)
        .Field("firstAOA", &MyAdsFunctions::firstAOA)
        .Field("firstAOAShowed", &MyAdsFunctions::firstAOAShowed)
        .Field("interstitialAdCalled", &MyAdsFunctions::interstitialAdCalled)
        .Field("canShowRewarded", &MyAdsFunctions::canShowRewarded)
        .Field("rewardedAdCalled", &MyAdsFunctions::rewardedAdCalled)
        .Field("adTimerStart", &MyAdsFunctions::adTimerStart)
        .Field("adTimer", &MyAdsFunctions::adTimer)
        .Field("adTimerMAXCounter", &MyAdsFunctions::adTimerMAXCounter)
        .Field("firstAppOpenCount", &MyAdsFunctions::firstAppOpenCount)
        .Field("resumeAppOpenCount", &MyAdsFunctions::resumeAppOpenCount)
        .Field("afterInterstitialAppOpenCount", &MyAdsFunctions::afterInterstitialAppOpenCount)
        .Field("nextAdmobAdNum", &MyAdsFunctions::nextAdmobAdNum)
        .Field("rateUsLink", &MyAdsFunctions::rateUsLink);
}

// Runs the call before returning, or skips it silently when no facade is live. Only exceptions
// derived from std::exception are caught; anything else reaches the caller. An empty function
// counts as caught too, since calling it throws std::bad_function_call.
void CallAds(const std::string& what, const std::function<void(MyAdsFunctions&)>& call) {
    MyAdsFunctions* facade = MyAdsFunctions::instance.get();
    if (!facade) return;
    try {
        call(*facade);
    } catch (const std::exception& e) {
        engine::LogError(what + " failed: " + e.what());
    }
}

void SendLevelEvent(const std::string& eventName) {
    // Capturing by reference is sound because CallAds does not keep the function after it returns.
    CallAds("Analytics event " + eventName,
            [&](MyAdsFunctions& facade) { facade.FirebaseEvent(eventName); });
}

}  // namespace ads
