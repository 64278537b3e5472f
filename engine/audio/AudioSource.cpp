/*
 * Works out what a speaker would be sounding from start times and clip lengths, with no per-frame
 * update. Play and PlayOneShot record a start against the world's unscaled clock, and isPlaying,
 * time and voices compare that start with the present when asked. Both go through CanPlay first
 * and Started next, which numbers the start and passes spoken lines to the subtitles.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Subtitles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::RegisterBindings(BindingBuilder<AudioSource>& b) {
    b.Op("Play", &AudioSource::Play);
    b.Op("Stop", &AudioSource::Stop);
    b.Field("clip", &AudioSource::clip);
    b.Field("volume", &AudioSource::volume, &AudioSource::SetVolume);
    b.Field("loop", &AudioSource::loop);
    b.Field("playOnAwake", &AudioSource::playOnAwake);
    b.Field("mute", &AudioSource::mute);
    b.Get("isPlaying", &AudioSource::isPlaying);
    b.Get("time", &AudioSource::time);
    b.Get("playCount", &AudioSource::playCount);
    b.Get("lastClipName", &AudioSource::lastClipName);
}

// Sounds are timed against the world's real clock rather than counted down frame by frame,
// so where the source sits in the frame order does not shift when it stops.
double AudioSource::Now() const { return world().time().unscaledTime; }

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

bool AudioSource::CanPlay(const AudioClip* c, const char* what) const {
    const char* problem = !c                      ? " without a clip"
                          : !isActiveAndEnabled() ? " on a disabled source"
                                                  : nullptr;
    if (!problem) return true;
    LogWarning(std::string("AudioSource on '") + gameObject().name + "': " + what + problem);
    return false;
}

void AudioSource::Started(const AudioClip& c) {
    // Counted before the subtitles hear of it, because they store playCount() to recognise this
    // start later.
    ++playCount_;
    lastClipName_ = c.name();
    if (!c.speech().words.empty()) Subtitles::Heard(*this, c);
}

void AudioSource::Play() {
    if (!CanPlay(clip.get(), "Play")) return;
    playing_ = clip;
    start_ = Now();
    Started(*clip);
    // Taken after Started has raised the count, so a restarted clip gets a new voice id.
    playingId_ = playCount_;
}

void AudioSource::Stop() {
    playing_.reset();
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!CanPlay(oneShot.get(), "PlayOneShot")) return;
    const double now = Now();
    // Finished one-shots are dropped here; the queries merely skip them, so the list would
    // otherwise grow until Stop.
    std::erase_if(oneShots_, [&](const OneShot& s) { return now - s.start >= s.clip->length(); });
    // Must come before the push, which moves the pointer away and uses the new count as the voice
    // id.
    Started(*oneShot);
    oneShots_.push_back({std::move(oneShot), std::max(0.0f, volumeScale), now, playCount_});
}

bool AudioSource::ClipPlaying() const {
    // Assigning another clip silences the old one through this comparison, without a call to Stop;
    // one-shots play on.
    if (!playing_ || playing_ != clip) return false;
    // A looping clip of zero length counts as silent, which also keeps time() from taking a
    // remainder by zero.
    if (loop) return playing_->length() > 0;
    return Now() - start_ < playing_->length();
}

bool AudioSource::isPlaying() const {
    if (ClipPlaying()) return true;
    const double now = Now();
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return now - s.start < s.clip->length(); });
}

float AudioSource::time() const {
    if (!ClipPlaying()) return 0;
    const double t = Now() - start_;
    // A looping 2.5 second clip started 6 seconds ago is 1 second into its third run.
    return static_cast<float>(loop ? std::fmod(t, static_cast<double>(playing_->length())) : t);
}

std::vector<AudioSource::Voice> AudioSource::voices() const {
    std::vector<Voice> out;
    // Muting only zeroes the volume, so voices keep their ids and times and go on from the right
    // place when unmuted.
    const float v = mute ? 0.0f : volume_;
    if (ClipPlaying()) out.push_back({playing_, v, time(), playingId_, loop});
    const double now = Now();
    for (const auto& s : oneShots_)
        if (now - s.start < s.clip->length())
            out.push_back(
                {s.clip, v * s.volumeScale, static_cast<float>(now - s.start), s.id, false});
    return out;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// A disabled source falls silent, as on the device.
void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
