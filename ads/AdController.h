// The mediation ad controller as the analytics code sees it: the kinds of advertisement whose
// member names are sent in analytics events and revenue reports, and the hook that hears of
// freshly applied remote values. The controller itself comes with the advertising work, which
// implements this class; callers test `instance` first.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "sdk/AnalyticsTypes.h"

namespace ads {

class AdController : public engine::Component {
  public:
    static inline engine::Ref<AdController> instance;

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

    // Raised by the analytics manager once fetched remote values are applied, with every
    // fetched key and value.
    virtual void OnFirebaseCompleteFetching(const sdk::ConfigValues& values) = 0;
};

}  // namespace ads
