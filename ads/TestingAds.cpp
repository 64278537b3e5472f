/*
 * Forwards each test button to the ad controller and shows log messages in a text field. The
 * button methods share one helper that looks the controller up at the time of the press. The log
 * subscription lasts from OnEnable to OnDisable, so messages reach the screen only while the panel
 * is enabled.
 */
#include "ads/TestingAds.h"

#include "ads/AdController.h"

namespace ads {

namespace {

using AdType = AdController::AdType;
using BannerAdTypes = AdController::BannerAdTypes;

// Runs the given action on the live controller, and does nothing when there is none, so the
// buttons can be pressed before the controller exists.
template <class F>
void WithController(F&& f) {
    if (AdController* c = AdController::instance.get()) f(*c);
}

}  // namespace

void TestingAds::OnEnable() {
    // The handler holds its own copy of the text reference and not this. A debugText assigned
    // later is therefore picked up only at the next enable.
    logId_ = engine::Log::Main().Subscribe(
        [ref = debugText](engine::LogLevel, const std::string& message) {
            if (engine::Text* t = ref.get())
                t->text = "\n======================================\n" + message;
        });
}

// Uses the id stored by OnEnable; without this, each further enable would add one more subscriber.
void TestingAds::OnDisable() { engine::Log::Main().Unsubscribe(logId_); }

// The banner buttons come in show and hide pairs, and both halves of a pair must name the same
// banner type.
void TestingAds::showBannerad() {
    WithController([](AdController& c) { c.ShowBannerAd(BannerAdTypes::BANNER); });
}
void TestingAds::hideBannerad() {
    WithController([](AdController& c) { c.HideBannerAd(BannerAdTypes::BANNER); });
}
void TestingAds::showMrecBannerad() {
    WithController([](AdController& c) { c.ShowBannerAd(BannerAdTypes::Mrec); });
}
void TestingAds::hideMrecBannerad() {
    WithController([](AdController& c) { c.HideBannerAd(BannerAdTypes::Mrec); });
}
void TestingAds::showAdmobBannerad() {
    WithController([](AdController& c) { c.ShowBannerAd(BannerAdTypes::BANNER_ADMOB); });
}
void TestingAds::hideAdmobBannerad() {
    WithController([](AdController& c) { c.HideBannerAd(BannerAdTypes::BANNER_ADMOB); });
}
void TestingAds::showMrecAdmobBannerad() {
    WithController([](AdController& c) { c.ShowBannerAd(BannerAdTypes::MREC_ADMOB); });
}
void TestingAds::hideMrecAdmobBannerad() {
    WithController([](AdController& c) { c.HideBannerAd(BannerAdTypes::MREC_ADMOB); });
}
// The full-screen buttons differ only in the ad type they pass to ShowAd; none of them checks
// first whether an ad is ready.
void TestingAds::showIntersititial() {
    WithController([](AdController& c) { c.ShowAd(AdType::INTERSTITIAL); });
}
void TestingAds::showRewarded() {
    WithController([](AdController& c) { c.ShowAd(AdType::REWARDED); });
}
void TestingAds::showIntersititialAdmob() {
    WithController([](AdController& c) { c.ShowAd(AdType::INTERSTITIAL_ADMOB); });
}
void TestingAds::showRewardedAdmob() {
    WithController([](AdController& c) { c.ShowAd(AdType::REWARD_ADMOB); });
}
void TestingAds::showStaticAdmob() {
    WithController([](AdController& c) { c.ShowAd(AdType::STATIC_ADMOB); });
}
void TestingAds::showRewardedIntersititialAdmob() {
    WithController([](AdController& c) { c.ShowAd(AdType::REWARDED_INTERSTITIAL_ADMOB); });
}

// Only logs whether an ad is available and shows none. The answer appears on the panel through the
// log subscription.
void TestingAds::CheckAndShowRewardedAd() {
    WithController([](AdController& c) {
        engine::LogInfo(c.IsRewardedAdAvailable()
                            ? "========== Rewarded Ad Available =========="
                            : "========== No Rewarded Ad Available ==========");
    });
}

void TestingAds::RegisterBindings(engine::BindingBuilder<TestingAds>& b) {
    b.Op("showBannerad", &TestingAds::showBannerad)
        .Op("hideBannerad", &TestingAds::hideBannerad)
        .Op("showMrecBannerad", &TestingAds::showMrecBannerad)
        .Op("hideMrecBannerad", &TestingAds::hideMrecBannerad)
        .Op("showAdmobBannerad", &TestingAds::showAdmobBannerad)
        .Op("hideAdmobBannerad", &TestingAds::hideAdmobBannerad)
        .Op("showMrecAdmobBannerad", &TestingAds::showMrecAdmobBannerad)
        .Op("hideMrecAdmobBannerad", &TestingAds::hideMrecAdmobBannerad)
        .Op("showIntersititial", &TestingAds::showIntersititial)
        .Op("showRewarded", &TestingAds::showRewarded)
        .Op("showIntersititialAdmob", &TestingAds::showIntersititialAdmob)
        .Op("showRewardedAdmob", &TestingAds::showRewardedAdmob)
        .Op("showStaticAdmob", &TestingAds::showStaticAdmob)
        .Op("showRewardedIntersititialAdmob", &TestingAds::showRewardedIntersititialAdmob)
        .Op("CheckAndShowRewardedAd", &TestingAds::CheckAndShowRewardedAd);
    b.Field("debugText", &TestingAds::debugText);
}

}  // namespace ads
