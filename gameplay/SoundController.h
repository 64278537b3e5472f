// The game's one audio manager. It lives from the first scene to the end of the app, plays the
// menu or the gameplay music for the scene it is told about, plays button clicks and every
// sound effect gameplay asks for, and applies the player's saved sound settings. Every sound
// of the game goes through PlaySound or PlayBtnSound, so the effects switch silences them all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/RunState.h"

namespace gameplay {

class SoundController : public engine::Component {
    CHECKPOINT_COMPONENT(SoundController)
  public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    using ClipBank = std::vector<Clip>;

    static inline engine::Ref<SoundController> instance;

    // Client voice banks hold one clip per voice, in groups of this many: clip 12 * g + v is
    // line g spoken in voice v.
    static constexpr int kVoicesPerLine = 12;

    // Off: this build plays no music at all, and the saved music switch is forced off.
    bool enableMusic = true;

    engine::Ref<engine::AudioSource> fxAudioSource;              // clicks and one-shot effects
    engine::Ref<engine::AudioSource> musicAudioSource;           // menu music
    engine::Ref<engine::AudioSource> musicAudioSource_Gameplay;  // gameplay music
    engine::Ref<engine::AudioSource> coinsCountAudioSource;      // coin counting

    Clip musicAudioClip;
    Clip musicAudioClip_Gameplay;

    Clip scrollAudioClip, countdownAudioClip, startRaceAudioClip, levelupAudioClip,
        counterAudioClip, confettiAudioClip, acceptAudioClip, rejectAudioClip, coinsCountAudioClip,
        bananaHitAudioClip, beeFlying, beep_1, beep_2, cashRegister, crackling, explosion, flyGrab,
        flyNoise, flyPop;

    // Clicks by button sound number; menus use number 0.
    ClipBank buttonAudioClip;
    ClipBank levelWinAudioClips, levelFailAudioClips;
    // Client voice banks (groups of kVoicesPerLine).
    ClipBank angry, happy, moking, accepted, rejected, greetings, threatning;
    // Item handling.
    ClipBank clothesPick, clothesWear, clothesRemove, pantsPick, pantsWear, pantsRemove, pickObject;
    // Tool pick-up.
    ClipBank weaponsPick, gunPick, scannerPick, metalDetectorPick, thermometerPick, hammerPick,
        waterGunPick, acceptStampPick, rejectStampPick, baseballBatPick, boxingGlovePick,
        jetPackPick, flameThrowerPick, tattooRemoverPick;
    // Tool pointing.
    ClipBank shopPoint, gunPoint, scannerPoint, metalDetectorPoint, thermometerPoint, hammerPoint,
        waterGunPoint, acceptStampPoint, rejectStampPoint, baseballBatPoint, boxingGlovePoint,
        jetPackPoint, flameThrowerPoint, tattooRemoverPoint;
    // Tool action.
    ClipBank scannerAction, metalDetectorAction, thermometerAction, hammerAction, waterGunAction,
        acceptStampAction, rejectStampAction, baseballBatAction, boxingGloveAction, jetPackAction,
        flameThrowerAction, tattooRemoverAction;

    // Applies every setting and starts the music of the active scene.
    void CheckSounds();
    // Applies the settings to the volumes only; starts and stops nothing.
    void CheckVolumes();
    // Starts (true) or stops the menu music, when music is switched on.
    void PlayMusic(bool Play);
    // Starts (true) or stops the gameplay music, when music is switched on.
    void PlayGameplayMusic(bool Play);
    // Click number `num` on the effects source, when effects are switched on.
    void PlayBtnSound(int num);
    // The one entry for effects: sets `audioSource` up with the clip and plays or stops it.
    void PlaySound(engine::AudioSource* audioSource, const Clip& audioClip, bool Loop, bool Play);
    void PlaySound(const engine::Ref<engine::AudioSource>& audioSource, const Clip& audioClip,
                   bool Loop, bool Play) {
        PlaySound(audioSource.get(), audioClip, Loop, Play);
    }

    // The gates the settings open or close.
    static bool EffectsOn();
    static bool MusicOn();

    // How many whole lines a voice bank holds, and the clip of line `line` in voice `voice`
    // (null when the bank has no such clip, so a short bank stays silent instead of reading
    // past its end).
    static int VoiceLineCount(const ClipBank& bank);
    static Clip VoiceClip(const ClipBank& bank, int voice, int line);

    void Awake() override;
    static void RegisterBindings(engine::BindingBuilder<SoundController>& b);

  private:
    void SaveFirstStartDefaults();
    void WarnAboutVoiceBanks() const;
};

}  // namespace gameplay
