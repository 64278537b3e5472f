// Mixes what the game's audio sources play into the sound device's buffer. Each frame the game
// publishes the voices that should sound; the device's thread mixes them, keeping each voice's
// place from buffer to buffer. The two threads meet only to hand over one list, so neither
// waits on the other's work, and a voice the game no longer lists fades out in a moment
// instead of cutting off with a click.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "frontend/ClipSynth.h"

namespace frontend {

class AudioMixer {
  public:
    // One sound a source plays now.
    struct Voice {
        const void* source;  // with `id`, which start of which source this is
        int id;
        std::shared_ptr<const Samples> samples;
        size_t position;  // where to begin when the mixer hears of the voice for the first time
        float volume;
        bool loop;
    };

    // The game's side, once a frame: every voice that should sound now. Voices already playing
    // go on where they are; new ones start at their position; the rest fade out.
    void Publish(std::vector<Voice> voices);

    // The device's side: fills `frames` mono samples.
    void Mix(float* out, size_t frames);

    // The loudest sample of the last buffer mixed, and how many samples were mixed in all.
    float lastPeak() const { return lastPeak_.load(std::memory_order_relaxed); }
    size_t mixedFrames() const { return mixedFrames_.load(std::memory_order_relaxed); }

  private:
    struct Playing {
        Voice voice;
        size_t position;
        float gain;     // where the volume ramp stands
        bool listed;    // the game still lists it; otherwise it is fading out
        bool finished;  // ran to its end; not started again while the game still lists it
    };
    void TakeNewVoices();

    std::mutex handOver_;
    std::vector<Voice> published_;  // guarded by handOver_
    bool fresh_ = false;            // guarded by handOver_

    // The device thread's own.
    std::vector<Voice> wanted_;
    std::vector<Playing> playing_;

    std::atomic<float> lastPeak_{0};
    std::atomic<size_t> mixedFrames_{0};
};

}  // namespace frontend
