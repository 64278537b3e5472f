// What every advertising component shares: the switches of the ad kinds, the flags the
// controllers set while ads run (the reward of the current showing, the interstitial standing in
// for a rewarded ad, the returns from full-screen ads that must not bring an app-open ad), the
// saved "ads on" and "may ask for a rating" values, the app-start count, the internet check and
// the coloured log helpers.
#pragma once

#include <string>

#include "ads/RunState.h"

namespace ads {

struct AdConstants {
    // --- switches
    static inline bool showBannerAd = true;
    static inline bool showNativeBannerAd = true;
    static inline bool showRewardedAd = true;
    // Seconds from the last interstitial close (or reward) to the next interstitial.
    static inline int adDelay = 10;
    // Seconds from the last rewarded close to the next rewarded ad counting as available.
    static inline int AdDelayReward = 1;

    // --- run-time flags
    static inline bool isShowingLPIntersititialReward = false;
    static inline bool sawRewarded = false;
    static inline bool resumeFromAds_1st = false;
    static inline bool resumeFromAds_2nd = false;
    static inline bool resumeFromAds_3rd = false;
    static inline bool IsAdWasShowing = false;

    // The three returns from a full-screen ad, set before one shows and cleared when it fails.
    static void SetResumeFromAds(bool on);

    // --- saved values
    static constexpr const char* kAdsKey = "ADS_KEY";
    static constexpr const char* kRateKey = "RATE_KEY";
    static constexpr const char* kGameSession = "GameSession";

    // Ads are on while the saved "ADS_KEY" is 1 (its default).
    static bool shouldDisplayAds();
    static void disableAds();
    static void EnableAds();
    static bool shouldDisplayRateMenu();
    static void userHasRatedApp();
    static int getGameSession();
    static void CountGameSession();

    static bool isInternetReachable();
    static bool GetInternetStatus() { return isInternetReachable(); }

    static void DebugGreen(const std::string& message);
    static std::string Colorize(const std::string& text, const std::string& color, bool bold);
};

}  // namespace ads
