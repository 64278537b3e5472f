// The second-network ad controller: two standard banners, the medium rectangle (the facade's
// "native banner") and two interstitial units that stay loaded and are reloaded after each use.
// It is reached through the mediation controller's dispatch, the facade's availability checks
// and the interstitial that stands in for a missing rewarded video. It starts loading once the
// network has started, and on devices with little memory it loads no interstitials.
#pragma once

#include <memory>
#include <string>

#include "ads/AdController.h"
#include "ads/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "sdk/DirectAdsSdk.h"

namespace ads {

class AdmobAdController : public engine::Component {
    CHECKPOINT_COMPONENT(AdmobAdController)
  public:
    using AdType = AdController::AdType;
    using BannerAdTypes = AdController::BannerAdTypes;

    static inline engine::Ref<AdmobAdController> Instance;

    // One interstitial unit: its loaded ad, whether a load is out, and the failed loads since
    // the last success (the back-off doubles up to 2^cap seconds).
    struct InterstitialUnit {
        int number = 1;
        int backoffCap = 6;
        std::unique_ptr<sdk::InterstitialAd> ad{};
        bool loading = false;
        // Its ad is on screen: not reloaded (which would take it down) nor shown again.
        bool showing = false;
        int retryAttempt = 0;
        sdk::Listener pendingLoad{};
        engine::SequenceHandle reload{};
    };

    // --- designer-set
    int lowMemoryLimit = 2048;
    bool isAdaptiveBanner = false;
    bool isAdaptiveBanner_2nd = false;
    sdk::AdPosition banner_Position = sdk::AdPosition::Top;
    sdk::AdPosition banner_Position_2nd = sdk::AdPosition::Top;
    sdk::AdPosition mrec_banner_Position = sdk::AdPosition::BottomLeft;
    bool shouldLoadIntersititialOnInitilization = true;
    bool shouldLoadIntersititialOnInitilization_2nd = true;
    bool shouldCallStaticOnFail = false;
    bool shouldCallStaticOnFail_2nd = false;
    bool shouldAdDelay = false;
    bool shouldAdDelay_2nd = false;

    // --- run time
    bool isBannerAdBeingRequested = false;
    bool isBannerAdBeingRequested_2nd = false;
    bool isMrecBannerAdBeingRequested = false;
    std::unique_ptr<sdk::BannerView> bannerView, bannerView_2nd, mrecBannerView;
    InterstitialUnit unit1{1, 6}, unit2{2, 8};
    // Consulted and cleared in the reward paths; nothing sets it.
    bool isShowingIntersitialReward = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- dispatch (from the mediation controller)
    void showAd(AdType ad, bool shouldUseAdBreak);
    void loadAd(AdType type);

    // --- banners
    void ShowBannerAd(BannerAdTypes type);
    void HideBannerAd(BannerAdTypes type);
    void DestroyBannerAd(BannerAdTypes type);
    void RequestBannerAd();
    void RequestBannerAd_2nd();
    void RequestNativeBannerAd();
    bool IsAdmobBannerAvailable() const { return bannerView != nullptr; }
    bool IsAdmobBannerAvailable_2nd() const { return bannerView_2nd != nullptr; }
    bool IsAdmobNativeBannerAvailable() const { return mrecBannerView != nullptr; }

    // --- interstitials
    bool isIntersitialAvaiable() const { return Available(unit1); }
    bool isIntersitialAvaiable_2nd() const { return Available(unit2); }
    void LoadAdmobInterstitialAd() { LoadUnit(unit1); }
    void LoadAdmobInterstitialAd_2nd() { LoadUnit(unit2); }
    void showAdmobInterstitialAd(bool shouldUseAdDelayCheck) {
        ShowUnit(unit1, shouldUseAdDelayCheck);
    }
    void showAdmobInterstitialAd_2nd(bool shouldUseAdDelayCheck) {
        ShowUnit(unit2, shouldUseAdDelayCheck);
    }
    std::string GetCurrentaAdmobInterstitialAdID() const;
    std::string GetCurrentaAdmobInterstitialAdID_2nd() const;

    // Runs once the network has started.
    void LoadAd();

    static void RegisterBindings(engine::BindingBuilder<AdmobAdController>& b);

  private:
    sdk::DirectAdsSdk* Sdk() const;
    static bool Available(const InterstitialUnit& u);
    void LoadUnit(InterstitialUnit& u);
    void ShowUnit(InterstitialUnit& u, bool shouldUseAdDelayCheck);
    void EndRewardFallbackWithoutAd();
    void RegisterHandlers(InterstitialUnit& u);
    void ScheduleLoad(InterstitialUnit& u, float seconds);
    engine::Sequence LoadAfter(InterstitialUnit* u, float seconds);
    // Creates and loads banner view `view` (1, 2 or the medium rectangle: 3).
    void RequestView(int view);
    void DestroyView(std::unique_ptr<sdk::BannerView>& view);

    bool duplicate_ = false;
    engine::StaticEvent<>::Id initListener_ = 0;
};

}  // namespace ads
