// The ad facade as game code sees it: the one advertising object that gameplay and the menus
// talk to. Callers always test `instance` first and skip the call when no facade is live, so
// the game plays the same without advertising; the facade itself comes with the advertising
// work, which implements these operations.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ads {

class MyAdsFunctions : public engine::Component {
public:
    static inline engine::Ref<MyAdsFunctions> instance;

    // The timed interstitials count play time while this is on.
    bool adTimerStart = false;

    virtual void FirebaseEvent(const std::string& eventName) = 0;
    virtual void RateUSINAPP() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void ShowBannerAdmobAd_2nd() = 0;
    virtual void HideNativeBannerAd() = 0;
    virtual void ShowRewardedAd(std::function<void()> success, std::function<void()> failure) = 0;
    // Reads the advertising settings from entry 0 of the analytics manager's remote values;
    // bound to run once fetched values are applied.
    virtual void Load_Remote_Data() = 0;
};

}  // namespace ads
