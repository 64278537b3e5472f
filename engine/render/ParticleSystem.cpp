/*
 * Runs an effect's play state and cycle clock and tracks what a colliding stream lands on. Play,
 * called directly or from OnEnable, starts the clock; Update advances it and at the end of a cycle
 * wraps it or stops the effect. Stop also forgets the landing target, so a restarted stream
 * reports its first hit again.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void ParticleSystem::RegisterBindings(BindingBuilder<ParticleSystem>& b) {
    b.Op("Play", &ParticleSystem::Play);
    b.Op("Stop", &ParticleSystem::Stop);
    b.Field("duration", &ParticleSystem::duration);
    b.Field("loop", &ParticleSystem::loop);
    b.Field("playOnAwake", &ParticleSystem::playOnAwake);
    b.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
    b.Field("destroyWhenDone", &ParticleSystem::destroyWhenDone);
    b.Field("collides", &ParticleSystem::collides);
    b.Field("collisionDistance", &ParticleSystem::collisionDistance);
    b.Get("isPlaying", &ParticleSystem::isPlaying);
    b.Get("time", &ParticleSystem::time);
    b.Get("playCount", &ParticleSystem::playCount);
    b.Get("landsOn", [](const ParticleSystem& p) { return ToField(p.landsOn()); });
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
    time_ = 0;
    landsOn_.reset();
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// A hidden effect is switched off, as on the device, so showing it again starts it afresh.
void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Update() {
    if (!playing_) return;
    // Runs before the clock moves, so the frame that ends a one-shot effect still reports a hit
    // before Stop clears it.
    if (collides) FollowStream();
    time_ += world().time().deltaTime;
    if (time_ < duration) return;
    if (!loop) {
        Stop();
        if (destroyWhenDone) world().Destroy(gameObject());
        return;
    }
    // Carries the overshoot into the next cycle: with a duration of 5, a time of 5.2 becomes 0.2.
    // The test keeps a zero duration out of fmod, which would return NaN.
    time_ = duration > 0 ? std::fmod(time_, duration) : 0.0f;
}

void ParticleSystem::FollowStream() {
    RaycastHit hit;
    GameObject* target = nullptr;
    if (emissionEnabled && collisionDistance > 0 &&
        Physics::RaycastSolid(transform().position(), transform().forward(), collisionDistance,
                              Physics::kDefaultRaycastLayers, hit))
        target = hit.gameObject.get();
    // An unchanged target ends here, so the callback runs on a change and not in every frame.
    if (target == landsOn_.get()) return;
    // Stored before the callback, so landsOn() already gives the new object inside it.
    landsOn_ = target ? RefOf(*target) : Ref<GameObject>();
    if (target && onParticleCollision) onParticleCollision(*target);
}

}  // namespace engine
