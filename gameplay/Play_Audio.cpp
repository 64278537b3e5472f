/*
 * Turns each play or stop operation into one request to the shared sound controller, made of this
 * object's audio source, the chosen clip, the loop flag and a play-or-stop flag. OnEnable settles
 * which source that is before the first sound can start. With no controller instance a request is
 * dropped and nothing is played.
 */
#include "gameplay/Play_Audio.h"

#include "engine/core/GameObject.h"
#include "gameplay/SoundController.h"

namespace gameplay {

// An AudioSource already on the object wins over a new one, and either replaces whatever the bound
// audioSource field held.
void Play_Audio::OnEnable() {
    if (auto* own = gameObject().GetComponent<engine::AudioSource>())
        audioSource = engine::RefOf(*own);
    else
        audioSource = engine::RefOf(gameObject().AddComponent<engine::AudioSource>());
    audioSource->playOnAwake = playOnAwake;
    // Must follow the source lookup above, because Send hands audioSource to the controller.
    if (playOnAwake) Play_MyAudio_1();
}

void Play_Audio::Send(const Clip& clip, bool play) {
    if (!SoundController::instance) return;
    SoundController::instance->PlaySound(audioSource, clip, playOnLoop, play);
}

void Play_Audio::Play_MyAudio_1() { Send(audioClip_1, true); }
void Play_Audio::Play_MyAudio_2() { Send(audioClip_2, true); }
void Play_Audio::Play_MyAudio_3() { Send(audioClip_3, true); }
void Play_Audio::Stop_MyAudio_1() { Send(audioClip_1, false); }
void Play_Audio::Stop_MyAudio_2() { Send(audioClip_2, false); }
void Play_Audio::Stop_MyAudio_3() { Send(audioClip_3, false); }

void Play_Audio::Play_Particles() {
    // Objects without a spray leave this reference empty, and the call then does nothing.
    if (particles) particles->Play();
}

void Play_Audio::RegisterBindings(engine::BindingBuilder<Play_Audio>& b) {
    b.Op("Play_MyAudio_1", &Play_Audio::Play_MyAudio_1);
    b.Op("Play_MyAudio_2", &Play_Audio::Play_MyAudio_2);
    b.Op("Play_MyAudio_3", &Play_Audio::Play_MyAudio_3);
    b.Op("Stop_MyAudio_1", &Play_Audio::Stop_MyAudio_1);
    b.Op("Stop_MyAudio_2", &Play_Audio::Stop_MyAudio_2);
    b.Op("Stop_MyAudio_3", &Play_Audio::Stop_MyAudio_3);
    b.Op("Play_Particles", &Play_Audio::Play_Particles);
    b.Field("playOnLoop", &Play_Audio::playOnLoop);
    b.Field("playOnAwake", &Play_Audio::playOnAwake);
    b.Field("audioClip_1", &Play_Audio::audioClip_1);
    b.Field("audioClip_2", &Play_Audio::audioClip_2);
    b.Field("audioClip_3", &Play_Audio::audioClip_3);
    b.Field("audioSource", &Play_Audio::audioSource);
    b.Field("bulletPoint", &Play_Audio::bulletPoint);
    b.Field("particles", &Play_Audio::particles);
}

}  // namespace gameplay
