#include "gameplay/SoundController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

namespace {

using SV = StaticVariables;

// The sound settings live in the preference store; without one (a tool world) every switch
// reads as off, so nothing plays rather than the step failing.
engine::PreferenceStore* Store() {
    return engine::World::HasCurrent() ? engine::World::Current().prefs() : nullptr;
}
int SavedInt(const std::string& key) { return Store() ? Store()->GetInt(key) : 0; }
float SavedFloat(const std::string& key) { return Store() ? Store()->GetFloat(key) : 0.0f; }

void SetVolume(const engine::Ref<engine::AudioSource>& s, float v) {
    if (s) s->SetVolume(v);
}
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
void Stop(const engine::Ref<engine::AudioSource>& s) {
    if (s) s->Stop();
}

}  // namespace

bool SoundController::EffectsOn() {
    return SavedInt(SV::FXSoundEnable) == 1 && SavedFloat(SV::FXSoundVolume) > 0;
}

bool SoundController::MusicOn() {
    return SavedInt(SV::MusicSoundEnable) == 1 && SavedFloat(SV::MusicSoundVolume) > 0;
}

int SoundController::VoiceLineCount(const ClipBank& bank) {
    return static_cast<int>(bank.size()) / kVoicesPerLine;
}

SoundController::Clip SoundController::VoiceClip(const ClipBank& bank, int voice, int line) {
    if (voice < 0 || voice >= kVoicesPerLine || line < 0) return nullptr;
    const size_t index = static_cast<size_t>(line) * kVoicesPerLine + static_cast<size_t>(voice);
    return index < bank.size() ? bank[index] : nullptr;
}

void SoundController::Awake() {
    if (!instance) {
        instance = engine::RefOf(*this);
        world().DontDestroyOnLoad(gameObject());
        WarnAboutVoiceBanks();
    } else if (instance.get() != this) {
        // A second controller, e.g. in a scene loaded directly for testing, removes itself;
        // the settings below are still applied, as the first copy would.
        world().Destroy(gameObject());
    }
    if (Store() && Store()->GetInt(SV::FirstSoundSet) == 0) SaveFirstStartDefaults();
    CheckSounds();
}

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
    const std::pair<const char*, const ClipBank*> banks[] = {
        {"angry", &angry},           {"happy", &happy},       {"moking", &moking},
        {"accepted", &accepted},     {"rejected", &rejected}, {"greetings", &greetings},
        {"threatning", &threatning},
    };
    for (const auto& [name, bank] : banks) {
        const size_t n = bank->size();
        const size_t k = kVoicesPerLine;
        if (n % k == 0) continue;
        const std::string what =
            n < k ? "only " + std::to_string(n) + " clips, less than one line of " +
                        std::to_string(k) + ": voices " + std::to_string(n) + " to " +
                        std::to_string(k - 1) + " have nothing to say"
                  : std::to_string(n) + " clips, not whole lines of " + std::to_string(k) +
                        ": the last " + std::to_string(n % k) + " are never spoken";
        engine::LogWarning("SoundController: voice bank '" + std::string(name) + "' holds " + what);
    }
}

void SoundController::CheckSounds() {
    // Music.
    if (!enableMusic) {
        if (Store()) Store()->SetInt(SV::MusicSoundEnable, 0);
        Silence(musicAudioSource);
        Silence(musicAudioSource_Gameplay);
    } else if (SavedInt(SV::MusicSoundEnable) != 0) {
        const float volume = SavedFloat(SV::MusicSoundVolume);
        SetVolume(musicAudioSource, volume);
        SetVolume(musicAudioSource_Gameplay, volume);
        const std::string& scene = world().activeSceneName();
        if (scene == SV::SplashScene || scene == SV::LoadingScene || scene == SV::MainMenuScene) {
            PlayClip(musicAudioSource, musicAudioClip);
            Stop(musicAudioSource_Gameplay);
        } else if (scene == SV::GamePlayScene) {
            PlayClip(musicAudioSource_Gameplay, musicAudioClip_Gameplay);
            Stop(musicAudioSource);
        }
        // Any other scene (a stage of its own) keeps whatever music is playing.
    } else {
        Silence(musicAudioSource);
        Silence(musicAudioSource_Gameplay);
    }

    // Effects.
    if (SavedInt(SV::FXSoundEnable) != 0) {
        const float volume = SavedFloat(SV::FXSoundVolume);
        if (fxAudioSource) {
            fxAudioSource->SetVolume(volume);
            if (!buttonAudioClip.empty()) fxAudioSource->clip = buttonAudioClip[0];
        }
        if (coinsCountAudioSource) {
            coinsCountAudioSource->SetVolume(volume);
            coinsCountAudioSource->clip = coinsCountAudioClip;
        }
    } else {
        Silence(fxAudioSource);
        Silence(coinsCountAudioSource);
    }
}

void SoundController::CheckVolumes() {
    const float music = enableMusic && SavedInt(SV::MusicSoundEnable) != 0
                            ? SavedFloat(SV::MusicSoundVolume)
                            : 0.0f;
    const float fx = SavedInt(SV::FXSoundEnable) != 0 ? SavedFloat(SV::FXSoundVolume) : 0.0f;
    SetVolume(musicAudioSource, music);
    SetVolume(musicAudioSource_Gameplay, music);
    SetVolume(fxAudioSource, fx);
    SetVolume(coinsCountAudioSource, fx);
}

void SoundController::PlayMusic(bool Play) {
    // A build without music never starts it, whatever the saved switch says.
    if (!enableMusic || !MusicOn() || !musicAudioSource) return;
    musicAudioSource->SetVolume(SavedFloat(SV::MusicSoundVolume));
    musicAudioSource->clip = musicAudioClip;
    if (Play)
        musicAudioSource->Play();
    else
        musicAudioSource->Stop();
}

void SoundController::PlayGameplayMusic(bool Play) {
    if (!enableMusic || !MusicOn() || !musicAudioSource_Gameplay) return;
    musicAudioSource_Gameplay->SetVolume(SavedFloat(SV::MusicSoundVolume));
    musicAudioSource_Gameplay->clip = musicAudioClip_Gameplay;
    if (Play)
        musicAudioSource_Gameplay->Play();
    else
        musicAudioSource_Gameplay->Stop();
}

void SoundController::PlayBtnSound(int num) {
    if (!EffectsOn() || !fxAudioSource) return;
    if (num < 0 || num >= static_cast<int>(buttonAudioClip.size())) {
        engine::LogWarning("SoundController: no button sound " + std::to_string(num) +
                           " (there are " + std::to_string(buttonAudioClip.size()) + ")");
        return;
    }
    fxAudioSource->clip = buttonAudioClip[static_cast<size_t>(num)];
    fxAudioSource->Play();
}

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

void SoundController::RegisterBindings(engine::BindingBuilder<SoundController>& b) {
    b.Op("CheckSounds", &SoundController::CheckSounds);
    b.Op("CheckVolumes", &SoundController::CheckVolumes);
    b.Op("PlayMusic", &SoundController::PlayMusic);
    b.Op("PlayGameplayMusic", &SoundController::PlayGameplayMusic);
    b.Op("PlayBtnSound", &SoundController::PlayBtnSound);
    b.Field("enableMusic", &SoundController::enableMusic)
        .Get("instance", [](const SoundController&) { return instance; })
        .Field("fxAudioSource", &SoundController::fxAudioSource)
        .Field("musicAudioSource", &SoundController::musicAudioSource)
        .Field("musicAudioSource_Gameplay", &SoundController::musicAudioSource_Gameplay)
        .Field("coinsCountAudioSource", &SoundController::coinsCountAudioSource)
        .Field("musicAudioClip", &SoundController::musicAudioClip)
        .Field("musicAudioClip_Gameplay", &SoundController::musicAudioClip_Gameplay)
        .Field("scrollAudioClip", &SoundController::scrollAudioClip)
        .Field("countdownAudioClip", &SoundController::countdownAudioClip)
        .Field("startRaceAudioClip", &SoundController::startRaceAudioClip)
        .Field("levelupAudioClip", &SoundController::levelupAudioClip)
        .Field("counterAudioClip", &SoundController::counterAudioClip)
        .Field("confettiAudioClip", &SoundController::confettiAudioClip)
        .Field("acceptAudioClip", &SoundController::acceptAudioClip)
        .Field("rejectAudioClip", &SoundController::rejectAudioClip)
        .Field("coinsCountAudioClip", &SoundController::coinsCountAudioClip)
        .Field("bananaHitAudioClip", &SoundController::bananaHitAudioClip)
        .Field("beeFlying", &SoundController::beeFlying)
        .Field("beep_1", &SoundController::beep_1)
        .Field("beep_2", &SoundController::beep_2)
        .Field("cashRegister", &SoundController::cashRegister)
        .Field("crackling", &SoundController::crackling)
        .Field("explosion", &SoundController::explosion)
        .Field("flyGrab", &SoundController::flyGrab)
        .Field("flyNoise", &SoundController::flyNoise)
        .Field("flyPop", &SoundController::flyPop)
        .Field("buttonAudioClip", &SoundController::buttonAudioClip)
        .Field("levelWinAudioClips", &SoundController::levelWinAudioClips)
        .Field("levelFailAudioClips", &SoundController::levelFailAudioClips)
        .Field("angry", &SoundController::angry)
        .Field("happy", &SoundController::happy)
        .Field("moking", &SoundController::moking)
        .Field("accepted", &SoundController::accepted)
        .Field("rejected", &SoundController::rejected)
        .Field("greetings", &SoundController::greetings)
        .Field("threatning", &SoundController::threatning)
        .Field("clothesPick", &SoundController::clothesPick)
        .Field("clothesWear", &SoundController::clothesWear)
        .Field("clothesRemove", &SoundController::clothesRemove)
        .Field("pantsPick", &SoundController::pantsPick)
        .Field("pantsWear", &SoundController::pantsWear)
        .Field("pantsRemove", &SoundController::pantsRemove)
        .Field("pickObject", &SoundController::pickObject)
        .Field("weaponsPick", &SoundController::weaponsPick)
        .Field("gunPick", &SoundController::gunPick)
        .Field("scannerPick", &SoundController::scannerPick)
        .Field("metalDetectorPick", &SoundController::metalDetectorPick)
        .Field("thermometerPick", &SoundController::thermometerPick)
        .Field("hammerPick", &SoundController::hammerPick)
        .Field("waterGunPick", &SoundController::waterGunPick)
        .Field("acceptStampPick", &SoundController::acceptStampPick)
        .Field("rejectStampPick", &SoundController::rejectStampPick)
        .Field("baseballBatPick", &SoundController::baseballBatPick)
        .Field("boxingGlovePick", &SoundController::boxingGlovePick)
        .Field("jetPackPick", &SoundController::jetPackPick)
        .Field("flameThrowerPick", &SoundController::flameThrowerPick)
        .Field("tattooRemoverPick", &SoundController::tattooRemoverPick)
        .Field("shopPoint", &SoundController::shopPoint)
        .Field("gunPoint", &SoundController::gunPoint)
        .Field("scannerPoint", &SoundController::scannerPoint)
        .Field("metalDetectorPoint", &SoundController::metalDetectorPoint)
        .Field("thermometerPoint", &SoundController::thermometerPoint)
        .Field("hammerPoint", &SoundController::hammerPoint)
        .Field("waterGunPoint", &SoundController::waterGunPoint)
        .Field("acceptStampPoint", &SoundController::acceptStampPoint)
        .Field("rejectStampPoint", &SoundController::rejectStampPoint)
        .Field("baseballBatPoint", &SoundController::baseballBatPoint)
        .Field("boxingGlovePoint", &SoundController::boxingGlovePoint)
        .Field("jetPackPoint", &SoundController::jetPackPoint)
        .Field("flameThrowerPoint", &SoundController::flameThrowerPoint)
        .Field("tattooRemoverPoint", &SoundController::tattooRemoverPoint)
        .Field("scannerAction", &SoundController::scannerAction)
        .Field("metalDetectorAction", &SoundController::metalDetectorAction)
        .Field("thermometerAction", &SoundController::thermometerAction)
        .Field("hammerAction", &SoundController::hammerAction)
        .Field("waterGunAction", &SoundController::waterGunAction)
        .Field("acceptStampAction", &SoundController::acceptStampAction)
        .Field("rejectStampAction", &SoundController::rejectStampAction)
        .Field("baseballBatAction", &SoundController::baseballBatAction)
        .Field("boxingGloveAction", &SoundController::boxingGloveAction)
        .Field("jetPackAction", &SoundController::jetPackAction)
        .Field("flameThrowerAction", &SoundController::flameThrowerAction)
        .Field("tattooRemoverAction", &SoundController::tattooRemoverAction);
}

}  // namespace gameplay
