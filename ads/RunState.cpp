/*
 * Puts the static advertising state back to its starting values, since statics outlive the world
 * whose components filled them. Switches and flags get their defaults, events lose their listeners
 * and manager handles are emptied. A new static in these classes needs its line here too, or its
 * value carries over into the next run.
 */
#include "ads/RunState.h"

#include "ads/AdConstants.h"
#include "ads/AdController.h"
#include "ads/AdmobAdController.h"
#include "ads/AdmobInitlizationManager.h"
#include "ads/AppOpenAdManager.h"
#include "ads/GoogleAppTracking.h"
#include "ads/MyAdsFunctions.h"
#include "ads/PluginCallbacksTest.h"
#include "ads/ShowAdInGameplay.h"

namespace ads {

void ResetRunState() {
    AdConstants::showBannerAd = AdConstants::showNativeBannerAd = AdConstants::showRewardedAd =
        true;
    AdConstants::adDelay = 10;
    AdConstants::AdDelayReward = 1;
    AdConstants::isShowingLPIntersititialReward = AdConstants::sawRewarded = false;
    AdConstants::SetResumeFromAds(false);
    AdConstants::IsAdWasShowing = false;

    // Listeners belong to components of the world before; none may be called in this one.
    for (auto* event : {&AdController::gaveRewardMethod, &AdController::cancelRewardedAdMethod,
                        &AdController::noRewardedVideoMethod, &AdController::reviewDialogMethod,
                        &MyAdsFunctions::rewardGiven, &MyAdsFunctions::rewardCancelled,
                        &AdmobInitlizationManager::admobSdkInitializationAddition,
                        &ShowAdInGameplay::countdownOver})
        event->Clear();
    // The list above deduces a single pointer type, so an event with another signature, such as
    // the remote-config one that passes JSON, needs a line of its own.
    AdController::updateGameSoundMethod.Clear();
    AdController::onFirebaseRemoteConfigSuccess.Clear();
    // With its handle empty, the first PluginCallbacksTest of the new world passes the duplicate
    // check in Awake and claims it.
    AdController::instance.reset();
    AdmobAdController::Instance.reset();
    MyAdsFunctions::instance.reset();
    PluginCallbacksTest::instance.reset();

    AppOpenAdManager::ConfigResumeApp = AppOpenAdManager::ConfigOpenApp_2nd =
        AppOpenAdManager::ConfigOpenApp_3rd = true;
    AppOpenAdManager::Instance().Clear();
    GoogleAppTracking::_isInitialized.reset();
}

}  // namespace ads
