/*
 * Enabling the screen shows the banner, resets the clock and starts a sequence that waits, hides
 * the banner and opens the next scene by the saved ToGameplay value.
 */
#include "menus/LoadingScene.h"

#include "ads/MyAdsFunctions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "gameplay/Data.h"

namespace menus {

void LoadingScene::OnEnable() {
    ads::CallAds("Native banner", [](ads::MyAdsFunctions& facade) { facade.ShowNativeBannerAd(); });
    world().time().timeScale = 1;
    LoadScene();
}

engine::SequenceHandle LoadingScene::LoadScene() { return StartSequence(LoadSceneSequence()); }

engine::Sequence LoadingScene::LoadSceneSequence() {
    // Every value but 1 asks for the ad, so an unknown value does too, although no scene opens for
    // it.
    if (gameplay::Data::ToGameplay() != 1)
        ads::CallAds("Interstitial",
                     [](ads::MyAdsFunctions& facade) { facade.ShowInterstitialAd(false); });
    co_await engine::Wait(6);
    co_await engine::Wait(6);
    ads::CallAds("Native banner", [](ads::MyAdsFunctions& facade) { facade.HideNativeBannerAd(); });
    // Read afresh after the two waits: the scene follows the value saved by now, while the ad went
    // by the value at the start.
    const int toGameplay = gameplay::Data::ToGameplay();
    if (toGameplay == 1)
        LoadSceneByName(world(), SceneName(gameplayScene), "LoadingScene");
    else if (toGameplay == 0)
        LoadSceneByName(world(), SceneName(mainMenuScene), "LoadingScene");
    else
        engine::LogWarning("LoadingScene: saved ToGameplay is " + std::to_string(toGameplay) +
                           ", neither the level (1) nor the menu (0); staying here");
}

void LoadingScene::RegisterBindings(engine::BindingBuilder<LoadingScene>& b) {
    b.Op("LoadScene", &LoadingScene::LoadScene)
        .Field("gameplayScene", &LoadingScene::gameplayScene)
        .Field("mainMenuScene", &LoadingScene::mainMenuScene);
}

}  // namespace menus
