/*
 * Decides anew every frame whether the gun fires, then brings tracer, sound and ejected objects in
 * line with that. Update casts the line of fire into hit, lets what it meets or the fire button
 * set gunStartFiring, and runs the firing or the stopping branch. The button operation records its
 * state in buttonDown_, which Update reads while the line is clear.
 */
#include "combat/MiniGun_FireScript_Handler.h"

#include "combat/HealthManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace combat {

void MiniGun_FireScript_Handler::RegisterBindings(
    engine::BindingBuilder<MiniGun_FireScript_Handler>& b) {
    b.Field("hit", &MiniGun_FireScript_Handler::hit);
    b.Field("bulletTracer", &MiniGun_FireScript_Handler::bulletTracer).Required();
    b.Field("firing", &MiniGun_FireScript_Handler::firing);
    b.Field("stopping", &MiniGun_FireScript_Handler::stopping);
    b.Field("gunStartFiring", &MiniGun_FireScript_Handler::gunStartFiring);
    b.Field("miniGunFiring", &MiniGun_FireScript_Handler::miniGunFiring);
    b.Field("pst", &MiniGun_FireScript_Handler::pst);
    b.Field("shell", &MiniGun_FireScript_Handler::shell);
    b.Field("shellEject_Point", &MiniGun_FireScript_Handler::shellEject_Point);
    b.Field("hitSparks", &MiniGun_FireScript_Handler::hitSparks);
    b.Field("ejectInterval", &MiniGun_FireScript_Handler::ejectInterval);
    b.Op("fireButton_State", &MiniGun_FireScript_Handler::fireButton_State);
}

void MiniGun_FireScript_Handler::Start() {
    // With a tracer set, pst is taken from it; without one the bound value stays.
    if (engine::GameObject* tracer = bulletTracer.get())
        pst = tracer->GetRef<engine::ParticleSystem>();
}

void MiniGun_FireScript_Handler::fireButton_State(std::string state) {
    // buttonDown_ is kept apart because Update overwrites gunStartFiring each frame. Any other
    // state leaves both as they were.
    if (state == "Down")
        gunStartFiring = buttonDown_ = true;
    else if (state == "Up")
        gunStartFiring = buttonDown_ = false;
    else
        engine::LogWarning("MiniGun_FireScript_Handler: fire button state '" + state +
                           "' is neither \"Down\" nor \"Up\"");
}

void MiniGun_FireScript_Handler::startFiring(engine::GameObject& enemy) {
    // Update clears stopping only after this call, so the first frame on an enemy after a pause
    // deals no damage.
    if (stopping) return;
    if (auto* health = enemy.GetComponentInParent<HealthManager>())
        health->applyDamage(kShotDamage);
}

void MiniGun_FireScript_Handler::Update() {
    engine::GameObject& gun = gameObject();
    bool struckEnemy = false;
    // The child count is tested first because the line needs an end point; a gun without children
    // counts as a clear line.
    if (gun.childCount() > 0 &&
        engine::Physics::Linecast(transform().position(), gun.GetChild(0).transform().position(),
                                  hit)) {
        engine::GameObject* struck = hit.gameObject.get();
        struckEnemy = struck && struck->CompareTag("Enemy");
        gunStartFiring = struckEnemy;
        if (struckEnemy) startFiring(*struck);
    } else {
        // A clear line: the fire button decides, not the enemy that was on the line before.
        gunStartFiring = buttonDown_;
    }
    auto* audio = gun.GetComponent<engine::AudioSource>();
    if (gunStartFiring) {
        firing = true;
        stopping = false;
        if (pst) pst->emissionEnabled = true;
        // The isPlaying test keeps a running loop from being started again every frame.
        if (audio && !audio->isPlaying() && miniGunFiring) {
            audio->clip = miniGunFiring;
            audio->loop = true;
            audio->Play();
        }
        Eject(struckEnemy);
    } else {
        firing = false;
        stopping = true;
        if (audio) {
            audio->Stop();
            audio->clip.reset();
        }
        if (pst) pst->emissionEnabled = false;
    }
}

void MiniGun_FireScript_Handler::Eject(bool struckEnemy) {
    const double now = world().time().time;
    // The interval runs from the last ejection: with 0.1 s and one at 5.00, a call at 5.06 returns
    // and one at 5.12 ejects. The far negative start of lastEject_ lets the first call through.
    if (now - lastEject_ < ejectInterval) return;
    lastEject_ = now;
    if (engine::GameObject* port = shellEject_Point.get(); port && shell.build)
        world().Instantiate(shell, port->transform().position(), port->transform().rotation());
    // struckEnemy is true only if this frame's linecast hit, so hit.point is current here.
    if (struckEnemy && hitSparks.build)
        world().Instantiate(hitSparks, hit.point, engine::Euler(0, 0, 0));
}

}  // namespace combat
