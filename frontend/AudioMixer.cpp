/*
 * Sums the listed voices into one mono buffer, ramping each one's gain and clamping the total. Mix
 * first matches any newly published list against what already plays, then renders without holding
 * the lock. If nothing was published since the last buffer, the voices carry on as they were.
 */
#include "frontend/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

void AudioMixer::Publish(std::vector<Voice> voices) {
    std::lock_guard lock(handOver_);
    // The list the device last took comes back here and is freed on this thread.
    published_.swap(voices);
    fresh_ = true;
}

void AudioMixer::TakeNewVoices() {
    {
        std::lock_guard lock(handOver_);
        if (!fresh_) return;
        wanted_.swap(published_);
        fresh_ = false;
    }
    // Whatever the new list fails to match below stays unlisted and fades; an empty list therefore
    // fades everything.
    for (auto& p : playing_) p.listed = false;
    for (auto& v : wanted_) {
        auto same = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) {
            return p.voice.source == v.source && p.voice.id == v.id && p.voice.samples == v.samples;
        });
        if (same != playing_.end()) {
            same->voice.volume = v.volume;
            same->voice.loop = v.loop;
            same->listed = true;
            continue;
        }
        // Keeps the modulo below off zero, and lets Mix wrap a loop to index 0 without checking.
        if (!v.samples || v.samples->empty()) continue;
        const size_t length = v.samples->size();
        // With 1000 samples and position 2500, a loop joins at 500, while a one-shot starts out
        // already finished.
        const size_t at = v.loop ? v.position % length : v.position;
        // A sound heard from its start begins at rest; one joined half-way fades in.
        playing_.push_back({v, at, at == 0 ? v.volume : 0.0f, true, at >= length});
    }
}

void AudioMixer::Mix(float* out, size_t frames) {
    TakeNewVoices();
    std::fill(out, out + frames, 0.0f);
    for (auto& p : playing_) {
        if (p.finished || frames == 0) continue;
        const Samples& s = *p.voice.samples;
        const float target = p.listed ? p.voice.volume : 0.0f;
        // An unlisted voice at gain 0.5 over 500 frames drops 0.001 per sample, so one buffer
        // silences it.
        const float step = (target - p.gain) / static_cast<float>(frames);
        size_t at = p.position;
        for (size_t i = 0; i < frames; ++i) {
            if (at >= s.size()) {
                if (!p.voice.loop) {
                    p.finished = true;
                    break;
                }
                at = 0;
            }
            out[i] += s[at++] * (p.gain + step * static_cast<float>(i));
        }
        p.position = at;
        p.gain = target;
    }
    // A finished voice stays while listed, so the next list matches it instead of adding it
    // afresh.
    std::erase_if(playing_,
                  [](const Playing& p) { return !p.listed && (p.finished || p.gain == 0); });
    float peak = 0;
    for (size_t i = 0; i < frames; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
        peak = std::max(peak, std::abs(out[i]));
    }
    lastPeak_.store(peak, std::memory_order_relaxed);
    mixedFrames_.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace frontend
