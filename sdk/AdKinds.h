// The kinds of ad the game asks the networks for, full-screen and banner: what the ad
// controllers serve and what analytics reports them as.
#pragma once

namespace sdk {

enum class AdType {
    STATIC = 0,
    INTERSTITIAL = 1,
    REWARDED = 2,
    LP_INTERSTITIAL_REWARDED = 3,
    OPEN_AD = 4,
    OPEN_AD_2nd = 5,
    OPEN_AD_3rd = 6,
    SECOND_INTERSTITIAL = 7,
    INTERSTITIAL_ADMOB = 8,
    INTERSTITIAL_ADMOB_2nd = 9,
    REWARDED_INTERSTITIAL_ADMOB = 10,
    STATIC_ADMOB = 11,
    REWARD_ADMOB = 12,
};
enum class BannerAdTypes {
    BANNER = 0,
    ADAPTIVE = 1,
    Mrec = 2,
    IDLE_NATIVE = 3,
    BANNER_ADMOB = 4,
    BANNER_ADMOB_2nd = 5,
    MREC_ADMOB = 6,
    ADAPTIVE_ADMOB = 7,
    ADAPTIVE_ADMOB_2nd = 8,
};

}  // namespace sdk
