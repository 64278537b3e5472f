#include "frontend/ClipSynth.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "frontend/Speaker.h"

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

// How loud a sound is `t` seconds in: a rise over `attack`, a fall over `decay` to the
// `sustain` level, and a release to nothing over the last `release` seconds of `length`.
struct Envelope {
    double attack, decay, sustain, release;
    double At(double t, double length) const {
        const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        const double after = std::max(0.0, t - attack);
        const double level = sustain + (1 - sustain) * std::exp(-after / decay);
        const double end = release > 0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
        return rise * level * end;
    }
};

// Low-passed noise: `open` from 0 (dull) to 1 (bright).
class Noise {
  public:
    explicit Noise(Dice& dice) : dice_(dice) {}
    double Next(double open) {
        low_ += std::clamp(open, 0.0, 1.0) * (dice_.Noise() - low_);
        return low_;
    }

  private:
    Dice& dice_;
    double low_ = 0;
};

// A resonant band-pass filter whose centre may move from sample to sample (a whoosh's sweep).
class BandPass {
  public:
    double Next(double in, double centreHz, double damping) {
        const double f = 2 * std::sin(std::numbers::pi * std::min(centreHz, kRate / 6) / kRate);
        low_ += f * band_;
        const double high = in - low_ - damping * band_;
        band_ += f * high;
        return band_;
    }

  private:
    double low_ = 0, band_ = 0;
};

// Ticks and taps: a short tone with a quick attack that dies away, sweeping up for what is
// picked up or pops, down for what is pointed at or clicked; repeated once a second on a longer
// clip (a countdown beeps three times). A beep holds its note a moment before it fades.
void Blip(Samples& s, Dice& dice, std::string_view word) {
    const bool rising = word == "pick" || word == "grab" || word == "pop" || word == "scroll";
    const bool held = word == "beep" || word == "countdown";
    const double hz = dice.Uniform(600, 1400);
    const double sweep = rising ? dice.Uniform(1.3, 1.8) : dice.Uniform(0.6, 0.85);
    const double each = std::min(1.0, s.size() / kRate);
    const Envelope env{0.002, held ? 0.12 : std::min(0.05, each / 4), held ? 0.5 : 0.0,
                       std::min(0.03, each / 3)};
    const double heldFor = held ? std::min(0.2, each * 0.8) : each;
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = std::fmod(i / kRate, 1.0);
        const double f = hz * (sweep + (1 - sweep) * std::exp(-t / 0.03));
        phase = std::fmod(phase + kTwoPi * f / kRate, kTwoPi);
        const double tone = std::sin(phase) + (held ? 0.3 : 0.2) * std::sin(3 * phase);
        s[i] = static_cast<float>(tone * env.At(t, heldFor));
    }
}

// The music. A tune is made of four-bar phrases in the form A A' B A over a chord per bar: the
// melody keeps to the notes of the chord on the strong beats and steps along the scale between
// them, and every phrase comes home to the key note. Under it a bass plays the chord's root, and
// the level's tune has a drum kit too. The menu's tune is slow and soft, the level's quick and
// bright. The beat is stretched so a whole number of bars fills the clip, and every note falls
// silent by the end of the clip, so the loop point is just another bar.
struct Note {
    double start, length, hz, loudness;
    enum Voice { Lead, Chord, Bass, Kick, Snare, Hat } voice;
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};

// Semitones above the key note of scale step `step` (any integer; 7 is an octave up).
int StepToSemitones(int step) {
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    return 12 * octave + kMajor[static_cast<size_t>(step - 7 * octave)];
}

std::vector<Note> Compose(double seconds, Dice& dice, bool calm) {
    // Chords as scale steps of their root: I vi IV V for the menu, I V vi IV for the level.
    const std::array<int, 4> progression = calm ? std::array{0, 5, 3, 4} : std::array{0, 4, 5, 3};
    const double bpmGuess = calm ? dice.Uniform(84, 96) : dice.Uniform(116, 128);
    const double barGuess = 4 * 60 / bpmGuess;
    const int bars = std::max(1, static_cast<int>(std::lround(seconds / barGuess)));
    const double bar = seconds / bars;
    const double eighth = bar / 8;
    const int key = (calm ? 60 : 62) + dice.Below(5);

    // One bar's rhythm: which of its eight eighths start a note.
    constexpr std::array<uint8_t, 6> kRhythms = {0b10101110, 0b10011010, 0b10101000,
                                                 0b11011010, 0b10001010, 0b10111010};
    struct Bar {
        uint8_t rhythm;
        std::array<int, 8> steps;
    };
    // The note of the chord on `root` nearest to scale step `near`.
    auto chordTone = [](int root, int near) {
        int best = root;
        for (int c = root - 7; c <= root + 14; ++c)
            if (const int in = ((c - root) % 7 + 7) % 7; in == 0 || in == 2 || in == 4)
                if (std::abs(c - near) < std::abs(best - near)) best = c;
        return best;
    };
    // A two-bar motif, made to fit the chords it is played over.
    auto motif = [&](int firstBar, int startStep) {
        std::array<Bar, 2> m{};
        int step = startStep;
        for (size_t b = 0; b < 2; ++b) {
            m[b].rhythm = kRhythms[static_cast<size_t>(dice.Below(6))];
            const int chord = progression[(static_cast<size_t>(firstBar) + b) % 4];
            for (int e = 0; e < 8; ++e) {
                if (e % 4 == 0) {
                    step = chordTone(chord, step);  // a strong beat
                } else {
                    step += std::array{-2, -1, -1, 1, 1, 2}[static_cast<size_t>(dice.Below(6))];
                }
                step = std::clamp(step, -2, 11);
                m[b].steps[static_cast<size_t>(e)] = step;
            }
        }
        return m;
    };
    const auto a = motif(0, 4);
    const auto answer = motif(2, 2);
    const auto b = motif(0, 7);
    const auto bAnswer = motif(2, 4);
    // Bars 0..15 of the form: A, A with another ending, B, A.
    auto barOf = [&](int n) {
        const int phrase = (n / 4) % 4, inPhrase = n % 4;
        const auto& first = phrase == 2 ? b : a;
        const auto& second = phrase == 2 ? bAnswer : answer;
        return inPhrase < 2 ? first[static_cast<size_t>(inPhrase)]
                            : second[static_cast<size_t>(inPhrase - 2)];
    };

    std::vector<Note> notes;
    auto hzOf = [&](int step, int octaves) {
        return MidiHz(key + StepToSemitones(step) + 12 * octaves);
    };
    for (int n = 0; n < bars; ++n) {
        const double barStart = n * bar;
        const int chord = progression[static_cast<size_t>(n % 4)];
        Bar melody = barOf(n);
        const bool phraseEnd = n % 4 == 3;
        if (phraseEnd) melody.rhythm = 0b10001000;  // a long note home at the end of a phrase
        for (int e = 0; e < 8; ++e) {
            if (!(melody.rhythm & (0x80 >> e))) continue;
            int length = 1;
            while (e + length < 8 && !(melody.rhythm & (0x80 >> (e + length)))) ++length;
            int step = melody.steps[static_cast<size_t>(e)];
            // A' ends on the chord's root, a question; the other phrases as near home as the
            // chord allows, the answer.
            if (phraseEnd && e == 4) step = (n / 4) % 4 == 1 ? chord : chordTone(chord, 7);
            notes.push_back({barStart + e * eighth, length * eighth * 0.9, hzOf(step, 0),
                             e % 4 == 0 ? 1.0 : 0.8, Note::Lead});
        }
        // The chord, soft and held in the menu, in short stabs on the level's off-beats.
        for (int t : {0, 2, 4}) {
            const double hz = hzOf(chord + t, -1);
            if (calm) {
                notes.push_back({barStart, bar, hz, 0.22, Note::Chord});
            } else {
                for (int e : {1, 3, 5, 7})
                    notes.push_back({barStart + e * eighth, eighth * 0.6, hz, 0.16, Note::Chord});
            }
        }
        // The bass: the chord's root on the beats that carry it.
        const std::vector<int> bassEighths = calm ? std::vector{0, 4} : std::vector{0, 2, 3, 4, 6};
        for (int e : bassEighths)
            notes.push_back({barStart + e * eighth, (calm ? 3.5 : 1.2) * eighth,
                             hzOf(chord, e == 3 ? -1 : -2), 0.7, Note::Bass});
        if (!calm) {
            for (int e = 0; e < 8; ++e) {
                if (e % 4 == 0) notes.push_back({barStart + e * eighth, 0.25, 0, 0.9, Note::Kick});
                if (e % 4 == 2) notes.push_back({barStart + e * eighth, 0.2, 0, 0.45, Note::Snare});
                notes.push_back({barStart + e * eighth, 0.06, 0, e % 2 ? 0.12 : 0.2, Note::Hat});
            }
        }
    }
    return notes;
}

void Tune(Samples& s, Dice& dice, std::string_view name) {
    const bool calm = name.find("menu") != std::string_view::npos;
    const double seconds = s.size() / kRate;
    const std::vector<Note> notes = Compose(seconds, dice, calm);
    Noise noise(dice);
    for (const Note& note : notes) {
        const size_t from = static_cast<size_t>(note.start * kRate);
        // Nothing rings on past the loop point.
        const double length = std::min(note.length, seconds - note.start);
        const size_t to = std::min(s.size(), from + static_cast<size_t>(length * kRate));
        // How each voice of the band swells and fades: softly in the menu, crisply in the level.
        static constexpr Envelope kCalm[] = {{0.03, 0.4, 0.6, 0.08},   {0.25, 1.0, 0.7, 0.3},
                                             {0.005, 0.25, 0.4, 0.05}, {0.002, 0.09, 0, 0.02},
                                             {0.001, 0.06, 0, 0.02},   {0.001, 0.015, 0, 0.01}};
        static constexpr Envelope kBright[] = {{0.008, 0.15, 0.5, 0.04}, {0.005, 0.08, 0.3, 0.03},
                                               {0.005, 0.25, 0.4, 0.05}, {0.002, 0.09, 0, 0.02},
                                               {0.001, 0.06, 0, 0.02},   {0.001, 0.015, 0, 0.01}};
        const Envelope& env = (calm ? kCalm : kBright)[note.voice];
        double phase = 0;
        for (size_t i = from; i < to; ++i) {
            const double t = (i - from) / kRate;
            double v = 0;
            switch (note.voice) {
                case Note::Lead: {
                    // A soft reed with a vibrato that comes in as the note is held.
                    const double vibrato =
                        1 + 0.004 * std::min(1.0, t / 0.3) * std::sin(kTwoPi * 5.5 * t);
                    phase += kTwoPi * note.hz * vibrato / kRate;
                    v = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
                    v *= calm ? 0.5 : 0.45;
                    break;
                }
                case Note::Chord:
                    phase += kTwoPi * note.hz / kRate;
                    v = std::sin(phase) + (calm ? 0.0 : 0.3 * std::sin(3 * phase));
                    break;
                case Note::Bass:
                    phase += kTwoPi * note.hz / kRate;
                    v = 0.8 * std::sin(phase) + 0.25 * std::sin(2 * phase);
                    break;
                case Note::Kick:
                    phase += kTwoPi * (45 + 90 * std::exp(-t / 0.03)) / kRate;
                    v = std::sin(phase);
                    break;
                case Note::Snare:
                    v = 0.6 * noise.Next(0.7) + 0.3 * std::sin(kTwoPi * 190 * t);
                    break;
                case Note::Hat: {
                    const double dull = noise.Next(0.3);
                    v = 0.75 * (dice.Noise() - dull);  // what is left above the dull part
                    break;
                }
            }
            s[i] += static_cast<float>(v * note.loudness * env.At(t, length));
        }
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

// A blow: a low tone whose pitch drops fast, over a burst of muffled noise on impact; a stamp
// or a punch has a sharp knock on top, an explosion or a crash a long rumble after it.
void Thud(Samples& s, Dice& dice, std::string_view word) {
    const double seconds = s.size() / kRate;
    const bool big = word == "explosion" || word == "crash";
    const bool sharp = word == "stamp" || word == "thud" || word == "punch" || word == "shot";
    const Envelope body{0.002, std::max(0.08, seconds * (big ? 0.2 : 0.25)), 0, 0.02};
    const Envelope burst{0.001, big ? seconds * 0.35 : 0.03, 0, 0.02};
    const double low = dice.Uniform(45, 70);
    const double drop = dice.Uniform(100, 160);
    Noise noise(dice);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        phase += kTwoPi * (low + drop * std::exp(-t / 0.04)) / kRate;
        double v = std::sin(phase) * body.At(t, seconds);
        v += (big ? 2.5 : 2.0) * noise.Next(big ? 0.08 + 0.3 * std::exp(-t / 0.2) : 0.15) *
             burst.At(t, seconds);
        if (sharp) v += 0.5 * dice.Noise() * std::exp(-t / 0.004);
        s[i] = static_cast<float>(v);
    }
}

// A throw or a spray: noise through a band that sweeps up as the thing flies and settles as it
// goes; a long roar or spray holds its swell with a flutter.
void Whoosh(Samples& s, Dice& dice, std::string_view word) {
    const double seconds = s.size() / kRate;
    const bool held = word == "roar" || word == "spray" || word == "hiss" || seconds > 1.5;
    const double lowHz = dice.Uniform(250, 450), topHz = dice.Uniform(1800, 3200);
    const double flutter = dice.Uniform(7, 13);
    BandPass band;
    for (size_t i = 0; i < s.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(s.size());
        // A quick swell to a peak a third of the way in, then a slower fall (or a plateau).
        const double shape = u < 0.3 ? std::sin(std::numbers::pi / 2 * u / 0.3)
                             : held  ? 1.0
                                     : std::cos(std::numbers::pi / 2 * (u - 0.3) / 0.7);
        const double centre = lowHz + (topHz - lowHz) * (held ? 0.5 + 0.5 * shape : shape);
        double v = band.Next(dice.Noise(), centre, 0.5) * shape;
        if (held) v *= 0.8 + 0.2 * std::sin(kTwoPi * flutter * u * seconds);
        s[i] = static_cast<float>(v);
    }
}

// A sting, a reward, a coin: bell notes struck one after another along a chord, each with
// the bright partials of a bell dying first. A failure falls along a minor chord; coins ring
// high and quick, again and again on a longer clip.
void Chime(Samples& s, Dice& dice, std::string_view name) {
    const bool falling = name.find("fail") != std::string_view::npos;
    const bool coins = name.find("coins") != std::string_view::npos ||
                       name.find("register") != std::string_view::npos;
    const std::array<int, 4> chord = falling ? std::array{0, -5, -9, -12} : std::array{0, 4, 7, 12};
    const double seconds = s.size() / kRate;
    const int root = (coins ? 79 : 67) + dice.Below(6);
    const double spacing = coins ? 0.06 : std::min(0.15, seconds / 5);
    const double ring = coins ? 0.12 : std::max(0.1, seconds / 3);
    // How a bell's partials sit above its note, how loud each is and how soon it dies.
    constexpr std::array<std::array<double, 3>, 4> kPartials = {
        {{1.0, 1.0, 1.0}, {2.0, 0.5, 0.6}, {2.76, 0.35, 0.4}, {5.4, 0.15, 0.2}}};
    std::vector<double> strikes;
    for (double at = 0; at < seconds; at += coins ? 0.25 : seconds)
        for (size_t n = 0; n < chord.size(); ++n) strikes.push_back(at + n * spacing);
    for (size_t k = 0; k < strikes.size(); ++k) {
        const double hz = MidiHz(root + chord[k % chord.size()]);
        const size_t from = static_cast<size_t>(strikes[k] * kRate);
        for (size_t i = from; i < s.size(); ++i) {
            const double at = (i - from) / kRate;
            double v = 0;
            for (const auto& [ratio, loud, life] : kPartials)
                v += loud * std::sin(kTwoPi * hz * ratio * at) * std::exp(-at / (ring * life));
            s[i] += static_cast<float>(v * std::min(1.0, at / 0.002));
            if (at > 6 * ring) break;
        }
    }
}

// Something that hums on: a sawtooth that wavers in pitch, dulled a little and trembling in
// loudness (bees' wings, a motor), with a crackle of pops in it (fire, a sparking tool).
void Buzz(Samples& s, Dice& dice, std::string_view word) {
    const double seconds = s.size() / kRate;
    const double hz = dice.Uniform(80, 220);
    const double tremble = word == "buzzing" ? dice.Uniform(18, 26) : dice.Uniform(5, 11);
    const double pops = word == "crackling" ? 150 : 400;  // one pop in so many samples
    const Envelope env{0.04, 1.0, 1.0, 0.04};
    double phase = 0, dull = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = i / kRate;
        phase = std::fmod(phase + hz * (1 + 0.03 * std::sin(kTwoPi * 3 * t)) / kRate, 1.0);
        dull += 0.35 * ((2 * phase - 1) - dull);
        const double crackle =
            dice.Below(static_cast<int>(pops)) == 0 ? dice.Noise() * 3 : dice.Noise() * 0.15;
        s[i] = static_cast<float>((dull + crackle) * (0.7 + 0.3 * std::sin(kTwoPi * tremble * t)) *
                                  env.At(t, seconds));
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

namespace {

// The family a name asks for, and the word of the name that said so (empty when none did).
FamilyWord Classify(std::string_view clipName) {
    const auto words = Words(clipName);
    if (!words.empty() && (words.front() == "vo" || words.front() == "voice"))
        return {words.front(), SoundFamily::Babble};
    if (std::find(words.begin(), words.end(), "music") != words.end())
        return {"music", SoundFamily::Tune};
    for (auto w = words.rbegin(); w != words.rend(); ++w)
        for (const auto& fw : kFamilyWords)
            if (fw.word == *w) return fw;
    return {"", SoundFamily::Blip};
}

}  // namespace

SoundFamily ClipSynth::FamilyOf(std::string_view clipName) { return Classify(clipName).family; }

Samples ClipSynth::Synthesize(std::string_view clipName, float seconds) {
    if (!(seconds > 0)) return {};  // also refuses NaN
    Samples s(static_cast<size_t>(std::lround(std::min(seconds, kMaxSeconds) * kRate)));
    if (s.empty()) return s;
    Dice dice(NameHash(clipName));
    const auto [word, family] = Classify(clipName);
    switch (family) {
        case SoundFamily::Blip:
            Blip(s, dice, word);
            break;
        case SoundFamily::Tune:
            Tune(s, dice, clipName);
            break;
        case SoundFamily::Babble:
            Babble(s, dice, clipName);
            break;
        case SoundFamily::Thud:
            Thud(s, dice, word);
            break;
        case SoundFamily::Whoosh:
            Whoosh(s, dice, word);
            break;
        case SoundFamily::Chime:
            Chime(s, dice, clipName);
            break;
        case SoundFamily::Buzz:
            Buzz(s, dice, word);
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
        const bool spoken = speaker_ && speaker_->available() && !clip.speech().words.empty();
        if (spoken || clip.length() > kAtOnceSeconds) {
            auto make = [speaker = spoken ? speaker_ : nullptr, speech = clip.speech(),
                         name = clip.name(), seconds = clip.length()] {
                if (speaker)
                    if (auto line = speaker->Speak(speech, seconds)) return std::move(*line);
                return Synthesize(name, seconds);
            };
            kept_.emplace(std::move(key),
                          Kept{nullptr, std::async(std::launch::async, std::move(make)), ++uses_});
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
