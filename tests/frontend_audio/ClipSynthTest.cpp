// The sounds made from clip names: the kind of sound a name asks for, lengths, loudness, the
// same sound every time, loops without a click, and the kept sounds staying within budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SoundFigures.h"
#include "engine/audio/AudioClip.h"
#include "frontend/ClipSynth.h"

using frontend::ClipSynth;
using frontend::Samples;
using frontend::SoundFamily;

namespace {

constexpr double kRate = ClipSynth::kSampleRate;

float BiggestStep(const Samples& s) {
    float step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

// Clips as the game names them, one or more of every family.
struct Named {
    const char* name;
    float seconds;
    SoundFamily family;
};
const std::vector<Named> kClips = {
    {"ui_click_0", 0.12f, SoundFamily::Blip},
    {"sfx_scanner_beep_1", 0.25f, SoundFamily::Blip},
    {"sfx_accept_stamp_point", 0.2f, SoundFamily::Blip},
    {"sfx_countdown", 3.2f, SoundFamily::Blip},
    {"music_menu_theme", 12.0f, SoundFamily::Tune},
    {"music_checkpoint_loop", 9.5f, SoundFamily::Tune},
    {"vo_greetings_2_v07", 2.1f, SoundFamily::Babble},
    {"vo_bat_hit_0_v03", 1.2f, SoundFamily::Babble},  // a line about a blow is still a line
    {"sfx_accept_stamp_thud", 0.5f, SoundFamily::Thud},
    {"sfx_explosion", 2.4f, SoundFamily::Thud},
    {"sfx_banana_squelch", 0.5f, SoundFamily::Thud},
    {"sfx_bazooka_launch", 1.0f, SoundFamily::Whoosh},
    {"sfx_jetpack_roar", 3.5f, SoundFamily::Whoosh},
    {"sting_level_win_0", 2.8f, SoundFamily::Chime},
    {"sting_level_fail_1", 2.2f, SoundFamily::Chime},
    {"sfx_coins_count_loop", 1.0f, SoundFamily::Chime},
    {"sfx_bees_buzzing", 4.0f, SoundFamily::Buzz},
    {"sfx_fire_crackling", 3.0f, SoundFamily::Buzz},
    {"greeting", 1.0f, SoundFamily::Blip},  // a name that says nothing we know
    {"", 0.3f, SoundFamily::Blip},
};

}  // namespace

TEST(ClipSynthTest, TheNameDecidesTheKindOfSound) {
    for (const auto& c : kClips)
        EXPECT_EQ(frontend::SoundFamilyName(ClipSynth::FamilyOf(c.name)),
                  std::string(frontend::SoundFamilyName(c.family)))
            << c.name;
}

TEST(ClipSynthTest, EverySoundRunsItsLengthAudiblyWithinBoundsAndStartsAndEndsAtRest) {
    for (const auto& c : kClips) {
        SCOPED_TRACE(c.name);
        const Samples s = ClipSynth::Synthesize(c.name, c.seconds);
        ASSERT_EQ(s.size(), static_cast<size_t>(std::lround(c.seconds * kRate)));
        EXPECT_LE(Peak(s), 0.85f);  // room left for other sounds in the mix
        EXPECT_GE(Peak(s), 0.3f);
        EXPECT_GT(Rms(s), 0.02);
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
}

// Each family has its own shape in time and its own colour: blows and clicks strike at once and
// die away, a throw swells and passes, what hums or roars on holds steady (it loops); a blow is
// low, a click a clear tone, a whoosh all noise.
TEST(ClipSynthTest, EachFamilySoundsLikeWhatItIs) {
    enum Shape { Strikes, Swells, Holds };
    struct Case {
        const char* name;
        float seconds;
        Shape shape;
        double crossingsLo, crossingsHi;  // zero crossings a second: how bright it is
    };
    const std::vector<Case> cases = {
        {"ui_click_0", 0.12f, Strikes, 800, 3000},
        {"sfx_pick_object_0", 0.3f, Strikes, 800, 3000},
        {"sfx_accept_stamp_thud", 0.5f, Strikes, 0, 500},
        {"sfx_banana_squelch", 0.5f, Strikes, 0, 500},
        {"sfx_explosion", 2.4f, Strikes, 0, 4000},
        {"sting_level_win_0", 2.8f, Strikes, 500, 3000},
        {"sting_level_fail_1", 2.2f, Strikes, 300, 3000},
        {"sfx_bazooka_launch", 1.0f, Swells, 3000, 11025},
        {"sfx_jetpack_roar", 3.5f, Holds, 3000, 11025},
        {"sfx_coins_count_loop", 1.0f, Holds, 1000, 6000},
        {"sfx_bees_buzzing", 4.0f, Holds, 200, 3000},
        {"sfx_fire_crackling", 3.0f, Holds, 200, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Samples s = ClipSynth::Synthesize(c.name, c.seconds);
        const size_t q = s.size() / 4;
        const double first = Rms(s, 0, q), second = Rms(s, q, 2 * q), last = Rms(s, 3 * q);
        size_t peakAt = 0;
        for (size_t i = 0; i < s.size(); ++i)
            if (std::abs(s[i]) > std::abs(s[peakAt])) peakAt = i;
        switch (c.shape) {
            case Strikes:
                EXPECT_LT(peakAt / kRate, 0.6);  // a quick attack...
                EXPECT_GT(first, 3 * last);      // ...and a decay
                break;
            case Swells:
                EXPECT_GT(second, 1.4 * first);
                EXPECT_GT(second, 2 * last);
                break;
            case Holds:
                EXPECT_LT(std::max(first, last), 2 * std::min(first, last));
                break;
        }
        size_t crossings = 0;
        for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
        const double perSecond = crossings / (s.size() / kRate);
        EXPECT_GE(perSecond, c.crossingsLo);
        EXPECT_LE(perSecond, c.crossingsHi);
    }
}

TEST(ClipSynthTest, TheSameClipAlwaysSoundsTheSameAndOthersDiffer) {
    EXPECT_EQ(ClipSynth::Synthesize("vo_greetings_2_v07", 2.1f),
              ClipSynth::Synthesize("vo_greetings_2_v07", 2.1f));
    EXPECT_EQ(ClipSynth::Synthesize("music_menu_theme", 5.0f),
              ClipSynth::Synthesize("music_menu_theme", 5.0f));
    // Another voice says the same line at another pitch; another click is another blip.
    EXPECT_NE(ClipSynth::Synthesize("vo_greetings_2_v07", 2.1f),
              ClipSynth::Synthesize("vo_greetings_2_v01", 2.1f));
    EXPECT_NE(ClipSynth::Synthesize("ui_click_0", 0.12f),
              ClipSynth::Synthesize("ui_click_1", 0.12f));
}

TEST(ClipSynthTest, MusicLoopsWithoutAClickAndPlaysToItsEnd) {
    for (const auto& [name, seconds] :
         std::vector<std::pair<const char*, float>>{{"music_menu_theme", 9.5f},
                                                    {"music_menu_theme", 96.0f},
                                                    {"music_checkpoint_loop", 7.3f},
                                                    {"music_checkpoint_loop", 128.0f}}) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(seconds));
        const Samples s = ClipSynth::Synthesize(name, seconds);
        // Going from the last sample back to the first is no bigger a step than the tune takes
        // anywhere inside.
        EXPECT_LE(std::abs(s.front() - s.back()), BiggestStep(s));
        // The tune does not run out before the loop point.
        const size_t lastSeconds = static_cast<size_t>(2 * kRate);
        EXPECT_GT(Rms(s, s.size() - lastSeconds), 0.3 * Rms(s));
    }
}

TEST(ClipSynthTest, LengthsThatCannotBePlayed) {
    EXPECT_TRUE(ClipSynth::Synthesize("ui_click_0", 0).empty());
    EXPECT_TRUE(ClipSynth::Synthesize("ui_click_0", -1).empty());
    EXPECT_TRUE(ClipSynth::Synthesize("ui_click_0", std::nanf("")).empty());
    // A mistaken length of days is made as long as the longest sound we make, not longer.
    EXPECT_EQ(ClipSynth::Synthesize("greeting", 1e6f).size(),
              static_cast<size_t>(std::lround(ClipSynth::kMaxSeconds * kRate)));
}

TEST(ClipSynthTest, SoundsAreKeptPerClipWithinTheBudget) {
    const size_t half = static_cast<size_t>(std::lround(0.5 * kRate));
    ClipSynth synth(3 * half);
    const auto click = engine::AudioClip::Make("ui_click_0", 0.5f);
    const auto first = synth.SamplesFor(*click);
    ASSERT_NE(first, nullptr);  // short sounds are there at once
    // Another clip object of the same name and length (tool models make their own) shares it.
    EXPECT_EQ(synth.SamplesFor(*engine::AudioClip::Make("ui_click_0", 0.5f)), first);
    EXPECT_NE(synth.SamplesFor(*engine::AudioClip::Make("ui_click_0", 0.25f)), first);

    // Going over the budget lets the oldest unused sounds go, never one still playing.
    for (int i = 0; i < 6; ++i)
        synth.SamplesFor(*engine::AudioClip::Make("sfx_tick_" + std::to_string(i), 0.5f));
    EXPECT_LE(synth.keptSamples(), 3 * half);
    EXPECT_EQ(synth.SamplesFor(*click), first);
}

TEST(ClipSynthTest, ALongSoundIsMadeAsideAndIsThereOnceReady) {
    ClipSynth synth;
    const auto tune = engine::AudioClip::Make("music_menu_theme", 6.0f);
    std::shared_ptr<const Samples> got = synth.SamplesFor(*tune);
    // Ready within a minute even on a busy machine; only a fault waits that long.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!got && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        got = synth.SamplesFor(*tune);
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(*got, ClipSynth::Synthesize("music_menu_theme", 6.0f));
    EXPECT_EQ(synth.SamplesFor(*tune), got);
    EXPECT_EQ(synth.keptSamples(), got->size());
}
