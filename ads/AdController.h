// The mediation ad controller: the one owner of the mediation network. It starts the network
// once consent is settled, keeps one interstitial and one banner loaded, shows the rewarded
// video the network preloads, and is the dispatcher of every ad request of the facade: each
// names an ad kind, served here or handed to the second-network controller. It owns the time of
// the last interstitial (the ad delay), the events through which rewarded results reach the
// facade, and the interstitial that stands in for a missing rewarded video.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "ads/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "sdk/AdKinds.h"
#include "sdk/Event.h"
#include "sdk/MediationSdk.h"

namespace ads {

class AdmobAdController;
class InappReviewManager;

class AdController : public engine::Component {
    CHECKPOINT_COMPONENT(AdController)
  public:
    using AdType = sdk::AdType;
    using BannerAdTypes = sdk::BannerAdTypes;
    // The member's name, as analytics and revenue reports send it.
    static const char* Name(AdType t);
    static const char* Name(BannerAdTypes t);

    static inline engine::Ref<AdController> instance;
    // The live controller; logs an error when there is none.
    static AdController* Instance();

    // A rewarded result that the facade turns into its success or failure action.
    static inline engine::StaticEvent<> gaveRewardMethod, cancelRewardedAdMethod,
        noRewardedVideoMethod;
    static inline engine::StaticEvent<bool> updateGameSoundMethod;
    static inline engine::StaticEvent<const nlohmann::json&> onFirebaseRemoteConfigSuccess;
    // Opens the five-star dialog; the test harness listens.
    static inline engine::StaticEvent<> reviewDialogMethod;

    // A rewarded event that arrives this long (real seconds) after the close still counts:
    // some networks send the close first.
    static constexpr float kLateRewardSeconds = 1.0f;

    // --- designer-set
    bool callOnlyAdmob = false;
    bool isAdaptiveBanner = false;
    bool shouldBannerIgnoreNotchArea = false;
    bool showBannerOnIntialization = false;
    bool showBannerOnLoadSuccess = false;
    bool callAdmobIntersititialOnFail = false;
    bool shouldResetIntersititialTimeOnReward = false;
    bool CallLpIntersititial = false;
    bool CallLpIntersititialAndAdmobIntersititial = false;
    bool dontDestroyOnLoad = true;
    sdk::BannerPosition bannerPosition = sdk::BannerPosition::BottomCenter;

    // --- run time
    bool isSdkInitialized = false;
    bool canDestoryBanner = true;
    int bannerRetryAttempt = 0;
    bool isBannerAdShowing = false;
    bool isBannerAdisbeingLoaded = false;
    bool isInterstitialAdisbeingLoaded = false;
    int interstitialRetryAttempt = 0;
    bool isRewardedAdisbeingLoaded = false;
    int rewardedRetryAttempt = 0;
    engine::Ref<InappReviewManager> iapInstance;
    // Real seconds of the run: the last interstitial close (or reward) and rewarded close.
    double currentTime_Interstitial = 0;
    double currentTime_Rewarded = -1e18;
    std::unique_ptr<sdk::MediationInterstitial> interstitialAd;
    std::unique_ptr<sdk::MediationBanner> bannerAd;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // --- dispatch
    void ShowAd(AdType type);
    void LoadAd(AdType type);
    void ShowBannerAd(BannerAdTypes type);
    void HideBannerAd(BannerAdTypes type);
    void DestroyBannerAd(BannerAdTypes type);

    void StartAdController();

    // --- banner
    void ShowBanner();
    void LoadBanner();
    void HideBanner();
    void ToggleBannerVisibility(bool show);
    bool IsBannerAdAvailable() const;
    bool IsBannerAdReadyToLoad() const;
    void ShowMrecBanner();

    // --- interstitial
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void ShowInterstitial(bool shouldUseAdDelay);
    void ResetInterstitialTime();
    bool IsInterstitialReady() const;
    void UpdateGameSound(bool status);
    void OnFirebaseCompleteFetching(const nlohmann::json& values);
    // The mediation network's revenue of one impression, passed on to the analytics manager.
    void ImpressionDataReadyEvent(const sdk::ImpressionData& data);
    void PromptRateMenu(bool ratePopUp);

    // --- rewarded
    bool IsRewardedAdAvailable() const;
    void ShowRewardedAd();
    void ResetRewardedTime();
    void DecideForReward();
    void GaveReward();
    void CancelReward();
    void NoAdAvailable();

    static void RegisterBindings(engine::BindingBuilder<AdController>& b);

  private:
    double Now() const;
    sdk::MediationSdk* Sdk() const;
    void RouteBanner(BannerAdTypes type, void (AdController::*banner)(),
                     void (AdController::*mrec)(),
                     void (AdmobAdController::*second)(BannerAdTypes));
    void ScheduleInterstitialLoad(float seconds);
    engine::Sequence LoadInterstitialAfter(float seconds);
    engine::Sequence LoadBannerAfter(float seconds);
    engine::Sequence WaitForLateReward();
    // The rewarded video could not be shown: an interstitial in its place, or no ad at all.
    void RewardedFallback();
    void StopLateRewardWait();

    void OnSdkInitialized();
    void OnRewardedAvailable();
    void OnRewarded();
    void OnRewardedClosed();
    void OnRewardedShowFailed(const sdk::MediationError& error);

    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(const sdk::MediationError& error);
    void OnInterstitialDisplayFailed(const sdk::MediationError& error);
    void OnInterstitialClosed();

    bool duplicate_ = false;
    // The interstitial is on screen (shown and not yet closed or failed): it is neither
    // replaced by a new load nor shown over.
    bool interstitialShowing_ = false;
    // A rewarded video is on screen (shown and not yet closed or failed).
    bool rewardedShowing_ = false;
    // Closed without its reward: a late rewarded event may still come.
    bool awaitingLateReward_ = false;
    engine::SequenceHandle lateReward_, interstitialReload_, bannerReload_;
    std::vector<sdk::Listener> sdkListeners_;
    engine::StaticEvent<const nlohmann::json&>::Id remoteValuesListener_ = 0;
};

}  // namespace ads
