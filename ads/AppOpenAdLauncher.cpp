/*
 * Decides when app-open ads are loaded and when one is shown on return to the app. Start listens
 * for the second network's initialization, which leads to LoadAd, and callStyle picks which of
 * three signals (state change, pause or focus) leads to ShowAOAAd. That decision reads the counter
 * and flags on the MyAdsFunctions facade and the resume marks in AdConstants, then leaves the
 * showing to AppOpenAdManager.
 */
#include "ads/AppOpenAdLauncher.h"

#include "ads/AdConstants.h"
#include "ads/AdmobInitlizationManager.h"
#include "ads/AppOpenAdManager.h"
#include "ads/MyAdsFunctions.h"
#include "engine/core/Log.h"
#include "sdk/AdServices.h"
#include "sdk/AppStateNotifier.h"

namespace ads {

void AppOpenAdLauncher::Start() {
    // A second copy of the singleton does nothing here, and the same test in OnDestroy keeps it
    // from clearing the ads of the live one.
    if (instance.get() != this) return;
    // The callback holds a Ref and tests it, so an event raised after this component has gone does
    // nothing.
    initListener_ =
        AdmobInitlizationManager::admobSdkInitializationAddition.Add([self = engine::RefOf(*this)] {
            if (self) self->LoadAd();
        });
    if (callStyle == AppOpenShowCallStyle::AppState) {
        if (sdk::AppStateNotifier* n = sdk::AdServices::Current().appState)
            appState_ = n->stateChanged.Listen([this](sdk::AppState state) {
                engine::LogInfo(std::string("App State changed to : ") + sdk::AppStateName(state));
                if (state == sdk::AppState::Foreground) ShowAOAAd();
            });
    }
}

void AppOpenAdLauncher::OnDestroy() {
    if (instance.get() != this) return;
    AdmobInitlizationManager::admobSdkInitializationAddition.Remove(initListener_);
    appState_.Reset();
    // The run's app-open ads go with the launcher that shows them.
    AppOpenAdManager::Instance().Clear();
}

void AppOpenAdLauncher::OnApplicationPause(bool paused) {
    if (callStyle == AppOpenShowCallStyle::AppPause && !paused) ShowAOAAd();
}

void AppOpenAdLauncher::OnApplicationFocus(bool focused) {
    if (callStyle == AppOpenShowCallStyle::AppFocus && focused) ShowAOAAd();
}

void AppOpenAdLauncher::LoadAd() {
    AppOpenAdManager& m = AppOpenAdManager::Instance();
    m.LoadAOA_1st();
    m.LoadAOA_2nd();
    m.LoadAOA_3rd();
    if (showShowOpenAdOnOpen)
        if (MyAdsFunctions* f = MyAdsFunctions::instance.get()) f->ShowFirstAppOpenAd_Admob(3);
}

void AppOpenAdLauncher::ShowAOAAd() {
    AppOpenAdManager& m = AppOpenAdManager::Instance();
    MyAdsFunctions* f = MyAdsFunctions::instance.get();
    if (f) {
        const int n = f->resumeAppOpenCount;
        const bool busy = f->firstAOA || f->interstitialAdCalled || f->rewardedAdCalled;
        // A slot may show when its configuration switch is on and its resume mark is not set.
        auto allowed = [](int k) {
            if (k == 1) return AppOpenAdManager::ConfigResumeApp && !AdConstants::resumeFromAds_1st;
            if (k == 2)
                return AppOpenAdManager::ConfigOpenApp_2nd && !AdConstants::resumeFromAds_2nd;
            return AppOpenAdManager::ConfigOpenApp_3rd && !AdConstants::resumeFromAds_3rd;
        };
        auto loaded = [&m](int k) {
            return k == 1   ? m.IsAdAvailable()
                   : k == 2 ? m.IsAdAvailable_2nd()
                            : m.IsAdAvailable_3rd();
        };
        // A count of 1 shows at most one ad, from the first slot that is both loaded and allowed.
        // A count of 0 or less shows nothing.
        if (n == 1) {
            for (int k = 1; k <= 3; ++k)
                if (loaded(k) && allowed(k)) {
                    m.ShowAdIfAvailable(k);
                    break;
                }
        } else if (n == 2) {
            // Slot 1 is not tested for a loaded ad here, so this call can also start a load when
            // the ad is missing or stale. `busy` holds back only slots 2 and 3.
            if (allowed(1)) m.ShowAdIfAvailable_1st();
            if (!busy)
                for (int k = 2; k <= 3; ++k)
                    if (loaded(k) && allowed(k)) {
                        m.ShowAdIfAvailable(k);
                        break;
                    }
        } else if (n >= 3) {
            if (allowed(1)) m.ShowAdIfAvailable_1st();
            if (!busy) {
                if (allowed(2)) m.ShowAdIfAvailable_2nd();
                if (allowed(3)) m.ShowAdIfAvailable_3rd();
            }
        }
        f->firstAOA = false;
    }
    // Comes last because the marks are read above; it runs without a facade as well.
    AdConstants::SetResumeFromAds(false);
}

void AppOpenAdLauncher::RegisterBindings(engine::BindingBuilder<AppOpenAdLauncher>& b) {
    b.Op("ShowAOAAd", &AppOpenAdLauncher::ShowAOAAd).Op("LoadAd", &AppOpenAdLauncher::LoadAd);
    b.Field("showShowOpenAdOnOpen", &AppOpenAdLauncher::showShowOpenAdOnOpen)
        .Field("shouldShowAoaAfterInter", &AppOpenAdLauncher::shouldShowAoaAfterInter)
        .Field("callStyle", &AppOpenAdLauncher::callStyle);
}

}  // namespace ads
