// The window's speakers: plays every audio source of the world through SDL audio, at the volume
// the source has (the game's sound and music settings already set those volumes, and a muted
// source plays on silently). Clips are made by the ClipSynth; the mixing runs on SDL's audio
// thread. Without an audio device the game says so once and plays on in silence.
#pragma once

#include <SDL.h>

#include "frontend/AudioMixer.h"
#include "frontend/ClipSynth.h"

namespace engine {
class World;
}

namespace frontend {

class AudioOutput {
  public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default audio device. With `mute` (--mute) nothing is opened and nothing is
    // heard. False, with a clear log line, when there is no audio device; the game goes on.
    bool Open(bool mute);
    // Once per frame after the world stepped: hands the mixer what the sources play now. The
    // sources keep their own clock, so the frame's length is not needed.
    void Update(engine::World& world, double dt);

    bool playing() const { return device_ != 0; }
    const AudioMixer& mixer() const { return mixer_; }

  private:
    static void Fill(void* self, Uint8* stream, int bytes);

    ClipSynth synth_;
    AudioMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;  // SDL's audio subsystem was started here
};

}  // namespace frontend
