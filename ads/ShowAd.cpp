/*
 * OnEnable hides the text and starts Countdown, which runs on real time and ends in SHOWAD, where
 * the facade is asked. SHOWAD is also bound as an operation, so it may come before the count is
 * over; adCalled then reduces the later call to hiding the first child.
 */
#include "ads/ShowAd.h"

#include <algorithm>

#include "ads/MyAdsFunctions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ads {

void ShowAd::OnEnable() {
    world().DontDestroyOnLoad(gameObject());
    if (engine::Text* t = showAdText.get()) t->gameObject().SetActive(false);
    StartSequence(Countdown());
}

engine::Sequence ShowAd::Countdown() {
    // timerAd is read after this wait, so a value set in the meantime still counts.
    co_await engine::WaitRealtime(0);
    MyAdsFunctions* f = MyAdsFunctions::instance.get();
    if (f && (timerAd || f->showInterstitialAdBreakPanel)) {
        if (engine::Text* t = showAdText.get()) t->gameObject().SetActive(true);
        // Three steps of half a second each put the request 1.5 s after the text appears.
        for (int n = 3; n >= 1; --n) {
            if (engine::Text* t = showAdText.get()) t->text = "AD BREAK IN " + std::to_string(n);
            co_await engine::WaitRealtime(0.5f);
        }
    }
    SHOWAD();
    co_await engine::WaitRealtime(5);
    world().Destroy(gameObject());
}

void ShowAd::SHOWAD() {
    if (gameObject().childCount() > 0) gameObject().GetChild(0).SetActive(false);
    if (adCalled) return;
    adCalled = true;
    MyAdsFunctions* f = MyAdsFunctions::instance.get();
    if (!f) return;
    if (timerAd) {
        // The counter stops at the last interval: with three entries last is 2, so 1 becomes 2 and
        // 2 stays 2. An empty list gives 0, as the size is made signed before 1 is taken off.
        const int last = std::max(0, static_cast<int>(f->adTimerMAX.size()) - 1);
        f->adTimerMAXCounter = std::min(f->adTimerMAXCounter + 1, last);
        engine::LogInfo("Ad_Timer_MAX_Counter = " + std::to_string(f->adTimerMAXCounter));
        f->adTimer = 0;
        f->adTimerStart = true;
    }
    f->interstitialAdCalled = true;
    if (!admobAd && !admobAd_2nd)
        f->Interstitial();
    else if (admobAd_2nd && !admobAd)
        f->Interstitial_Admob_2nd();
    else if (admobAd && !admobAd_2nd)
        f->Interstitial_Admob();
}

void ShowAd::RegisterBindings(engine::BindingBuilder<ShowAd>& b) {
    b.Op("SHOWAD", &ShowAd::SHOWAD);
    b.Field("adCalled", &ShowAd::adCalled)
        .Field("timerAd", &ShowAd::timerAd)
        .Field("admobAd", &ShowAd::admobAd)
        .Field("admobAd_2nd", &ShowAd::admobAd_2nd)
        .Field("showAdText", &ShowAd::showAdText);
}

}  // namespace ads
