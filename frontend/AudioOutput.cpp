/*
 * Opens an SDL device, turns the world's audio sources into a list of voices each frame, and lets
 * SDL's thread pull the mixed samples through Fill. The two threads share only the mixer; the
 * synth stays on the game's side. A zero device_ stands for muted, failed or not yet opened, and
 * Update then does nothing.
 */
#include "frontend/AudioOutput.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frontend/Speaker.h"

namespace frontend {

AudioOutput::~AudioOutput() {
    // Closing waits for the audio thread to leave Fill, so the mixer is still there for it.
    if (device_) SDL_CloseAudioDevice(device_);
    // Comes after the device is closed, and only when Open's own start of the subsystem still
    // stands.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::Open(bool mute) {
    // Muted counts as success, so a true result does not mean a device is open; playing() tells
    // that.
    if (mute) {
        engine::LogInfo("Sound is muted (--mute)");
        return true;
    }
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::LogWarning(std::string("No sound: SDL audio could not start (") + SDL_GetError() +
                           "); the game plays on silently");
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = ClipSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 23 ms: a click is heard with the press
    want.callback = &AudioOutput::Fill;
    want.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device_) {
        engine::LogWarning(std::string("No sound: no audio device could be opened (") +
                           SDL_GetError() + "); the game plays on silently");
        // Undoes the start above and clears the flag, so the destructor does not quit the
        // subsystem a second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    // SDL opens devices paused; the callback begins to run from here.
    SDL_PauseAudioDevice(device_, 0);
    synth_.UseSpeaker(std::make_shared<const Speaker>());
    return true;
}

void AudioOutput::Update(engine::World& world, double) {
    if (!device_) return;
    std::vector<AudioMixer::Voice> voices;
    for (const auto* source : world.FindObjectsOfType<engine::AudioSource>()) {
        for (const auto& v : source->voices()) {
            if (!v.clip) continue;
            auto samples = synth_.SamplesFor(*v.clip);
            if (!samples) continue;  // still being made: joined where the source is once ready
            // Seconds to a sample index: 0.5 s becomes half of kSampleRate.
            const auto at = static_cast<size_t>(std::lround(v.time * ClipSynth::kSampleRate));
            voices.push_back({source, v.id, std::move(samples), at, v.volume, v.loop});
        }
    }
    // Published even when empty, since that is how the mixer learns that voices have stopped.
    mixer_.Publish(std::move(voices));
    if (const Speaker* speaker = synth_.speaker())
        if (auto problem = speaker->TakeProblem())
            engine::LogWarning("Speech: " + *problem + "; such lines are babbled instead");
}

void AudioOutput::Fill(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    // One float per frame, as the device is opened mono: 2048 bytes are 512 frames.
    static_cast<AudioOutput*>(self)->mixer_.Mix(out, static_cast<size_t>(bytes) / sizeof(float));
}

}  // namespace frontend
