/*
 * Turns a button press into a delayed missile: the operation plays the sound at once and leaves
 * the rest to a sequence that waits before creating the missile.
 */
#include "combat/LauncherMechanics_Handler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace combat {

void LauncherMechanics_Handler::RegisterBindings(
    engine::BindingBuilder<LauncherMechanics_Handler>& b) {
    b.Field("rocketSpawn_Point", &LauncherMechanics_Handler::rocketSpawn_Point).Required();
    b.Field("rocket", &LauncherMechanics_Handler::rocket).Required();
    b.Field("wasFired", &LauncherMechanics_Handler::wasFired);
    b.Field("onceCall", &LauncherMechanics_Handler::onceCall);
    b.Field("fireRocket", &LauncherMechanics_Handler::fireRocket);
    b.Op("rocketLauncher_Clicked", &LauncherMechanics_Handler::rocketLauncher_Clicked);
}

void LauncherMechanics_Handler::rocketLauncher_Clicked() {
    wasFired = true;
    onceCall = true;
    // The sound is optional: without a source or a clip the launch still goes ahead.
    if (engine::AudioSource* sound = fireRocket.get(); sound && sound->clip) sound->Play();
    StartSequence(Launch());
}

engine::Sequence LauncherMechanics_Handler::Launch() {
    co_await engine::Wait(kLaunchDelay);
    // Looked up after the wait, so the missile leaves from where the point stands then, and a
    // point gone meanwhile cancels the shot.
    engine::GameObject* spawn = rocketSpawn_Point.get();
    if (!spawn || !rocket.build) co_return;
    // The missile leaves upright, as its template stands; it turns to its target itself.
    world().Instantiate(rocket, spawn->transform().position(), glm::quat(1, 0, 0, 0));
}

}  // namespace combat
