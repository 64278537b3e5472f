// The sandbox direct ad network: starts with a status per adapter, fills interstitials,
// app-open ads and banner views by the settings of "sandbox.direct.<kind>" (the kind told
// from the ad unit, as the network's console would), shows full-screen ads as an overlay that
// pauses the game, expires loaded ads after "expireSeconds" and reports paid events in
// millionths of US dollars.
#pragma once

#include <memory>
#include <string>

#include "sdk/DirectAdsSdk.h"
#include "sdk/sandbox/SandboxCore.h"

namespace sdk {

class SandboxDirect : public DirectAdsSdk, public std::enable_shared_from_this<SandboxDirect> {
  public:
    explicit SandboxDirect(std::shared_ptr<SandboxCore> core);

    void SetIOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override { mainThread_ = onMainThread; }
    void SetRequestConfiguration(const RequestConfiguration& config) override { config_ = config; }

    Listener Initialize(InitCallback done) override;
    Listener LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                              LoadCallback<InterstitialAd> done) override;
    Listener LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                         LoadCallback<AppOpenAd> done) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, const AdSize& size,
                                                 AdPosition position) override;

    SandboxCore& core() { return *core_; }
    const RequestConfiguration& requestConfiguration() const { return config_; }
    bool raisesEventsOnMainThread() const { return mainThread_; }
    // The kind an ad unit is set up for ("interstitial", "banner2", ...), or empty when the
    // network has no such unit.
    std::string KindOfUnit(const std::string& adUnitId) const;
    ResponseInfo Response(const std::string& kind);
    // One impression: its value, the trace, and the paid event it raises.
    AdValue Paid(const std::string& kind, const std::string& unit);

  private:
    template <class Ad, class Impl>
    Listener Load(const std::string& adUnitId, const std::string& family, LoadCallback<Ad> done);

    std::shared_ptr<SandboxCore> core_;
    bool pauseOnBackground_ = false;
    bool mainThread_ = false;
    RequestConfiguration config_;
    uint64_t responses_ = 0;
};

}  // namespace sdk
