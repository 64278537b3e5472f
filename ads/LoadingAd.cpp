/*
 * Runs one timed pass each time the panel is enabled: banner up, interstitial request, banner
 * down, panel off. The facade is looked up again after each wait, since it may go away while the
 * sequence is suspended.
 */
#include "ads/LoadingAd.h"

#include "ads/MyAdsFunctions.h"

namespace ads {

void LoadingAd::OnEnable() { StartSequence(Run()); }

engine::Sequence LoadingAd::Run() {
    if (MyAdsFunctions* f = MyAdsFunctions::instance.get()) f->ShowNativeBannerAd();
    co_await engine::WaitRealtime(3);
    if (MyAdsFunctions* f = MyAdsFunctions::instance.get()) {
        const std::array<bool, 6> slots{FirstAd, SecondAd, thirdAd, forthAd, fifthAd, sixthAd};
        for (size_t i = 0; i < slots.size(); ++i) {
            // A flag's position in the array is its slot number, so thirdAd alone asks about slot
            // 2. Each flag that is set makes its own request.
            if (!slots[i] || !f->MainMenuAdShow(static_cast<int>(i))) continue;
            if (f->adsConfig.MainMenu_Ad_Admob[i])
                f->ShowInterstitialAd_Admob();
            else
                f->ShowInterstitialAd(false);
        }
    }
    co_await engine::WaitRealtime(2);
    if (MyAdsFunctions* f = MyAdsFunctions::instance.get()) f->HideNativeBannerAd();
    gameObject().SetActive(false);
}

void LoadingAd::RegisterBindings(engine::BindingBuilder<LoadingAd>& b) {
    b.Field("FirstAd", &LoadingAd::FirstAd)
        .Field("SecondAd", &LoadingAd::SecondAd)
        .Field("thirdAd", &LoadingAd::thirdAd)
        .Field("forthAd", &LoadingAd::forthAd)
        .Field("fifthAd", &LoadingAd::fifthAd)
        .Field("sixthAd", &LoadingAd::sixthAd);
}

}  // namespace ads
