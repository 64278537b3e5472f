// The game's sounds. There are no sound files: every clip is made from its name and length, so
// a player hears the game react — a blip for a click, a tune for the music, a thud for a blow,
// a whoosh for a throw — and a client's line is spoken by the speaker when there is one, else
// babbled. The same name and length always give the
// same sound, and every sound starts and ends at rest, so any clip loops without a click.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class AudioClip;
}

namespace frontend {

class Speaker;

// What kind of sound a clip's name asks for.
enum class SoundFamily { Blip, Tune, Babble, Thud, Whoosh, Chime, Buzz };
const char* SoundFamilyName(SoundFamily family);

// Mono samples between -1 and 1 at ClipSynth::kSampleRate.
using Samples = std::vector<float>;

class ClipSynth {
  public:
    static constexpr int kSampleRate = 22050;
    // A clip longer than this is made this long; a device plays the rest as silence (or loops
    // it). Nothing in the game runs that long, and it keeps a mistaken length from eating memory.
    static constexpr float kMaxSeconds = 180;

    // Voice lines ("vo_..."), music ("music" anywhere) and then the last word of the name that
    // says what it is: "sfx_accept_stamp_point" is a blip, "sfx_accept_stamp_thud" a thud.
    // Names that say nothing we know are blips.
    static SoundFamily FamilyOf(std::string_view clipName);
    static Samples Synthesize(std::string_view clipName, float seconds);

    // About 32 MB of kept sounds: both music tracks and a few hundred voice lines.
    static constexpr size_t kBudgetSamples = size_t{8} << 20;
    explicit ClipSynth(size_t budgetSamples = kBudgetSamples) : budget_(budgetSamples) {}

    // From now on the lines clips carry words for are spoken by `speaker` (always on a thread
    // of their own: the synthesiser takes its time) instead of babbled.
    void UseSpeaker(std::shared_ptr<const Speaker> speaker) { speaker_ = std::move(speaker); }
    const Speaker* speaker() const { return speaker_.get(); }

    // Clips up to this long are made on the spot (a click must sound with its press); longer
    // ones — music, voice lines — on a thread of their own, so a new tune never holds up a frame.
    static constexpr float kAtOnceSeconds = 0.5f;

    // The samples of `clip`, made once and kept; null while a long clip is still being made
    // (the source is then joined where it has got to once it is ready). Clips of the same name
    // and length share them; the least recently used are let go once the kept sounds pass a
    // budget.
    std::shared_ptr<const Samples> SamplesFor(const engine::AudioClip& clip);
    size_t keptSamples() const { return keptSamples_; }

  private:
    struct Kept {
        std::shared_ptr<const Samples> samples;
        std::future<Samples> making;  // until the samples are ready
        uint64_t lastUse = 0;
    };
    std::shared_ptr<const Samples> Keep(Kept& kept, Samples made);
    void TrimToBudget();

    std::shared_ptr<const Speaker> speaker_;
    std::map<std::pair<std::string, float>, Kept, std::less<>> kept_;
    size_t budget_;
    size_t keptSamples_ = 0;
    uint64_t uses_ = 0;
};

}  // namespace frontend
