// The sandbox mediation network: starts after a short wait (or fails to, as the settings
// say), fills interstitials and banners by the settings of "sandbox.mediation.<kind>", keeps a
// rewarded video loaded by itself once started with it in the preload list, shows full-screen
// ads as an overlay that pauses the game while the pause setting is on, and reports every
// impression with its revenue in US dollars.
#pragma once

#include <memory>
#include <string>

#include "sdk/MediationSdk.h"
#include "sdk/sandbox/SandboxCore.h"

namespace sdk {

class SandboxMediation : public MediationSdk,
                         public std::enable_shared_from_this<SandboxMediation> {
  public:
    explicit SandboxMediation(std::shared_ptr<SandboxCore> core);

    void ValidateIntegration() override;
    std::string Version() const override { return "sandbox-mediation 1.0"; }
    void Init(const std::string& appKey, const std::vector<MediationAdFormat>& preload) override;
    void Init(const std::string& appKey) override;
    bool initialized() const override { return state_ == State::Ready; }

    void SetMetaData(const std::string& key, const std::string& value) override;
    void SetConsent(bool consent) override { consent_ = consent; }
    void SetPauseGame(bool pause) override { pauseGame_ = pause; }
    bool pauseGame() const override { return pauseGame_; }
    void OnApplicationPause(bool paused) override { appPaused_ = paused; }

    std::unique_ptr<MediationInterstitial> CreateInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<MediationBanner> CreateBanner(const std::string& adUnitId,
                                                  const MediationBannerConfig& config) override;

    bool IsRewardedVideoAvailable() const override { return rewardedReady_; }
    void ShowRewardedVideo(const std::string& placement) override;

    // For the ad objects and tests.
    SandboxCore& core() { return *core_; }
    bool consent() const { return consent_; }
    const std::string* metaData(const std::string& key) const;
    bool starting() const { return state_ == State::Starting; }
    // Starts a load as the network's start-up allows: `fill` at once once the network has
    // started, as soon as it has when it is starting (unless `alive` has gone by then), and
    // `refuse` on the next frame (its answer kept in `answer`) when it is not starting at all.
    void StartLoad(Listener& answer, std::weak_ptr<bool> alive, std::function<void()> fill,
                   std::function<void()> refuse);
    // One impression of `kind` on `unit`: its revenue, the impression record and the trace.
    MediationAdInfo Impression(const std::string& kind, const std::string& unit,
                               const std::string& placement);
    MediationAdInfo Info(const std::string& kind, const std::string& unit,
                         const std::string& placement = {}) const;

  private:
    enum class State { Off, Starting, Ready, Failed };
    void LoadRewarded();
    std::string RewardedUnit() const;

    std::shared_ptr<SandboxCore> core_;
    State state_ = State::Off;
    std::string appKey_;
    bool preloadRewarded_ = false;
    bool consent_ = false;
    bool pauseGame_ = false;
    bool appPaused_ = false;
    std::vector<std::pair<std::string, std::string>> metaData_;
    std::vector<std::function<void()>> whenStarted_;

    bool rewardedReady_ = false;
    bool rewardedLoading_ = false;
    int rewardedFailures_ = 0;
};

}  // namespace sdk
