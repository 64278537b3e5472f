// The clients' spoken lines: the synthesiser is handed the words, voice and pitch as arguments
// of their own (never through a shell), a line is made once and kept in the cache folder for
// later runs, it always fits its clip, and without a working synthesiser the line is babbled
// and the game says so once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SoundFigures.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "frontend/ClipSynth.h"
#include "frontend/Speaker.h"
#include "frontend/WavFile.h"

using frontend::ClipSynth;
using frontend::Samples;
using frontend::Speaker;
namespace fs = std::filesystem;

namespace {

constexpr double kRate = ClipSynth::kSampleRate;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A stand-in synthesiser: it writes down the arguments it was given, one to a line, and
// "speaks" a recorded tone of `seconds` (with a little silence before and after, as the real
// one leaves) into the file after -w; or fails.
class SpeakerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("checkpoint-speaker-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        cache = dir / "cache";
        engine::Log::Main().SetConsole(false);
        sub = engine::Log::Main().Subscribe([this](engine::LogLevel level, const std::string& m) {
            if (level != engine::LogLevel::Log) problems.push_back(m);
        });
    }
    void TearDown() override {
        engine::Log::Main().Unsubscribe(sub);
        engine::Log::Main().SetConsole(true);
        fs::remove_all(dir);
    }

    fs::path FakeSynthesiser(double seconds, int exitStatus = 0, double loudness = 0.4) {
        Samples tone(static_cast<size_t>(seconds * kRate));
        const size_t quiet = static_cast<size_t>(0.1 * kRate);
        for (size_t i = quiet; i + quiet < tone.size(); ++i)
            tone[i] = static_cast<float>(loudness * std::sin(2 * 3.14159265 * 220 * i / kRate));
        std::string why;
        EXPECT_TRUE(frontend::WriteWav(dir / "recorded.wav", tone, why)) << why;
        const fs::path program = dir / "fake-speaker";
        std::ofstream script(program);
        script << "#!/bin/sh\n"
               << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << (dir / "calls").string()
               << "'\necho --- >> '" << (dir / "calls").string() << "'\n"
               << "while [ $# -gt 0 ]; do\n"
               << "  if [ \"$1\" = -w ]; then cp '" << (dir / "recorded.wav").string()
               << "' \"$2\"; fi\n"
               << "  shift\n"
               << "done\n"
               << "exit " << exitStatus << "\n";
        script.close();
        fs::permissions(program, fs::perms::owner_all);
        return program;
    }
    std::vector<std::string> Calls() {
        std::vector<std::string> calls(1);
        std::istringstream in(ReadAll(dir / "calls"));
        for (std::string line; std::getline(in, line);)
            if (line == "---")
                calls.emplace_back();
            else
                calls.back() += (calls.back().empty() ? "" : "|") + line;
        calls.pop_back();
        return calls;
    }

    fs::path dir, cache;
    std::vector<std::string> problems;
    engine::Log::SubscriberId sub = 0;
};

// A line spoken by a synthesiser that takes a second and a half for it, into clips shorter
// and longer than that.
TEST_F(SpeakerTest, TheSynthesiserGetsTheWordsVoiceAndPitchAsArgumentsOfTheirOwn) {
    const Speaker speaker(FakeSynthesiser(1.5).string(), cache);
    ASSERT_TRUE(speaker.available());
    // Words a shell would take apart, run or expand.
    const engine::Speech speech{"Don't; rm -rf \"$HOME\" `ls` *", "en+f3", 60};
    const auto line = speaker.Speak(speech, 1.0f);
    ASSERT_TRUE(line);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);  // at an even pace, then hurried to fit the clip
    EXPECT_EQ(calls[0].substr(0, calls[0].find("|-w")), "-v|en+f3|-p|60|-s|175");
    EXPECT_EQ(calls[0].substr(calls[0].rfind("|--|")), "|--|" + speech.words);
    const int hurried = std::stoi(calls[1].substr(calls[1].find("-s|") + 3));
    EXPECT_GT(hurried, 175);
    EXPECT_TRUE(fs::exists(dir / "calls"));  // nothing was deleted by the words

    // Never longer than its clip, however long the synthesiser takes; as loud as other voices,
    // and at rest at both ends.
    EXPECT_LE(line->size(), static_cast<size_t>(std::lround(1.0 * kRate)));
    EXPECT_GT(line->size(), static_cast<size_t>(0.9 * kRate));
    EXPECT_NEAR(Peak(*line), 0.6f, 0.01f);
    EXPECT_LT(std::abs(line->front()), 0.01f);
    EXPECT_LT(std::abs(line->back()), 0.01f);
    EXPECT_EQ(speaker.made(), 2);
    EXPECT_TRUE(problems.empty());
}

TEST_F(SpeakerTest, ALineIsMadeOnceAndKeptForLaterRuns) {
    const fs::path program = FakeSynthesiser(1.2);
    const engine::Speech hello{"Hi there!", "en+m3", 45};
    std::optional<Samples> first;
    {
        const Speaker speaker(program.string(), cache);
        first = speaker.Speak(hello, 1.2f);
        ASSERT_TRUE(first);
        const int made = speaker.made();
        EXPECT_GE(made, 1);
        EXPECT_EQ(speaker.Speak(hello, 1.2f), first);
        EXPECT_EQ(speaker.made(), made);  // the second time it came from the cache
    }
    // The next run of the game finds it in the cache folder.
    const Speaker later(program.string(), cache);
    EXPECT_EQ(later.Speak(hello, 1.2f), first);
    EXPECT_EQ(later.made(), 0);
    // Another voice, another pitch, another length or other words are another recording.
    for (const auto& [speech, seconds] :
         std::vector<std::pair<engine::Speech, float>>{{{"Hi there!", "en+f2", 45}, 1.2f},
                                                       {{"Hi there!", "en+m3", 70}, 1.2f},
                                                       {{"Hi there!", "en+m3", 45}, 1.0f},
                                                       {{"Hello!", "en+m3", 45}, 1.2f}}) {
        const int before = later.made();
        EXPECT_TRUE(later.Speak(speech, seconds));
        EXPECT_GT(later.made(), before) << speech.words << " " << speech.voice;
    }
    // Only finished recordings are left in the folder.
    for (const auto& f : fs::directory_iterator(cache))
        EXPECT_EQ(f.path().extension(), ".wav") << f.path();
    // A kept recording that was damaged is made again.
    for (const auto& f : fs::directory_iterator(cache)) std::ofstream(f.path()) << "junk";
    const int before = later.made();
    EXPECT_EQ(later.Speak(hello, 1.2f), first);
    EXPECT_GT(later.made(), before);
    EXPECT_TRUE(problems.empty());
}

// The sound maker babbles what it cannot have spoken: without a synthesiser (one log line, at
// start), or when it fails (one log line however many lines fail).
TEST_F(SpeakerTest, WithoutAWorkingSynthesiserLinesAreBabbled) {
    const auto clip = engine::AudioClip::Make("vo_greetings_1_v03", 1.0f, {"Hi!", "en+m3", 45});
    const Samples babble = ClipSynth::Synthesize(clip->name(), clip->length());
    auto madeBy = [&](std::shared_ptr<const Speaker> speaker) {
        ClipSynth synth;
        synth.UseSpeaker(std::move(speaker));
        std::shared_ptr<const Samples> got = synth.SamplesFor(*clip);
        for (int i = 0; !got && i < 2000; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            got = synth.SamplesFor(*clip);
        }
        return got ? *got : Samples{};
    };

    auto missing = std::make_shared<const Speaker>((dir / "no-such-speaker").string(), cache);
    EXPECT_FALSE(missing->available());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("No speech"), std::string::npos) << problems[0];
    EXPECT_EQ(madeBy(missing), babble);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_FALSE(Speaker("no-such-speaker-on-the-path", cache).available());

    auto broken = std::make_shared<const Speaker>(FakeSynthesiser(1.0, 3).string(), cache);
    EXPECT_EQ(madeBy(broken), babble);
    EXPECT_FALSE(broken->Speak({"Bye.", "en+m3", 45}, 1.0f));
    const auto problem = broken->TakeProblem();
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("status 3"), std::string::npos) << *problem;
    EXPECT_FALSE(broken->TakeProblem());                      // told once
    EXPECT_FALSE(fs::exists(cache) && !fs::is_empty(cache));  // nothing half-made kept

    // A synthesiser that says nothing audible leaves the line to the babble.
    auto silent = std::make_shared<const Speaker>(FakeSynthesiser(1.0, 0, 0.0).string(), cache);
    EXPECT_EQ(madeBy(silent), babble);
}

TEST_F(SpeakerTest, TheCacheFolderFollowsTheUsersCacheHome) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const std::optional<std::string> saved = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    ::setenv("XDG_CACHE_HOME", "/var/cache/someone", 1);
    EXPECT_EQ(Speaker::DefaultCacheFolder(), fs::path("/var/cache/someone/checkpoint"));
    ::unsetenv("XDG_CACHE_HOME");
    ASSERT_NE(std::getenv("HOME"), nullptr);
    EXPECT_EQ(Speaker::DefaultCacheFolder(), fs::path(std::getenv("HOME")) / ".cache/checkpoint");
    if (saved) ::setenv("XDG_CACHE_HOME", saved->c_str(), 1);
}

// The real synthesiser, where it is installed: every voice of the game says its line within
// the clip, audibly.
TEST_F(SpeakerTest, EspeakSpeaksALineWithinItsClip) {
    const Speaker speaker("espeak-ng", cache);
    if (!speaker.available()) GTEST_SKIP() << "espeak-ng is not installed";
    for (const char* voice : {"en+f1", "en+m7"}) {
        const auto line = speaker.Speak({"Good morning, officer.", voice, 40}, 1.5f);
        ASSERT_TRUE(line) << voice;
        EXPECT_LE(line->size(), static_cast<size_t>(1.5 * kRate));
        EXPECT_GE(line->size(), static_cast<size_t>(0.8 * kRate));
        EXPECT_NEAR(Peak(*line), 0.6f, 0.01f);
    }
}

}  // namespace
