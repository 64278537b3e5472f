// A speaker on a scene object: a client's voice, the effects channel, the music. It plays its
// clip, looping or once, and one-shot sounds over it. There is no sound device headless, so
// the source keeps what a device would be doing: a clip played once stops when it has run its
// length in real time (the time scale does not slow a device down), and a count and the last
// clip started let tests see which sound played.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
    CHECKPOINT_COMPONENT(AudioSource)
  public:
    // Changing the clip stops what the source plays, as on a device.
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` each time the source becomes enabled
    bool mute = false;        // a muted source plays on, silently

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1

    // Plays `clip` from its start (restarting it when it already plays). Refused with a
    // warning without a clip or on a disabled source.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `oneShot` once over whatever the source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

    // The clip or any one-shot is still sounding.
    bool isPlaying() const;
    // Seconds into the clip; 0 when it is not playing.
    float time() const;

    // What a device would be mixing now.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume;  // 0 when muted
        float time;
        // Which start of this source the voice is: a sound started again (a restarted clip, a
        // second one-shot of the same clip) is a new voice, so a device plays it from its start.
        int id;
        bool loop;
    };
    std::vector<Voice> voices() const;

    int playCount() const { return playCount_; }  // clips and one-shots started
    const std::string& lastClipName() const { return lastClipName_; }

    void OnEnable() override;
    void OnDisable() override;
    static void RegisterBindings(BindingBuilder<AudioSource>& b);

  private:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        double start;
        int id;
    };
    double Now() const;
    bool ClipPlaying() const;
    bool CanPlay(const AudioClip* c, const char* what) const;
    void Started(const AudioClip& c);

    float volume_ = 1;
    std::shared_ptr<const AudioClip> playing_;  // the clip Play started; empty when stopped
    double start_ = 0;                          // real time it started
    int playingId_ = 0;                         // the voice id of that start
    std::vector<OneShot> oneShots_;
    int playCount_ = 0;
    std::string lastClipName_;
};

}  // namespace engine
