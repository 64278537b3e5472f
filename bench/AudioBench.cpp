// The window's sound: the main thread's share of a frame (handing the level's playing sources to
// the mixer), the audio thread's work for one device buffer, making a voice line and a second
// of music from their names, and speaking a line with espeak-ng, new or kept.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelBenchScene.h"
#include "engine/audio/AudioClip.h"
#include "frontend/AudioMixer.h"
#include "frontend/AudioOutput.h"
#include "frontend/ClipSynth.h"
#include "frontend/Speaker.h"

namespace {

// A frame of the level with its music playing, on SDL's silent "dummy" audio device.
void BM_AudioFrame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LevelBenchScene scene("audio", 20);
    frontend::AudioOutput out;
    if (!out.Open(false)) {
        state.SkipWithError("no audio device");
        return;
    }
    for (auto _ : state) out.Update(scene.world(), 1.0 / 60);
}
BENCHMARK(BM_AudioFrame);

// One 512-sample device buffer with 16 sounds at once (music, voices, effects).
void BM_MixBuffer(benchmark::State& state) {
    frontend::AudioMixer mixer;
    std::vector<frontend::AudioMixer::Voice> voices;
    const int source = 0;
    for (int i = 0; i < 16; ++i)
        voices.push_back(
            {&source, i, std::make_shared<frontend::Samples>(44100, 0.01f), 0, 0.5f, true});
    mixer.Publish(voices);
    std::vector<float> buffer(512);
    for (auto _ : state) {
        mixer.Mix(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_MixBuffer);

void BM_SynthesizeVoiceLine(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(frontend::ClipSynth::Synthesize("vo_greetings_2_v07", 2.1f));
}
BENCHMARK(BM_SynthesizeVoiceLine)->Unit(benchmark::kMillisecond);

void BM_SynthesizeMusicSecond(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(frontend::ClipSynth::Synthesize("music_menu_theme", 1.0f));
}
BENCHMARK(BM_SynthesizeMusicSecond)->Unit(benchmark::kMillisecond);

// A line the speaker has not said before (the synthesiser runs), and one it has (read back from
// the cache folder).
void BM_SpeakVoiceLine(benchmark::State& state) {
    const bool kept = state.range(0) == 1;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("checkpoint-bench-speech-" + std::to_string(::getpid()));
    const frontend::Speaker speaker("espeak-ng", folder);
    if (!speaker.available()) {
        state.SkipWithError("espeak-ng is not installed");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        const std::string words =
            "Hello. Can I go through, please?" + (kept ? std::string() : " " + std::to_string(++n));
        benchmark::DoNotOptimize(speaker.Speak({words, "en+f2", 50}, 2.1f));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SpeakVoiceLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
