/*
 * Keeps the two saved switches, ads on and rating prompt allowed, and the session counter in the
 * preference store, where 1 means on and a missing value counts as on. Reads fall back to their
 * default and writes are dropped while no store exists, so callers need no check of their own.
 * Switching ads off also takes down banners through the live AdController.
 */
#include "ads/AdConstants.h"

#include "ads/AdController.h"
#include "engine/core/Log.h"
#include "engine/core/NullSafe.h"
#include "engine/platform/DeviceServices.h"
#include "engine/platform/PreferenceStore.h"

namespace ads {

void AdConstants::SetResumeFromAds(bool on) {
    resumeFromAds_1st = resumeFromAds_2nd = resumeFromAds_3rd = on;
}

namespace {

int SavedInt(const char* key, int def) {
    engine::PreferenceStore* store = engine::Store();
    return store ? store->GetInt(key, def) : def;
}

void SaveInt(const char* key, int value) {
    if (engine::PreferenceStore* store = engine::Store()) {
        store->SetInt(key, value);
        store->Flush();
    }
}

}  // namespace

bool AdConstants::shouldDisplayAds() { return SavedInt(kAdsKey, 1) == 1; }

void AdConstants::disableAds() {
    // Saved before the banners go, so a banner request made from here on already finds ads off.
    // The banner calls work regardless, because DestroyBannerAd does not look at the saved value.
    SaveInt(kAdsKey, 0);
    if (AdController* c = AdController::instance.get()) {
        c->DestroyBannerAd(AdController::BannerAdTypes::BANNER);
        c->DestroyBannerAd(AdController::BannerAdTypes::BANNER_ADMOB);
        c->DestroyBannerAd(AdController::BannerAdTypes::BANNER_ADMOB_2nd);
    }
}

void AdConstants::EnableAds() { SaveInt(kAdsKey, 1); }

bool AdConstants::shouldDisplayRateMenu() { return SavedInt(kRateKey, 1) == 1; }

void AdConstants::userHasRatedApp() {
    SaveInt(kRateKey, 0);
    if (AdController* c = AdController::instance.get())
        c->DestroyBannerAd(AdController::BannerAdTypes::BANNER);
}

int AdConstants::getGameSession() { return SavedInt(kGameSession, 0); }

void AdConstants::CountGameSession() {
    if (engine::PreferenceStore* store = engine::Store()) store->AddToCounter(kGameSession, 1);
}

bool AdConstants::isInternetReachable() {
    return engine::DeviceServices::Current().isInternetReachable();
}

void AdConstants::DebugGreen(const std::string& message) {
    engine::LogInfo("<color=green>" + message + "</color>");
}

std::string AdConstants::Colorize(const std::string& text, const std::string& color, bool bold) {
    // The bold tags sit inside the colour tags: "Hi" with "red" and bold gives
    // <color=red><b>Hi</b></color>.
    return "<color=" + color + ">" + (bold ? "<b>" : "") + text + (bold ? "</b>" : "") + "</color>";
}

}  // namespace ads
