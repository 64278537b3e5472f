#include "gameplay/Play_Audio.h"

#include "engine/GameObject.h"
#include "engine/Inspect.h"
#include "gameplay/SoundController.h"

namespace gameplay {

void Play_Audio::OnEnable() {
    if (auto* own = gameObject().GetComponent<engine::AudioSource>())
        audioSource = engine::RefOf(*own);
    else
        audioSource = engine::RefOf(gameObject().AddComponent<engine::AudioSource>());
    audioSource->playOnAwake = playOnAwake;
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
}

void Play_Audio::InspectFields(nlohmann::json& f) const {
    auto clipName = [](const Clip& c) {
        return c ? nlohmann::json(c->name()) : nlohmann::json(nullptr);
    };
    engine::Field(f, "playOnLoop", playOnLoop);
    engine::Field(f, "playOnAwake", playOnAwake);
    f["audioClip_1"] = clipName(audioClip_1);
    f["audioClip_2"] = clipName(audioClip_2);
    f["audioClip_3"] = clipName(audioClip_3);
    engine::Field(f, "audioSource", audioSource);
    engine::Field(f, "bulletPoint", bulletPoint);
    engine::Field(f, "particles", particles);
}

}  // namespace gameplay
