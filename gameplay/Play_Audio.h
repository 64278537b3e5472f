// Plays up to three designer-chosen sounds of one object (a tool's working noise, a jet pack's
// roar) through the sound controller, so the player's effects switch silences them too. Tool
// models also keep their muzzle and their spray here.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace gameplay {

class Play_Audio : public engine::Component {
    CHECKPOINT_COMPONENT(Play_Audio)
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    bool playOnLoop = false;
    bool playOnAwake = false;
    Clip audioClip_1, audioClip_2, audioClip_3;
    // Found on this object, or added, when the component is enabled.
    engine::Ref<engine::AudioSource> audioSource;
    // The muzzle of a tool model: where its shots leave from.
    engine::Ref<engine::GameObject> bulletPoint;
    // The spray of a spray tool.
    engine::Ref<engine::ParticleSystem> particles;

    void Play_MyAudio_1();
    void Play_MyAudio_2();
    void Play_MyAudio_3();
    void Stop_MyAudio_1();
    void Stop_MyAudio_2();
    void Stop_MyAudio_3();
    void Play_Particles();

    void OnEnable() override;
    static void RegisterBindings(engine::BindingBuilder<Play_Audio>& b);

  private:
    void Send(const Clip& clip, bool play);
};

}  // namespace gameplay
