#include "frontend/ClipSynth.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/AudioClip.h"

namespace frontend {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kRate = ClipSynth::kSampleRate;

// A stable hash of the name (std::hash may differ between builds), so a clip sounds the same in
// every run and on every machine.
uint64_t NameHash(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A small deterministic random source for the details of one sound.
class Dice {
  public:
    explicit Dice(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    float Noise() { return static_cast<float>(Uniform(-1, 1)); }

  private:
    uint64_t state_;
};

std::vector<std::string_view> Words(std::string_view name) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('_', start), name.size());
        if (end > start) words.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

struct FamilyWord {
    std::string_view word;
    SoundFamily family;
};
constexpr std::array kFamilyWords = {
    FamilyWord{"click", SoundFamily::Blip},     FamilyWord{"beep", SoundFamily::Blip},
    FamilyWord{"tick", SoundFamily::Blip},      FamilyWord{"scroll", SoundFamily::Blip},
    FamilyWord{"point", SoundFamily::Blip},     FamilyWord{"pick", SoundFamily::Blip},
    FamilyWord{"pop", SoundFamily::Blip},       FamilyWord{"grab", SoundFamily::Blip},
    FamilyWord{"shutter", SoundFamily::Blip},   FamilyWord{"countdown", SoundFamily::Blip},
    FamilyWord{"hit", SoundFamily::Thud},       FamilyWord{"thud", SoundFamily::Thud},
    FamilyWord{"stamp", SoundFamily::Thud},     FamilyWord{"explosion", SoundFamily::Thud},
    FamilyWord{"squelch", SoundFamily::Thud},   FamilyWord{"punch", SoundFamily::Thud},
    FamilyWord{"crash", SoundFamily::Thud},     FamilyWord{"shot", SoundFamily::Thud},
    FamilyWord{"throw", SoundFamily::Whoosh},   FamilyWord{"whoosh", SoundFamily::Whoosh},
    FamilyWord{"swing", SoundFamily::Whoosh},   FamilyWord{"launch", SoundFamily::Whoosh},
    FamilyWord{"spray", SoundFamily::Whoosh},   FamilyWord{"hiss", SoundFamily::Whoosh},
    FamilyWord{"burst", SoundFamily::Whoosh},   FamilyWord{"roar", SoundFamily::Whoosh},
    FamilyWord{"sting", SoundFamily::Chime},    FamilyWord{"win", SoundFamily::Chime},
    FamilyWord{"fail", SoundFamily::Chime},     FamilyWord{"up", SoundFamily::Chime},
    FamilyWord{"confetti", SoundFamily::Chime}, FamilyWord{"register", SoundFamily::Chime},
    FamilyWord{"coins", SoundFamily::Chime},    FamilyWord{"horn", SoundFamily::Chime},
    FamilyWord{"buzz", SoundFamily::Buzz},      FamilyWord{"buzzing", SoundFamily::Buzz},
    FamilyWord{"noise", SoundFamily::Buzz},     FamilyWord{"crackling", SoundFamily::Buzz},
    FamilyWord{"sweep", SoundFamily::Buzz},     FamilyWord{"growl", SoundFamily::Buzz},
    FamilyWord{"caw", SoundFamily::Buzz},
};

// The loudest sample of each family: effects that happen together must leave room in the mix.
float PeakOf(SoundFamily f) {
    switch (f) {
        case SoundFamily::Tune:
            return 0.5f;
        case SoundFamily::Thud:
            return 0.8f;
        case SoundFamily::Buzz:
        case SoundFamily::Whoosh:
            return 0.45f;
        default:
            return 0.6f;
    }
}

double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// A short click-free ramp at both ends; every sound then starts and ends at rest.
void Edges(Samples& s) {
    const size_t ramp = std::min(s.size() / 2, static_cast<size_t>(kRate * 0.004));
    for (size_t i = 0; i < ramp; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(ramp);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

// A short tone, repeated once a second on a longer clip (a countdown beeps three times).
void Blip(Samples& s, Dice& dice) {
    const double hz = dice.Uniform(600, 1400);
    const double fall = dice.Uniform(0.6, 1.0);  // the pitch drops a little, as a tap does
    const double decay = std::min(0.05, s.size() / kRate / 4);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = std::fmod(i / kRate, 1.0);
        const double f = hz * (fall + (1 - fall) * std::exp(-t / 0.02));
        const double phase = kTwoPi * f * t;
        s[i] = static_cast<float>((std::sin(phase) + 0.25 * std::sin(3 * phase)) *
                                  std::exp(-t / decay));
    }
}

// A simple tune on a major pentatonic scale: a melody of sixteen beats over a bass note per bar,
// repeated to the end. The beat is stretched so a whole number of beats fills the clip, and
// every note falls silent at its end, so the loop point is just another beat.
void Tune(Samples& s, Dice& dice) {
    constexpr std::array<int, 5> kScale = {0, 2, 4, 7, 9};
    constexpr std::array<int, 4> kBars = {0, 5, 7, 0};  // I IV V I
    const double seconds = s.size() / kRate;
    const double beatGuess = 60.0 / dice.Uniform(96, 128);
    const int beats = std::max(1, static_cast<int>(std::lround(seconds / beatGuess)));
    const double beat = seconds / beats;
    const int root = 57 + dice.Below(8);
    std::array<int, 16> melody{};
    for (auto& n : melody) n = dice.Below(11) - 1;  // scale steps; -1 is a rest
    const double release = std::min(0.02, beat / 4);
    // A note of `length` seconds heard `t` seconds in: a quick rise, a decay, and a fade to
    // nothing at its end.
    const auto envelope = [&](double t, double length, double decay) {
        const double rise = std::min(1.0, t / 0.01);
        const double fade = std::clamp((length - t) / release, 0.0, 1.0);
        return rise * fade * std::exp(-t / decay);
    };
    int lastBeat = -1;
    double melodyHz = 0, bassHz = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        const int b = std::min(beats - 1, static_cast<int>(t / beat));
        const int step = melody[static_cast<size_t>(b % 16)];
        const int bar = b / 4;
        if (b != lastBeat) {
            lastBeat = b;
            melodyHz = step < 0 ? 0 : MidiHz(root + 12 + kScale[step % 5] + 12 * (step / 5));
            bassHz = MidiHz(root - 12 + kBars[static_cast<size_t>(bar % 4)]);
        }
        const double inBeat = t - b * beat;
        double v = 0;
        if (step >= 0) {
            const double phase = kTwoPi * melodyHz * inBeat;
            v += 0.6 * (std::sin(phase) + 0.2 * std::sin(3 * phase)) *
                 envelope(inBeat, beat, beat * 0.8);
        }
        const double barStart = bar * 4 * beat;
        const double barLength = std::min(4 * beat, seconds - barStart);
        const double inBar = t - barStart;
        v += 0.5 * std::sin(kTwoPi * bassHz * inBar) * envelope(inBar, barLength, barLength);
        s[i] = static_cast<float>(v);
    }
}

// Babble: syllables of vowel sounds at the pitch of the speaker ("_v07" is voice 7; voices go
// from deep to high), with short pauses between them.
void Babble(Samples& s, Dice& dice, std::string_view name) {
    struct Vowel {
        double f1, f2;
    };
    constexpr std::array<Vowel, 5> kVowels = {
        {{730, 1090}, {530, 1840}, {270, 2290}, {570, 840}, {300, 870}}};
    int voice = dice.Below(12);
    if (const size_t v = name.rfind("_v"); v != std::string_view::npos && v + 2 < name.size()) {
        int n = 0;
        for (char c : name.substr(v + 2)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -1000;
        if (n >= 0) voice = n % 12;
    }
    const double pitch = 95 + 17.0 * voice;
    size_t i = 0;
    while (i < s.size()) {
        const size_t length = static_cast<size_t>(kRate * dice.Uniform(0.12, 0.22));
        const size_t gap = static_cast<size_t>(kRate * dice.Uniform(0.02, 0.06));
        const Vowel vowel = kVowels[static_cast<size_t>(dice.Below(5))];
        const double glide = dice.Uniform(-0.15, 0.15);
        const size_t end = std::min(s.size(), i + length);
        // How strongly the vowel's two resonances carry each harmonic of the voice.
        std::vector<double> weights;
        double total = 0;
        for (int h = 1; h * pitch < 3500; ++h) {
            const double f = h * pitch;
            weights.push_back(1 / (1 + std::pow((f - vowel.f1) / 120, 2)) +
                              0.5 / (1 + std::pow((f - vowel.f2) / 160, 2)));
            total += weights.back();
        }
        double phase = 0;
        for (size_t k = i; k < end; ++k) {
            const double u = static_cast<double>(k - i) / static_cast<double>(length);
            phase += kTwoPi * pitch * (1 + glide * u) / kRate;
            double v = 0;
            for (size_t h = 0; h < weights.size(); ++h)
                v += weights[h] * std::sin(static_cast<double>(h + 1) * phase);
            s[k] = static_cast<float>(v / total * std::sqrt(std::sin(std::numbers::pi * u)));
        }
        i = end + gap;
    }
}

// A blow: a low tone falling fast, with a short burst of muffled noise on impact.
void Thud(Samples& s, Dice& dice) {
    const double seconds = s.size() / kRate;
    const double decay = std::max(0.08, seconds * 0.25);
    const double low = dice.Uniform(45, 70);
    double phase = 0, muffled = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        phase += kTwoPi * (low + 120 * std::exp(-t / 0.04)) / kRate;
        muffled += 0.15 * (dice.Noise() - muffled);
        s[i] = static_cast<float>(std::sin(phase) * std::exp(-t / decay) +
                                  2 * muffled * std::exp(-t / 0.03));
    }
}

// A throw or a spray: noise through a filter that opens and closes as it swells and fades.
void Whoosh(Samples& s, Dice& dice) {
    const double top = dice.Uniform(0.15, 0.35);
    double low = 0, band = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(s.size());
        const double swell = std::pow(std::sin(std::numbers::pi * u), 2);
        const double open = 0.02 + top * swell;
        low += open * (dice.Noise() - low);
        band += open * (low - band);
        s[i] = static_cast<float>((low - band) * swell);
    }
}

// A sting or a reward: bell notes on a major chord, rising (falling for a failure).
void Chime(Samples& s, Dice& dice, std::string_view name) {
    constexpr std::array<int, 4> kChord = {0, 4, 7, 12};
    const bool falling = name.find("fail") != std::string_view::npos;
    const double seconds = s.size() / kRate;
    const int root = 67 + dice.Below(6);
    const double spacing = std::min(0.15, seconds / 5);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        double v = 0;
        for (size_t n = 0; n < kChord.size(); ++n) {
            const double start = static_cast<double>(n) * spacing;
            if (t < start) break;
            const double at = t - start;
            const double hz = MidiHz(root + (falling ? -kChord[n] : kChord[n]));
            v += (std::sin(kTwoPi * hz * at) + 0.3 * std::sin(kTwoPi * hz * 2.76 * at)) *
                 std::exp(-at / std::max(0.1, seconds / 3));
        }
        s[i] = static_cast<float>(v);
    }
}

// Something that hums on: a trembling sawtooth with a little crackle.
void Buzz(Samples& s, Dice& dice) {
    const double hz = dice.Uniform(80, 220);
    const double tremble = dice.Uniform(5, 11);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        phase = std::fmod(phase + hz * (1 + 0.03 * std::sin(kTwoPi * 3 * t)) / kRate, 1.0);
        const double saw = 2 * phase - 1;
        const double crackle = dice.Below(400) == 0 ? dice.Noise() * 3 : dice.Noise() * 0.2;
        s[i] = static_cast<float>((saw + crackle) * (0.7 + 0.3 * std::sin(kTwoPi * tremble * t)));
    }
}

}  // namespace

const char* SoundFamilyName(SoundFamily family) {
    switch (family) {
        case SoundFamily::Blip:
            return "blip";
        case SoundFamily::Tune:
            return "tune";
        case SoundFamily::Babble:
            return "babble";
        case SoundFamily::Thud:
            return "thud";
        case SoundFamily::Whoosh:
            return "whoosh";
        case SoundFamily::Chime:
            return "chime";
        case SoundFamily::Buzz:
            return "buzz";
    }
    return "blip";
}

SoundFamily ClipSynth::FamilyOf(std::string_view clipName) {
    const auto words = Words(clipName);
    if (!words.empty() && (words.front() == "vo" || words.front() == "voice"))
        return SoundFamily::Babble;
    if (std::find(words.begin(), words.end(), "music") != words.end()) return SoundFamily::Tune;
    for (auto w = words.rbegin(); w != words.rend(); ++w)
        for (const auto& fw : kFamilyWords)
            if (fw.word == *w) return fw.family;
    return SoundFamily::Blip;
}

Samples ClipSynth::Synthesize(std::string_view clipName, float seconds) {
    if (!(seconds > 0)) return {};  // also refuses NaN
    Samples s(static_cast<size_t>(std::lround(std::min(seconds, kMaxSeconds) * kRate)));
    if (s.empty()) return s;
    Dice dice(NameHash(clipName));
    const SoundFamily family = FamilyOf(clipName);
    switch (family) {
        case SoundFamily::Blip:
            Blip(s, dice);
            break;
        case SoundFamily::Tune:
            Tune(s, dice);
            break;
        case SoundFamily::Babble:
            Babble(s, dice, clipName);
            break;
        case SoundFamily::Thud:
            Thud(s, dice);
            break;
        case SoundFamily::Whoosh:
            Whoosh(s, dice);
            break;
        case SoundFamily::Chime:
            Chime(s, dice, clipName);
            break;
        case SoundFamily::Buzz:
            Buzz(s, dice);
            break;
    }
    Edges(s);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0) {
        const float gain = PeakOf(family) / peak;
        for (float& v : s) v *= gain;
    }
    return s;
}

std::shared_ptr<const Samples> ClipSynth::SamplesFor(const engine::AudioClip& clip) {
    auto key = std::pair{clip.name(), clip.length()};
    auto it = kept_.find(key);
    if (it == kept_.end()) {
        if (clip.length() > kAtOnceSeconds) {
            kept_.emplace(std::move(key),
                          Kept{nullptr,
                               std::async(std::launch::async, &ClipSynth::Synthesize, clip.name(),
                                          clip.length()),
                               ++uses_});
            return nullptr;
        }
        it = kept_.emplace(std::move(key), Kept{}).first;
        return Keep(it->second, Synthesize(clip.name(), clip.length()));
    }
    Kept& kept = it->second;
    kept.lastUse = ++uses_;
    if (kept.samples) return kept.samples;
    if (kept.making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return Keep(kept, kept.making.get());
}

std::shared_ptr<const Samples> ClipSynth::Keep(Kept& kept, Samples made) {
    auto samples = std::make_shared<const Samples>(std::move(made));
    kept.samples = samples;
    kept.lastUse = ++uses_;
    keptSamples_ += samples->size();
    TrimToBudget();  // never this sound: it is held here
    return samples;
}

// Lets go of the sounds used longest ago; one still held elsewhere (playing) stays.
void ClipSynth::TrimToBudget() {
    while (keptSamples_ > budget_) {
        auto oldest = kept_.end();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->second.samples && it->second.samples.use_count() == 1 &&
                (oldest == kept_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == kept_.end()) return;
        keptSamples_ -= oldest->second.samples->size();
        kept_.erase(oldest);
    }
}

}  // namespace frontend
