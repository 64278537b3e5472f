// The identifiers our ads are requested with, by role: the mediation app key and units, the
// second network's banner, medium-rectangle, interstitial and app-open units, and the test
// devices. They are settings ("ids" section, by the operation's name); one that does not have the
// form its network hands out is named in a warning and reads as empty: that unit is not requested.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ads {

struct AdsIds {
    static std::string SDKKey();
    static std::string InterstitialAdUnitId();
    static std::string RewardedAdUnitId();
    static std::string BannerAdUnitId();
    static std::string BannerAdUnitIdAdmob();
    static std::string BannerAdUnitIdAdmob_2nd();
    static std::string MrecAdUnitIdAdmob();
    static std::string InterstitialAdUnitIdAdmob();
    static std::string InterstitialAdUnitIdAdmob_2nd();
    static std::string AppOpenAdTier1();
    static std::string AppOpenAdTier2();
    static std::string AppOpenAdTier3();
    static std::vector<std::string> TestDeviceIds();

    // The forms: 9 decimal digits; 16 lower-case letters and digits; "ca-app-pub-", 16 digits,
    // "/", 10 digits; 32 upper-case hexadecimal digits.
    static bool IsAppKey(std::string_view id);
    static bool IsMediationUnit(std::string_view id);
    static bool IsDirectUnit(std::string_view id);
    static bool IsTestDeviceId(std::string_view id);
};

}  // namespace ads
