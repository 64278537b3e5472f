/*
 * Turns a sound number into a row of clip, delay, loop flag and volume, then hands that row to a
 * sequence that waits and starts the clip. The sounds share one source, so whichever sequence
 * resumes last overwrites the clip, loop flag and volume set before it. The remaining methods only
 * write saved switches and flush them, without touching the source or a waiting sequence.
 */
#include "gameplay/SoundManager.h"

#include <string>

#include "engine/platform/PreferenceStore.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

void SoundManager::PlaySound(int pSoundID) {
    // Read once per request, before the delay, so a sound already waiting is not checked again.
    // Without a store the sound plays.
    if (Store() && Store()->GetInt(StaticVariables::Sound) == 1) return;  // muted
    struct Row {
        const Clip* clip;
        float delay;
        bool looped;
        float volume;
    };
    Row row{};
    switch (pSoundID) {
        case 0:
            row = {&buttonClickSound, 0, false, 0.5f};
            break;
        case 1:
            row = {&levelSuccessSound, 0, true, 0.9f};
            break;
        case 2:
            row = {&levelFailSound, 0, false, 0.9f};
            break;
        case 3:
            // Stops only what the source is playing now. A sequence still waiting is not
            // cancelled: sound 5 asked for at second 0 still starts at second 9 after a stop at
            // second 4.
            if (SoundAudioSource) SoundAudioSource->Stop();
            return;
        case 4:
            row = {&RobotConvert, 0, false, 0.5f};
            break;
        // The crash and the cries that follow it are timed to the door scene.
        case 5:
            row = {&carAccident, 9, false, 0.5f};
            break;
        case 6:
            row = {&womanshout, 10, false, 0.5f};
            break;
        case 7:
            row = {&ambulanc, 10, false, 0.5f};
            break;
        case 8:
            row = {&flySound, 0, false, 0.5f};
            break;
        case 9:
            row = {&webthrow, 0, false, 1.0f};
            break;
        default:
            return;
    }
    // The row points at a member clip, which is copied into the sequence's by-value parameter
    // here, so the wait does not depend on the local row.
    StartSequence(
        PlaySoundWithDelay(SoundAudioSource, *row.clip, row.delay, row.looped, row.volume));
}

engine::Sequence SoundManager::PlaySoundWithDelay(engine::Ref<engine::AudioSource> Sound,
                                                  Clip pSound, float pDelay, bool pLooped,
                                                  float pPitch) {
    // No wait at all for an immediate sound, so a click is heard in the frame it was made.
    if (pDelay > 0) co_await engine::Wait(pDelay);
    // Tested after the wait, because the source may have gone while the sequence slept.
    if (!Sound) co_return;
    Sound->clip = std::move(pSound);
    Sound->loop = pLooped;
    Sound->SetVolume(pPitch);
    Sound->Play();
}

void SoundManager::StopMusic() {
    if (!Store()) return;
    Store()->SetInt(StaticVariables::MusicStatus, 1);
    Store()->Flush();
}

void SoundManager::StopSound() {
    if (!Store()) return;
    Store()->SetInt(StaticVariables::SoundStatus, 1);
    Store()->Flush();
}

void SoundManager::StartSound() {
    if (!Store()) return;
    Store()->SetInt(StaticVariables::SoundStatus, 0);
    Store()->Flush();
}

// The bound names are plain strings, so renaming a member leaves its binding name unchanged.
void SoundManager::RegisterBindings(engine::BindingBuilder<SoundManager>& b) {
    b.Op("PlaySound", &SoundManager::PlaySound);
    b.Op("StopMusic", &SoundManager::StopMusic);
    b.Op("StopSound", &SoundManager::StopSound);
    b.Op("StartSound", &SoundManager::StartSound);
    b.Field("levelSuccessSound", &SoundManager::levelSuccessSound);
    b.Field("levelFailSound", &SoundManager::levelFailSound);
    b.Field("RobotConvert", &SoundManager::RobotConvert);
    b.Field("carAccident", &SoundManager::carAccident);
    b.Field("womanshout", &SoundManager::womanshout);
    b.Field("ambulanc", &SoundManager::ambulanc);
    b.Field("flySound", &SoundManager::flySound);
    b.Field("webthrow", &SoundManager::webthrow);
    b.Field("buttonClickSound", &SoundManager::buttonClickSound);
    b.Field("SoundAudioSource", &SoundManager::SoundAudioSource).Required();
}

}  // namespace gameplay
