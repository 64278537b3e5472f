// The app-open ads: the one loaded ad of each of three slots (only the first loads and shows in
// this game), loaded through three unit ids tried in order of preference, thrown away once it
// is four hours old (or the network says it has gone stale), and shown when asked. One for the
// whole run.
#pragma once

#include <memory>

#include "ads/RunState.h"
#include "sdk/DirectAdsSdk.h"
#include "sdk/Event.h"

namespace ads {

class AppOpenAdManager {
  public:
    static constexpr double kMaxAgeSeconds = 4 * 3600;

    static AppOpenAdManager& Instance();

    std::unique_ptr<sdk::AppOpenAd> ad;
    double loadTime = 0;  // real seconds of the run when `ad` finished loading
    bool isShowingAd = false;
    int tierIndex = 1;

    static inline bool ConfigResumeApp = true;
    static inline bool ConfigOpenApp_2nd = true;
    static inline bool ConfigOpenApp_3rd = true;

    // Slot 1 holds an ad younger than four hours that the network still shows.
    bool IsAdAvailable() const;
    // Slots 2 and 3 never load in this game.
    bool IsAdAvailable_2nd() const { return false; }
    bool IsAdAvailable_3rd() const { return false; }
    // Whether slot `slot` (1 to 3) holds an ad at all, fresh or not.
    bool HasAd(int slot) const { return slot == 1 && ad != nullptr; }

    void LoadAd() { LoadAOA_1st(); }
    void LoadAOA_1st();
    void LoadAOA_2nd() {}
    void LoadAOA_3rd() {}
    void ShowAdIfAvailable_1st();
    void ShowAdIfAvailable_2nd() {}
    void ShowAdIfAvailable_3rd() {}
    void ShowAdIfAvailable(int slot);

    // Drops the ads and any load on its way (the run is over).
    void Clear();

  private:
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const sdk::AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandlePaidEvent(const sdk::AdValue& value);
    void ForgetAd();

    sdk::Listener pendingLoad_;
};

}  // namespace ads
