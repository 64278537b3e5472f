/*
 * Runs a timed sequence on each enable: an optional wait, the app-open advertisement, a fixed
 * wait, then the scene change.
 */
#include "menus/MySplashScene.h"

#include "ads/AdConstants.h"
#include "ads/MyAdsFunctions.h"
#include "engine/core/World.h"
#include "menus/SceneNames.h"
#include "menus/SplashScene.h"

namespace menus {

void MySplashScene::OnEnable() {
    AskForNotifications();
    LoadScene();
}

engine::SequenceHandle MySplashScene::LoadScene() { return StartSequence(LoadSceneSequence()); }

engine::Sequence MySplashScene::LoadSceneSequence() {
    // With advertisements on, the splash lasts 8 + 4 = 12 seconds; otherwise 4.
    if (ads::AdConstants::shouldDisplayAds()) co_await engine::Wait(8);
    ads::CallAds("First app-open ad", [](ads::MyAdsFunctions& facade) {
        // Started on the facade and not awaited, so the 4 seconds below don't depend on when it
        // ends.
        facade.StartSequence(facade.ShowFirstAppOpenAd_Admob_Coroutine(0));
    });
    co_await engine::Wait(4);
    LoadSceneByName(world(), sceneName, "MySplashScene");
}

void MySplashScene::RegisterBindings(engine::BindingBuilder<MySplashScene>& b) {
    b.Op("LoadScene", &MySplashScene::LoadScene).Field("sceneName", &MySplashScene::sceneName);
}

}  // namespace menus
