/*
 * Runs the splash from enabling to the next scene. OnEnable requests the permission without
 * waiting for an answer, then starts a timed sequence that requests the ad and loads the menu.
 */
#include "menus/SplashScene.h"

#include "ads/AdConstants.h"
#include "ads/MyAdsFunctions.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceServices.h"

namespace menus {

void AskForNotifications() {
    auto& device = engine::DeviceServices::Current();
    if (device.notificationPermission() != engine::PermissionState::Granted)
        device.RequestNotificationPermission();
}

void SplashScene::OnEnable() {
    AskForNotifications();
    LoadScene();
}

engine::SequenceHandle SplashScene::LoadScene() { return StartSequence(LoadSceneSequence()); }

engine::Sequence SplashScene::LoadSceneSequence() {
    // Only this extra wait depends on the ad setting; the ad call below is made either way.
    if (ads::AdConstants::shouldDisplayAds()) co_await engine::Wait(8);
    ads::CallAds("First app-open ad",
                 [](ads::MyAdsFunctions& facade) { facade.ShowFirstAppOpenAd_Admob(0); });
    // The scene change waits on time alone, not on the ad's outcome.
    co_await engine::Wait(4);
    LoadSceneByName(world(), SceneName(mainMenuScene), "SplashScene");
}

void SplashScene::RegisterBindings(engine::BindingBuilder<SplashScene>& b) {
    b.Op("LoadScene", &SplashScene::LoadScene).Field("mainMenuScene", &SplashScene::mainMenuScene);
}

}  // namespace menus
