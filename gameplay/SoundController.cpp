#include "gameplay/SoundController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Inspect.h"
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

nlohmann::json ClipName(const SoundController::Clip& c) {
    return c ? nlohmann::json(c->name()) : nlohmann::json(nullptr);
}
nlohmann::json BankNames(const SoundController::ClipBank& bank) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& c : bank) a.push_back(ClipName(c));
    return a;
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
}

void SoundController::InspectFields(nlohmann::json& f) const {
    engine::Field(f, "enableMusic", enableMusic);
    engine::Field(f, "instance", instance);
    engine::Field(f, "fxAudioSource", fxAudioSource);
    engine::Field(f, "musicAudioSource", musicAudioSource);
    engine::Field(f, "musicAudioSource_Gameplay", musicAudioSource_Gameplay);
    engine::Field(f, "coinsCountAudioSource", coinsCountAudioSource);
#define CLIP(x) f[#x] = ClipName(x)
#define BANK(x) f[#x] = BankNames(x)
    CLIP(musicAudioClip);
    CLIP(musicAudioClip_Gameplay);
    CLIP(scrollAudioClip);
    CLIP(countdownAudioClip);
    CLIP(startRaceAudioClip);
    CLIP(levelupAudioClip);
    CLIP(counterAudioClip);
    CLIP(confettiAudioClip);
    CLIP(acceptAudioClip);
    CLIP(rejectAudioClip);
    CLIP(coinsCountAudioClip);
    CLIP(bananaHitAudioClip);
    CLIP(beeFlying);
    CLIP(beep_1);
    CLIP(beep_2);
    CLIP(cashRegister);
    CLIP(crackling);
    CLIP(explosion);
    CLIP(flyGrab);
    CLIP(flyNoise);
    CLIP(flyPop);
    BANK(buttonAudioClip);
    BANK(levelWinAudioClips);
    BANK(levelFailAudioClips);
    BANK(angry);
    BANK(happy);
    BANK(moking);
    BANK(accepted);
    BANK(rejected);
    BANK(greetings);
    BANK(threatning);
    BANK(clothesPick);
    BANK(clothesWear);
    BANK(clothesRemove);
    BANK(pantsPick);
    BANK(pantsWear);
    BANK(pantsRemove);
    BANK(pickObject);
    BANK(weaponsPick);
    BANK(gunPick);
    BANK(scannerPick);
    BANK(metalDetectorPick);
    BANK(thermometerPick);
    BANK(hammerPick);
    BANK(waterGunPick);
    BANK(acceptStampPick);
    BANK(rejectStampPick);
    BANK(baseballBatPick);
    BANK(boxingGlovePick);
    BANK(jetPackPick);
    BANK(flameThrowerPick);
    BANK(tattooRemoverPick);
    BANK(shopPoint);
    BANK(gunPoint);
    BANK(scannerPoint);
    BANK(metalDetectorPoint);
    BANK(thermometerPoint);
    BANK(hammerPoint);
    BANK(waterGunPoint);
    BANK(acceptStampPoint);
    BANK(rejectStampPoint);
    BANK(baseballBatPoint);
    BANK(boxingGlovePoint);
    BANK(jetPackPoint);
    BANK(flameThrowerPoint);
    BANK(tattooRemoverPoint);
    BANK(scannerAction);
    BANK(metalDetectorAction);
    BANK(thermometerAction);
    BANK(hammerAction);
    BANK(waterGunAction);
    BANK(acceptStampAction);
    BANK(rejectStampAction);
    BANK(baseballBatAction);
    BANK(boxingGloveAction);
    BANK(jetPackAction);
    BANK(flameThrowerAction);
    BANK(tattooRemoverAction);
#undef CLIP
#undef BANK
}

}  // namespace gameplay
