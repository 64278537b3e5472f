// The older sound player, kept for the door stage script: a handful of numbered sounds, some
// after a delay, all on one source. It plays nothing while the saved "Sound" switch is 1.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace gameplay {

class SoundManager : public engine::Component {
    CHECKPOINT_COMPONENT(SoundManager)
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    Clip levelSuccessSound, levelFailSound, RobotConvert, carAccident, womanshout, ambulanc,
        flySound, webthrow, buttonClickSound;
    engine::Ref<engine::AudioSource> SoundAudioSource;

    // Plays sound number `pSoundID` (3 stops the source; unknown numbers do nothing).
    void PlaySound(int pSoundID);
    // Waits `pDelay` seconds of game time, then plays `pSound` on `Sound` with the looped flag
    // and at volume `pPitch`.
    engine::Sequence PlaySoundWithDelay(engine::Ref<engine::AudioSource> Sound, Clip pSound,
                                        float pDelay, bool pLooped, float pPitch);
    void StopMusic();
    void StopSound();
    void StartSound();

    static void RegisterBindings(engine::BindingBuilder<SoundManager>& b);
};

}  // namespace gameplay
