// The ad facade: the one advertising object that gameplay and the menus talk to. It shows and
// hides banners, asks for interstitials (through the "AD BREAK IN" countdown), asks for rewarded
// ads with a success and a failure action, shows the app-open ad at first start, opens the
// rating prompt, keeps the play-time timer of the timed interstitials and holds the remote
// advertising settings. It never talks to a network itself: the mediation controller serves it,
// forwarding second-network requests. Callers test `instance` first and skip the call when no
// facade is live, so the game plays the same without advertising.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsConfig.h"
#include "ads/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/World.h"
#include "sdk/AnalyticsTypes.h"

namespace ads {

class InappReviewManager;

class MyAdsFunctions : public engine::Component {
    CHECKPOINT_COMPONENT(MyAdsFunctions)
  public:
    enum class Android_Account {
        Account0,
        Account1,
        Account2,
        Account3,
        Account4,
        Account5,
        Account6,
        Account7
    };

    static inline engine::Ref<MyAdsFunctions> instance;

    // --- designer-set
    std::string mainMenuSceneName = "MainMenu";
    std::string gameplaySceneName = "GamePlay";
    std::string AppOpenLevelWinCounterString = "AppOpenLevelWinCounterString";
    bool showInterstitialAdBreakPanel = false;
    bool showInterstitialIfRewardedNotAvailable = false;
    bool attemptToShowAdOnNextLevel = false;
    engine::Ref<InappReviewManager> inappReviewManager;
    engine::ObjectTemplate adBreak;
    engine::ObjectTemplate internetAvailability;
    engine::ObjectTemplate rewardedAdAvailability;
    bool analyticsInGameplay = false;
    int analyticsTimerMAX = 60;
    std::vector<int> adTimerMAX;
    AdsConfig adsConfig;
    Android_Account android_Account = Android_Account::Account0;

    // --- run time
    int sessionNum = 0;
    int levelsPlayed = 0, levelsPlayedAfterAd = 0, totalLevelWinAdsShowed = 0;
    bool firstAdShowed = false;
    bool firstAOA = true;
    bool firstAOAShowed = false;
    bool interstitialAdCalled = false;
    bool canShowRewarded = true;
    bool rewardedAdCalled = false;
    engine::Ref<engine::GameObject> rewardedAdDialogue;
    float analyticsTimer = 0;
    // The timed interstitials count play time while this is on.
    bool adTimerStart = false;
    float adTimer = 0;
    int adTimerMAXCounter = 0;
    int firstAppOpenCount = 1;
    int resumeAppOpenCount = 1;
    int afterInterstitialAppOpenCount = 0;
    std::string rateUsLink, moreGamesLink, termsOfUseLink, privacyPolicyLink;
    int nextAdmobAdNum = 1;
    std::function<void()> rewardAction, dontRewardAction;

    // A rewarded request's outcome as it reached game code: given (the success action ran, or
    // would have, had it not been dropped), or cancelled.
    static inline engine::StaticEvent<> rewardGiven, rewardCancelled;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // --- banners (each show asks whether ads are on; the hides always pass)
    virtual void ShowBannerAd();
    void HideBannerAd();
    virtual void ShowBannerAdmobAd_2nd();
    void HideBannerAdmobAd_2nd();
    void ShowAdaptiveBannerAd();
    void HideAdaptiveBannerAd();
    virtual void ShowNativeBannerAd();
    virtual void HideNativeBannerAd();
    void DisableAllAds();

    // --- interstitials
    virtual void ShowInterstitialAd(bool timerAd);
    bool IsInterstitialAdAvailable();
    void Interstitial();
    void ShowInterstitialAd_Admob();
    bool IsInterstitialAdAvailable_Admob();
    bool IsInterstitialAdAvailable_Admob_2nd();
    void Interstitial_Admob();
    void Interstitial_Admob_2nd();
    void AdAttemptAfterAdFailedToShow();
    void ResetAdTimer(bool timeStart, bool giveReward);

    // --- rewarded ads
    virtual void ShowRewardedAd(std::function<void()> success, std::function<void()> failure);
    void ShowRewardedAd();
    void ShowRewarded();
    bool AdAvailability();
    bool IsRewardedAdAvailable();
    bool IsInternetAvailable();
    void RewardUser();
    void DontRewardUser();
    void ShowDialogue(const engine::ObjectTemplate& dialogue);
    void ShowAdAvailabilityDialogue();

    // --- app-open ads
    void ShowFirstAppOpenAd();
    virtual void ShowFirstAppOpenAd_Admob(float sec);
    // The wait and the first-start app-open ad, as a sequence another component can run.
    virtual engine::Sequence ShowFirstAppOpenAd_Admob_Coroutine(float sec);
    void ShowAppOpen_Alternatives(int count);
    void ShowAppOpenAfterInterstitial();
    void AppOpenAdManagerResumeFromAds();

    // --- remote settings, counters, links, analytics
    // Takes the remote advertising settings (the JSON text of the first remote value).
    void Load_Remote_Data(const std::string& json);
    // Whether the menu ad slot `slot` (0 to 5) is switched on by the remote advertising
    // settings; the menu shows its ad icon and its ad break only then.
    virtual bool MainMenuAdShow(int slot) const;
    void AppOpenLevelWinCounter();
    virtual void RateUSINAPP();
    void Open_RateUs_URL();
    void Open_More_Games_URL();
    void Open_Terms_Of_Use_URL();
    void Open_Privacy_Policy_URL();
    void FirebaseAnalyticsEvent(int levelNum);
    virtual void FirebaseEvent(const std::string& eventName);

    static void RegisterBindings(engine::BindingBuilder<MyAdsFunctions>& b);

  private:
    void SetURLs();
    void SpawnAdBreak(bool timerAd, bool admobAd, bool admobAd2nd);
    // Ends the rewarded request in progress, running at most one of its actions.
    void EndRewardedRequest(bool give, const char* reason);
    void OnSceneLoaded();
    // One event to the analytics service, when there is one; a failure is logged, play goes on.
    static void SendAnalyticsEvent(const std::string& name, const sdk::EventParameters& parameters);

    engine::StaticEvent<>::Id gaveId_ = 0, cancelId_ = 0, noAdId_ = 0;
    bool adTimerMAXWarned_ = false;
};

// Runs `call` on the ad facade when one is live. Behind the facade are the analytics and
// rating services, which must never stop play: what they throw is logged as "WHAT failed: ..."
// and the game goes on.
void CallAds(const std::string& what, const std::function<void(MyAdsFunctions&)>& call);
// Sends a level-progress event ("Level_Num_7_Start_MyEvent") to analytics through the facade.
void SendLevelEvent(const std::string& eventName);

}  // namespace ads
