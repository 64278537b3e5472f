/*
 * Turns the sound settings saved in the preference store into what the four audio sources play.
 * Awake keeps the first controller as the shared instance, saves defaults on a first start and
 * runs CheckSounds, which picks the tune by scene. After that CheckSounds applies a changed switch
 * and CheckVolumes a changed level, while the Play methods read the store afresh at each call.
 * Button sounds use the volume the two Check methods last gave their source, so one of them must
 * run after a setting changes.
 */
#include "gameplay/SoundController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

namespace {

using SV = StaticVariables;

// The sound settings live in the preference store; without one (a tool world) every switch
// reads as off, so nothing plays rather than the step failing.
int SavedInt(const std::string& key) { return Store() ? Store()->GetInt(key) : 0; }
// Falls back to volume 0, which EffectsOn and MusicOn also take as off.
float SavedFloat(const std::string& key) { return Store() ? Store()->GetFloat(key) : 0.0f; }

void SetVolume(const engine::Ref<engine::AudioSource>& s, float v) {
    if (s) s->SetVolume(v);
}
// Drops the volume as well as stopping, so a source started again without a new volume stays
// inaudible.
void Silence(const engine::Ref<engine::AudioSource>& s) {
    if (!s) return;
    s->SetVolume(0);
    s->Stop();
}
// Gives `s` the clip and plays it from the start (a source that already plays it restarts).
void PlayClip(const engine::Ref<engine::AudioSource>& s, const SoundController::Clip& clip) {
    if (!s) return;
    s->clip = clip;
    s->Play();
}
// Leaves the volume alone, unlike Silence: CheckSounds uses it on the tune that gives way, whose
// source stays at the saved level.
void Stop(const engine::Ref<engine::AudioSource>& s) {
    if (s) s->Stop();
}

}  // namespace

// Needs both the switch at exactly 1 and a volume above 0, so a slider pulled down to 0 keeps
// effects from starting at all.
bool SoundController::EffectsOn() {
    return SavedInt(SV::FXSoundEnable) == 1 && SavedFloat(SV::FXSoundVolume) > 0;
}

// Looks at the saved settings only; enableMusic is a separate condition that PlayMusic and
// PlayGameplayMusic test beside it.
bool SoundController::MusicOn() {
    return SavedInt(SV::MusicSoundEnable) == 1 && SavedFloat(SV::MusicSoundVolume) > 0;
}

// Integer division drops an unfinished last line: 30 clips make 2 lines, and 5 clips make none.
int SoundController::VoiceLineCount(const ClipBank& bank) {
    return static_cast<int>(bank.size()) / kVoicesPerLine;
}

SoundController::Clip SoundController::VoiceClip(const ClipBank& bank, int voice, int line) {
    if (voice < 0 || voice >= kVoicesPerLine || line < 0) return nullptr;
    const size_t index = static_cast<size_t>(line) * kVoicesPerLine + static_cast<size_t>(voice);
    return index < bank.size() ? bank[index] : nullptr;
}

// The order matters: the first-start defaults must be in the store before CheckSounds reads it, or
// a first start would find the switches off and stay silent.
void SoundController::Awake() {
    if (!instance) {
        instance = engine::RefOf(*this);
        // The kept controller outlives scene loads, which lets its music run on from one scene to
        // the next.
        world().DontDestroyOnLoad(gameObject());
        // Checked only by the copy that claims the instance, so a second controller does not
        // repeat the warnings.
        WarnAboutVoiceBanks();
    } else if (instance.get() != this) {
        // A second controller, e.g. in a scene loaded directly for testing, removes itself;
        // the settings below are still applied, as the first copy would.
        world().Destroy(gameObject());
    }
    // The store is tested here because SaveFirstStartDefaults dereferences it unchecked.
    if (Store() && Store()->GetInt(SV::FirstSoundSet) == 0) SaveFirstStartDefaults();
    CheckSounds();
}

// Needs a store to exist. Overwrites all five settings, so it must run only while FirstSoundSet
// still reads 0.
void SoundController::SaveFirstStartDefaults() {
    auto& p = *Store();
    p.SetInt(SV::FXSoundEnable, 1);
    p.SetInt(SV::VibrationEnable, 1);
    p.SetInt(SV::MusicSoundEnable, 1);
    p.SetFloat(SV::FXSoundVolume, 1.0f);
    p.SetFloat(SV::MusicSoundVolume, 0.15f);
    // Written last: a first start cut short before this line writes the defaults again.
    p.SetInt(SV::FirstSoundSet, 1);
}

// A voice bank must hold whole lines of 12 clips. A bank of fewer than 12 has no complete line,
// and the voices past its end would have nothing to say; the clients' dialogue stays silent for
// them (see VoiceClip). Clips of an unfinished last line are never spoken.
void SoundController::WarnAboutVoiceBanks() const {
    // Holds pointers so that no bank is copied. The names are the ones the banks are bound under,
    // so a warning can be matched to its field.
    const std::pair<const char*, const ClipBank*> banks[] = {
        {"angry", &angry},           {"happy", &happy},       {"moking", &moking},
        {"accepted", &accepted},     {"rejected", &rejected}, {"greetings", &greetings},
        {"threatning", &threatning},
    };
    for (const auto& [name, bank] : banks) {
        const size_t n = bank->size();
        const size_t k = kVoicesPerLine;
        // An empty bank passes too, as 0 leaves no remainder, and gives no warning.
        if (n % k == 0) continue;
        // With 5 clips the text says voices 5 to 11 have nothing to say; with 30 it says the last
        // 6 are never spoken.
        const std::string what =
            n < k ? "only " + std::to_string(n) + " clips, less than one line of " +
                        std::to_string(k) + ": voices " + std::to_string(n) + " to " +
                        std::to_string(k - 1) + " have nothing to say"
                  : std::to_string(n) + " clips, not whole lines of " + std::to_string(k) +
                        ": the last " + std::to_string(n % k) + " are never spoken";
        engine::LogWarning("SoundController: voice bank '" + std::string(name) + "' holds " + what);
    }
}

// Brings all four sources in line with the saved switches, volumes and current scene. In the menu
// and gameplay scenes each call starts the tune over from the beginning, so a mere change of level
// belongs to CheckVolumes.
void SoundController::CheckSounds() {
    // Music.
    if (!enableMusic) {
        // Saves the switch as off too, so code that reads only the setting also finds music off.
        if (Store()) Store()->SetInt(SV::MusicSoundEnable, 0);
        Silence(musicAudioSource);
        Silence(musicAudioSource_Gameplay);
    } else if (SavedInt(SV::MusicSoundEnable) != 0) {
        const float volume = SavedFloat(SV::MusicSoundVolume);
        // Both sources get the volume before either plays, so the tune chosen below starts at the
        // right level.
        SetVolume(musicAudioSource, volume);
        SetVolume(musicAudioSource_Gameplay, volume);
        const std::string& scene = world().activeSceneName();
        // Splash, loading and main menu share one tune; the other source is stopped so that the
        // two never overlap.
        if (scene == SV::SplashScene || scene == SV::LoadingScene || scene == SV::MainMenuScene) {
            PlayClip(musicAudioSource, musicAudioClip);
            Stop(musicAudioSource_Gameplay);
        } else if (scene == SV::GamePlayScene) {
            PlayClip(musicAudioSource_Gameplay, musicAudioClip_Gameplay);
            Stop(musicAudioSource);
        }
        // Any other scene (a stage of its own) keeps whatever music is playing.
    } else {
        // With the switch off both tunes go quiet, whatever the scene.
        Silence(musicAudioSource);
        Silence(musicAudioSource_Gameplay);
    }

    // Effects.
    if (SavedInt(SV::FXSoundEnable) != 0) {
        const float volume = SavedFloat(SV::FXSoundVolume);
        if (fxAudioSource) {
            fxAudioSource->SetVolume(volume);
            // Only loads the first button sound, without playing it; PlayBtnSound swaps in the one
            // asked for. With no button sounds the source keeps its clip.
            if (!buttonAudioClip.empty()) fxAudioSource->clip = buttonAudioClip[0];
        }
        if (coinsCountAudioSource) {
            coinsCountAudioSource->SetVolume(volume);
            // Loaded but not started: the coin count begins when something else plays this source.
            coinsCountAudioSource->clip = coinsCountAudioClip;
        }
    } else {
        Silence(fxAudioSource);
        Silence(coinsCountAudioSource);
    }
}

// Changes levels only and neither starts nor stops a source. A tune turned down to 0 here runs on
// unheard and is picked up mid-tune when the level rises, where CheckSounds would restart it.
void SoundController::CheckVolumes() {
    const float music = enableMusic && SavedInt(SV::MusicSoundEnable) != 0
                            ? SavedFloat(SV::MusicSoundVolume)
                            : 0.0f;
    // A saved volume of 0.8 reaches both effect sources as 0.8 with the switch on and as 0 with it
    // off; the saved number itself is untouched.
    const float fx = SavedInt(SV::FXSoundEnable) != 0 ? SavedFloat(SV::FXSoundVolume) : 0.0f;
    SetVolume(musicAudioSource, music);
    SetVolume(musicAudioSource_Gameplay, music);
    SetVolume(fxAudioSource, fx);
    SetVolume(coinsCountAudioSource, fx);
}

// Starts or stops the menu's tune. The guard comes before the stop as well, so with music off this
// does nothing; quieting the sources when the switch goes off is the work of CheckSounds.
void SoundController::PlayMusic(bool Play) {
    // A build without music never starts it, whatever the saved switch says.
    if (!enableMusic || !MusicOn() || !musicAudioSource) return;
    // The level's first step asks for the menu's tune after its own has started: the two would
    // play over each other, so the level's own keeps the floor.
    if (Play && musicAudioSource_Gameplay && musicAudioSource_Gameplay->isPlaying()) return;
    // Set on every call, since Silence may have left this source at 0.
    musicAudioSource->SetVolume(SavedFloat(SV::MusicSoundVolume));
    musicAudioSource->clip = musicAudioClip;
    if (Play)
        musicAudioSource->Play();
    else
        musicAudioSource->Stop();
}

// Same steps for the level's tune, but without a look at the menu's source: this tune has
// precedence, and it is CheckSounds that stops the menu's in the gameplay scene.
void SoundController::PlayGameplayMusic(bool Play) {
    if (!enableMusic || !MusicOn() || !musicAudioSource_Gameplay) return;
    musicAudioSource_Gameplay->SetVolume(SavedFloat(SV::MusicSoundVolume));
    musicAudioSource_Gameplay->clip = musicAudioClip_Gameplay;
    if (Play)
        musicAudioSource_Gameplay->Play();
    else
        musicAudioSource_Gameplay->Stop();
}

// Plays one button sound by its place in buttonAudioClip, cutting off whatever fxAudioSource was
// playing, as all button sounds share that source.
void SoundController::PlayBtnSound(int num) {
    // Tested before the number, so a bad number goes unreported while effects are off.
    if (!EffectsOn() || !fxAudioSource) return;
    if (num < 0 || num >= static_cast<int>(buttonAudioClip.size())) {
        engine::LogWarning("SoundController: no button sound " + std::to_string(num) +
                           " (there are " + std::to_string(buttonAudioClip.size()) + ")");
        // The source keeps its former clip and state; a wrong number costs one sound and a
        // warning.
        return;
    }
    // No volume is set here, unlike in PlaySound: the source plays at the level CheckSounds or
    // CheckVolumes last gave it.
    fxAudioSource->clip = buttonAudioClip[static_cast<size_t>(num)];
    fxAudioSource->Play();
}

// Plays a clip on a source the caller supplies, so it does not compete with the button sounds. The
// source's volume, clip and loop flag are all overwritten, even when Play is false.
void SoundController::PlaySound(engine::AudioSource* audioSource, const Clip& audioClip, bool Loop,
                                bool Play) {
    if (!EffectsOn() || !audioSource) return;
    audioSource->SetVolume(SavedFloat(SV::FXSoundVolume));
    audioSource->clip = audioClip;
    audioSource->loop = Loop;
    if (Play)
        audioSource->Play();
    else
        audioSource->Stop();
}

// The names are plain strings, so renaming a member leaves them as they are, and whatever looks a
// member up by name goes by the string.
void SoundController::RegisterBindings(engine::BindingBuilder<SoundController>& b) {
    b.Op("CheckSounds", &SoundController::CheckSounds);
    b.Op("CheckVolumes", &SoundController::CheckVolumes);
    b.Op("PlayMusic", &SoundController::PlayMusic);
    b.Op("PlayGameplayMusic", &SoundController::PlayGameplayMusic);
    b.Op("PlayBtnSound", &SoundController::PlayBtnSound);
    b.Field("enableMusic", &SoundController::enableMusic);
    // The instance is static, so the answer is the same whichever controller is asked.
    b.Get("instance", [](const SoundController&) { return instance; });
    // The four sources are marked required, while the clips below may be left unset.
    b.Field("fxAudioSource", &SoundController::fxAudioSource).Required();
    b.Field("musicAudioSource", &SoundController::musicAudioSource).Required();
    b.Field("musicAudioSource_Gameplay", &SoundController::musicAudioSource_Gameplay).Required();
    b.Field("coinsCountAudioSource", &SoundController::coinsCountAudioSource).Required();
    b.Field("musicAudioClip", &SoundController::musicAudioClip);
    b.Field("musicAudioClip_Gameplay", &SoundController::musicAudioClip_Gameplay);
    b.Field("scrollAudioClip", &SoundController::scrollAudioClip);
    b.Field("countdownAudioClip", &SoundController::countdownAudioClip);
    b.Field("startRaceAudioClip", &SoundController::startRaceAudioClip);
    b.Field("levelupAudioClip", &SoundController::levelupAudioClip);
    b.Field("counterAudioClip", &SoundController::counterAudioClip);
    b.Field("confettiAudioClip", &SoundController::confettiAudioClip);
    b.Field("acceptAudioClip", &SoundController::acceptAudioClip);
    b.Field("rejectAudioClip", &SoundController::rejectAudioClip);
    b.Field("coinsCountAudioClip", &SoundController::coinsCountAudioClip);
    b.Field("bananaHitAudioClip", &SoundController::bananaHitAudioClip);
    b.Field("beeFlying", &SoundController::beeFlying);
    b.Field("beep_1", &SoundController::beep_1);
    b.Field("beep_2", &SoundController::beep_2);
    b.Field("cashRegister", &SoundController::cashRegister);
    b.Field("crackling", &SoundController::crackling);
    b.Field("explosion", &SoundController::explosion);
    b.Field("flyGrab", &SoundController::flyGrab);
    b.Field("flyNoise", &SoundController::flyNoise);
    b.Field("flyPop", &SoundController::flyPop);
    // Order counts in this list: PlayBtnSound picks by position, and CheckSounds loads entry 0.
    b.Field("buttonAudioClip", &SoundController::buttonAudioClip);
    b.Field("levelWinAudioClips", &SoundController::levelWinAudioClips);
    b.Field("levelFailAudioClips", &SoundController::levelFailAudioClips);
    // These seven voice banks are the ones WarnAboutVoiceBanks lists by hand; a new bank needs a
    // row there too, or its size goes unchecked.
    b.Field("angry", &SoundController::angry);
    b.Field("happy", &SoundController::happy);
    b.Field("moking", &SoundController::moking);
    b.Field("accepted", &SoundController::accepted);
    b.Field("rejected", &SoundController::rejected);
    b.Field("greetings", &SoundController::greetings);
    b.Field("threatning", &SoundController::threatning);
    // The methods above use none of the clips from here on; other code can fetch them from the
    // instance and hand them to PlaySound.
    b.Field("clothesPick", &SoundController::clothesPick);
    b.Field("clothesWear", &SoundController::clothesWear);
    b.Field("clothesRemove", &SoundController::clothesRemove);
    b.Field("pantsPick", &SoundController::pantsPick);
    b.Field("pantsWear", &SoundController::pantsWear);
    b.Field("pantsRemove", &SoundController::pantsRemove);
    b.Field("pickObject", &SoundController::pickObject);
    b.Field("weaponsPick", &SoundController::weaponsPick);
    b.Field("gunPick", &SoundController::gunPick);
    b.Field("scannerPick", &SoundController::scannerPick);
    b.Field("metalDetectorPick", &SoundController::metalDetectorPick);
    b.Field("thermometerPick", &SoundController::thermometerPick);
    b.Field("hammerPick", &SoundController::hammerPick);
    b.Field("waterGunPick", &SoundController::waterGunPick);
    b.Field("acceptStampPick", &SoundController::acceptStampPick);
    b.Field("rejectStampPick", &SoundController::rejectStampPick);
    b.Field("baseballBatPick", &SoundController::baseballBatPick);
    b.Field("boxingGlovePick", &SoundController::boxingGlovePick);
    b.Field("jetPackPick", &SoundController::jetPackPick);
    b.Field("flameThrowerPick", &SoundController::flameThrowerPick);
    b.Field("tattooRemoverPick", &SoundController::tattooRemoverPick);
    b.Field("shopPoint", &SoundController::shopPoint);
    b.Field("gunPoint", &SoundController::gunPoint);
    b.Field("scannerPoint", &SoundController::scannerPoint);
    b.Field("metalDetectorPoint", &SoundController::metalDetectorPoint);
    b.Field("thermometerPoint", &SoundController::thermometerPoint);
    b.Field("hammerPoint", &SoundController::hammerPoint);
    b.Field("waterGunPoint", &SoundController::waterGunPoint);
    b.Field("acceptStampPoint", &SoundController::acceptStampPoint);
    b.Field("rejectStampPoint", &SoundController::rejectStampPoint);
    b.Field("baseballBatPoint", &SoundController::baseballBatPoint);
    b.Field("boxingGlovePoint", &SoundController::boxingGlovePoint);
    b.Field("jetPackPoint", &SoundController::jetPackPoint);
    b.Field("flameThrowerPoint", &SoundController::flameThrowerPoint);
    b.Field("tattooRemoverPoint", &SoundController::tattooRemoverPoint);
    b.Field("scannerAction", &SoundController::scannerAction);
    b.Field("metalDetectorAction", &SoundController::metalDetectorAction);
    b.Field("thermometerAction", &SoundController::thermometerAction);
    b.Field("hammerAction", &SoundController::hammerAction);
    b.Field("waterGunAction", &SoundController::waterGunAction);
    b.Field("acceptStampAction", &SoundController::acceptStampAction);
    b.Field("rejectStampAction", &SoundController::rejectStampAction);
    b.Field("baseballBatAction", &SoundController::baseballBatAction);
    b.Field("boxingGloveAction", &SoundController::boxingGloveAction);
    b.Field("jetPackAction", &SoundController::jetPackAction);
    b.Field("flameThrowerAction", &SoundController::flameThrowerAction);
    b.Field("tattooRemoverAction", &SoundController::tattooRemoverAction);
}

}  // namespace gameplay
