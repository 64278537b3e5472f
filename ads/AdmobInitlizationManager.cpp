/*
 * Starts the direct ads SDK after a short delay and once the consent step is over, then raises the
 * event that sets off ad loading. Only the singleton's own instance runs the sequence.
 */
#include "ads/AdmobInitlizationManager.h"

#include <exception>

#include "ads/GoogleAppTracking.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/AdServices.h"
#include "sdk/DirectAdsSdk.h"

namespace ads {

void AdmobInitlizationManager::Start() {
    if (instance.get() == this) StartSequence(StartLater());
}

engine::Sequence AdmobInitlizationManager::StartLater() {
    // A scaled wait would not end while timeScale is 0, so a paused game waits two real seconds
    // instead.
    if (world().time().timeScale != 0)
        co_await engine::Wait(1);
    else
        co_await engine::WaitRealtime(2);
    // Nothing may be requested before the player's consent is settled: the network's start
    // is what lets the banners, interstitials and app-open ads load.
    if (GoogleAppTracking::ConsentStepUnderWay()) {
        engine::LogInfo("The second ad network waits for the consent step to finish");
        co_await engine::WaitUntil([] { return !GoogleAppTracking::ConsentStepUnderWay(); });
    }
    try {
        if (sdk::DirectAdsSdk* s = sdk::AdServices::Current().direct) {
            s->SetIOSAppPauseOnBackground(true);
            s->SetRaiseAdEventsOnMainThread(true);
        }
        InitializeGoogleMobileAds();
    } catch (const std::exception& e) {
        engine::LogError(std::string("---Admob Intilization Failed Error ") + e.what());
    }
}

void AdmobInitlizationManager::InitializeGoogleMobileAds() {
    sdk::DirectAdsSdk* s = sdk::AdServices::Current().direct;
    // Without an SDK the event is not raised, so its subscribers do not start loading.
    if (!s) return;
    // Both options are applied again before the event is raised, so they are in place when
    // subscribers begin their requests.
    pendingInit_ = s->Initialize([](const std::optional<sdk::InitializationStatus>&) {
        if (sdk::DirectAdsSdk* d = sdk::AdServices::Current().direct) {
            d->SetIOSAppPauseOnBackground(true);
            d->SetRaiseAdEventsOnMainThread(true);
        }
        admobSdkInitializationAddition.Raise();
    });
}

}  // namespace ads
