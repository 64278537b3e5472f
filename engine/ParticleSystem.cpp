/*
 * Times an effect: Play starts a clock, Update advances it by the frame's deltaTime, and at
 * duration the effect either wraps round or stops.
 */
#include "engine/ParticleSystem.h"

#include <cmath>

#include "engine/World.h"

namespace engine {

void ParticleSystem::RegisterBindings(BindingBuilder<ParticleSystem>& b) {
    b.Op("Play", &ParticleSystem::Play);
    b.Op("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    // Playing a running effect neither rewinds it nor counts as another start in playCount_.
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
    time_ = 0;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// A hidden effect is switched off, as on the device, so showing it again starts it afresh.
void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Update() {
    if (!playing_) return;
    time_ += world().time().deltaTime;
    if (time_ < duration) return;
    if (!loop) {
        Stop();
        if (destroyWhenDone) world().Destroy(gameObject());
        return;
    }
    // Carrying the overshoot over keeps loops from drifting: with duration 2, a time_ of 2.3
    // becomes 0.3. A duration of 0 would make fmod return NaN, so the clock stays at 0.
    time_ = duration > 0 ? std::fmod(time_, duration) : 0.0f;
}

void ParticleSystem::InspectFields(nlohmann::json& fields) const {
    fields["duration"] = duration;
    fields["loop"] = loop;
    fields["playOnAwake"] = playOnAwake;
    fields["emissionEnabled"] = emissionEnabled;
    fields["destroyWhenDone"] = destroyWhenDone;
    fields["isPlaying"] = playing_;
    fields["time"] = time_;
    fields["playCount"] = playCount_;
}

}  // namespace engine
