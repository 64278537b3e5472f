/*
 * Keeps one app-open ad for slot 1, shows it and fetches its successor. A load tries tiers 1 to 3
 * until one answers with an ad; a show binds the ad's events to the handlers below, and closing or
 * failing to present drops the ad and starts the next load. isShowingAd is raised by the opened
 * event and lowered by ForgetAd or Clear; while it is up, neither a show request nor a finished
 * load touches the current ad.
 */
#include "ads/AppOpenAdManager.h"

#include "ads/AdConstants.h"
#include "ads/AdsIds.h"
#include "ads/MyAdsFunctions.h"
#include "ads/AdController.h"
#include "analytics/VloxAnalysisManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/AdServices.h"

namespace ads {

namespace {

double Now() {
    return engine::World::HasCurrent() ? engine::World::Current().time().unscaledTime : 0;
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    static AppOpenAdManager manager;
    return manager;
}

bool AppOpenAdManager::IsAdAvailable() const {
    // The age must stay below 14400 seconds: an ad loaded at second 100 is good up to, but not at,
    // second 14500.
    return ad && Now() - loadTime < kMaxAgeSeconds && ad->CanShowAd();
}

void AppOpenAdManager::LoadAOA_1st() {
    sdk::DirectAdsSdk* s = sdk::AdServices::Current().direct;
    if (!s) return;
    const std::string id = tierIndex == 1   ? AdsIds::AppOpenAdTier1()
                           : tierIndex == 2 ? AdsIds::AppOpenAdTier2()
                                            : AdsIds::AppOpenAdTier3();
    pendingLoad_ = s->LoadAppOpen(
        id, sdk::AdRequest{},
        [this, id](std::unique_ptr<sdk::AppOpenAd> loaded, std::optional<sdk::AdError> error) {
            if (loaded && !error) {
                if (ad && !isShowingAd) ad->Destroy();
                if (!isShowingAd) ad = std::move(loaded);
                tierIndex = 1;
                loadTime = Now();
                return;
            }
            engine::LogInfo("Failed to load AOA tier " + std::to_string(tierIndex) +
                            " - id: " + id + ". Reason: " + (error ? error->message : ""));
            // Failures at tiers 1 and 2 move on to the next; a failure at 3 makes it 4, so it goes
            // back to 1 and loading rests until another call asks for it.
            if (++tierIndex > 3) {
                tierIndex = 1;
                return;
            }
            LoadAOA_1st();
        });
}

void AppOpenAdManager::ShowAdIfAvailable(int slot) {
    if (slot == 1) ShowAdIfAvailable_1st();
    if (slot == 2) ShowAdIfAvailable_2nd();
    if (slot == 3) ShowAdIfAvailable_3rd();
}

void AppOpenAdManager::ShowAdIfAvailable_1st() {
    if (!AdConstants::shouldDisplayAds()) return;
    if (IsAdAvailable() && !isShowingAd) {
        // Bound before Show, so the handlers are in place when the first event comes.
        ad->fullScreenContentClosed.Bind([this] { HandleAdDidDismissFullScreenContent(); });
        ad->fullScreenContentFailed.Bind(
            [this](const sdk::AdError& e) { HandleAdFailedToPresentFullScreenContent(e); });
        ad->fullScreenContentOpened.Bind([this] { HandleAdDidPresentFullScreenContent(); });
        ad->paid.Bind([this](const sdk::AdValue& v) { HandlePaidEvent(v); });
        if (auto* a = analytics::VloxAnalysisManager::Instance.get())
            a->AdAnalysis(AdController::AdType::OPEN_AD);
        if (MyAdsFunctions* f = MyAdsFunctions::instance.get()) f->firstAOAShowed = true;
        ad->Show();
    } else if (!IsAdAvailable() && !isShowingAd) {
        // Missing, or stale: an old ad is thrown away rather than shown.
        if (ad) ad->Destroy();
        ad.reset();
        LoadAOA_1st();
    }
}

void AppOpenAdManager::ForgetAd() {
    // The ad is raising the event that brought us here; it goes once the event is done.
    if (ad) ad->Destroy();
    ad.reset();
    isShowingAd = false;
    // The launcher counts this flag as busy, so leaving it set would hold back slots 2 and 3.
    if (MyAdsFunctions* f = MyAdsFunctions::instance.get()) f->interstitialAdCalled = false;
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
    AdConstants::resumeFromAds_1st = false;
    // Has to come before the load: a finished load is not kept while isShowingAd is still up.
    ForgetAd();
    LoadAOA_1st();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const sdk::AdError& error) {
    AdConstants::resumeFromAds_1st = false;
    engine::LogInfo("Failed to present the ad (reason: " + error.message + ")");
    ForgetAd();
    LoadAOA_1st();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
    isShowingAd = true;
    // The launcher reads this mark and does not show slot 1 while it is set.
    AdConstants::resumeFromAds_1st = true;
}

void AppOpenAdManager::HandlePaidEvent(const sdk::AdValue& value) {
    if (auto* a = analytics::VloxAnalysisManager::Instance.get(); a && ad) {
        const auto response = ad->GetResponseInfo();
        // There may be no response details, in which case a null pointer is passed.
        a->PaidAdAnalytics("OPEN_AD", response ? &*response : nullptr, &value);
    }
    engine::LogInfo("Received paid event. (currency: " + value.currencyCode +
                    ", value: " + std::to_string(value.valueMicros));
}

// loadTime can stay as it is, because it is read only when an ad is held.
void AppOpenAdManager::Clear() {
    pendingLoad_.Reset();
    if (ad) ad->Destroy();
    ad.reset();
    isShowingAd = false;
    tierIndex = 1;
}

}  // namespace ads
