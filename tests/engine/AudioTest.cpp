// The audio model: clips with lengths, sources that stop once their clip has run in real
// time, one-shots over them, and the record tests of the game read to see what played.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Subtitles.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Starts a line on its source from Update, so the source's own place in the frame order
// cannot matter.
class LineStarter : public Component {
    CHECKPOINT_COMPONENT(LineStarter)
  public:
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> line;
    bool speak = false;
    void Update() override {
        if (!speak) return;
        speak = false;
        source->clip = line;
        source->Play();
    }
};

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Main().SetConsole(false);
        sub = Log::Main().Subscribe([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
        });
        w.BeginBuild();
        source = &w.CreateObject("Voice").AddComponent<AudioSource>();
        source->playOnAwake = false;
        w.EndBuild();
        w.Step(1.0 / 60);
    }
    void TearDown() override {
        Log::Main().Unsubscribe(sub);
        Log::Main().SetConsole(true);
    }
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i)
            w.Step(1.0 / 60);
    }

    World w;
    AudioSource* source = nullptr;
    const std::shared_ptr<const AudioClip> line = AudioClip::Make("greeting_3", 1.0f);
    const std::shared_ptr<const AudioClip> click = AudioClip::Make("click", 0.25f);
    std::vector<std::string> warnings;
    Log::SubscriberId sub = 0;
};

TEST_F(AudioTest, AClipPlayedOnceStopsAfterItsLengthInRealTime) {
    // The time scale slows the game, not the device.
    for (const float scale : {1.0f, 0.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        w.time().timeScale = scale;
        source->clip = line;
        source->Play();
        Run(0.9);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), 0.9f, 0.02f);
        Run(0.15);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_FLOAT_EQ(source->time(), 0.0f);
    }
}

TEST_F(AudioTest, WhereTheStarterSitsInTheFrameDoesNotShiftTheEnd) {
    // One speaker updates before its source's object, one after.
    std::vector<int> framesHeard;
    for (const bool speakerFirst : {true, false}) {
        World world;
        world.BeginBuild();
        GameObject* speakerObject = speakerFirst ? &world.CreateObject("Speaker") : nullptr;
        auto& voice = world.CreateObject("Voice").AddComponent<AudioSource>();
        if (!speakerObject) speakerObject = &world.CreateObject("Speaker");
        auto& speaker = speakerObject->AddComponent<LineStarter>();
        world.EndBuild();
        speaker.source = RefOf(voice);
        speaker.line = line;
        speaker.speak = true;
        world.Step(1.0 / 60);
        int frames = 0;
        while (voice.isPlaying() && frames < 600) {
            world.Step(1.0 / 60);
            ++frames;
        }
        framesHeard.push_back(frames);
    }
    EXPECT_EQ(framesHeard[0], framesHeard[1]);
    EXPECT_NEAR(framesHeard[0], 60, 1);
}

TEST_F(AudioTest, ALoopingClipPlaysUntilStopped) {
    source->clip = line;
    source->loop = true;
    source->Play();
    Run(2.5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayRestartsTheClipAndEveryStartIsRecorded) {
    source->clip = line;
    source->Play();
    Run(0.6);
    source->Play();
    Run(0.6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.6f, 0.02f);
    source->PlayOneShot(click);
    EXPECT_EQ(source->playCount(), 3);
    EXPECT_EQ(source->lastClipName(), "click");
}

TEST_F(AudioTest, AnotherClipStopsWhatTheSourcePlays) {
    source->clip = line;
    source->loop = true;
    source->Play();
    Run(0.2);
    source->clip = click;  // as the sound controller sets a clip before playing or stopping
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsSoundOverTheClipUntilTheyEnd) {
    source->SetVolume(0.8f);
    source->clip = line;
    source->Play();
    source->PlayOneShot(click, 0.5f);
    Run(0.1);
    source->PlayOneShot(click);
    auto voices = source->voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[0].clip, line);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[2].volume, 0.8f);

    // The clip stopped, the one-shots still count as playing until the last one ends.
    source->clip = nullptr;
    Run(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->voices().size(), 1u);
    Run(0.1);
    EXPECT_FALSE(source->isPlaying());

    source->PlayOneShot(click);
    source->Stop();  // stops the one-shots too
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, AMutedSourcePlaysOnSilently) {
    source->mute = true;
    source->clip = line;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(source->voices().size(), 1u);
    EXPECT_FLOAT_EQ(source->voices()[0].volume, 0.0f);
}

TEST_F(AudioTest, VolumeStaysBetweenSilentAndFull) {
    const std::vector<std::pair<float, float>> cases = {
        {0.15f, 0.15f}, {-0.5f, 0}, {1.5f, 1}, {0, 0}};
    for (const auto& [set, got] : cases) {
        source->SetVolume(set);
        EXPECT_FLOAT_EQ(source->volume(), got) << set;
    }
}

TEST_F(AudioTest, PlayingWithoutAClipOrOnADisabledSourceIsRefused) {
    source->Play();
    source->PlayOneShot(nullptr);
    source->clip = line;
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(click);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 0);
    EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsEnabled) {
    w.BeginBuild();
    auto& music = w.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = line;
    music.loop = true;
    w.EndBuild();
    EXPECT_TRUE(music.isPlaying());
    music.gameObject().SetActive(false);  // a hidden source falls silent
    EXPECT_FALSE(music.isPlaying());
    music.gameObject().SetActive(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.playCount(), 2);
}

TEST_F(AudioTest, AZeroLengthClipEndsAtOnce) {
    source->clip = AudioClip::Make("silence", 0);
    for (const bool loop : {false, true}) {
        source->loop = loop;
        source->Play();
        EXPECT_FALSE(source->isPlaying()) << loop;
    }
    EXPECT_FLOAT_EQ(AudioClip("bad", -2).length(), 0.0f);
}

}  // namespace

// A device keeps playing a voice it knows and starts a new one from its beginning, so each
// start must be told apart from the frames of one start.
TEST_F(AudioTest, EachStartIsAVoiceOfItsOwn) {
    source->clip = line;
    source->loop = true;
    source->Play();
    const int first = source->voices().at(0).id;
    EXPECT_TRUE(source->voices()[0].loop);
    Run(1.5);  // past one loop: still the same start
    EXPECT_EQ(source->voices().at(0).id, first);

    source->Play();  // restarted
    source->PlayOneShot(click);
    source->PlayOneShot(click);
    const auto voices = source->voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_NE(voices[0].id, first);
    EXPECT_NE(voices[1].id, voices[2].id);
    EXPECT_NE(voices[0].id, voices[1].id);
    EXPECT_FALSE(voices[1].loop);
}

// The caption of what is being said: the words of the line started last, for as long as its
// speaker says it, and nothing once the speaker is silent, stopped, gone or on to a sound
// that says nothing.
TEST_F(AudioTest, SubtitlesShowTheLineBeingSaidAndNothingElse) {
    const auto hello = AudioClip::Make("vo_hello_0_v03", 1.0f, {"Hi there!", "en+m3", 45});
    const auto bye = AudioClip::Make("vo_bye_0_v05", 1.0f, {"Bye now.", "en+f3", 60});
    w.BeginBuild();
    auto& caption = w.CreateObject("Caption").AddComponent<Text>();
    const Image& plate = caption.gameObject().AddComponent<Image>();
    caption.gameObject().AddComponent<Subtitles>();
    auto* other = &w.CreateObject("OtherVoice").AddComponent<AudioSource>();
    other->playOnAwake = false;
    w.EndBuild();
    auto say = [&](AudioSource& s, const std::shared_ptr<const AudioClip>& c) {
        s.clip = c;
        s.Play();
        w.Step(1.0 / 60);
    };

    w.Step(1.0 / 60);
    EXPECT_FALSE(plate.enabled());  // nothing said yet: no plate either
    say(*source, hello);
    EXPECT_EQ(caption.text, "Hi there!");
    EXPECT_TRUE(plate.enabled());
    Run(1.1);  // the line has run its length
    EXPECT_EQ(caption.text, "");
    EXPECT_FALSE(plate.enabled());

    say(*source, hello);
    say(*other, bye);  // a second speaker: the newest line is the one shown
    EXPECT_EQ(caption.text, "Bye now.");
    say(*other, click);  // the speaker goes on to a sound with no words
    EXPECT_EQ(caption.text, "");

    say(*source, hello);
    source->Stop();
    w.Step(1.0 / 60);
    EXPECT_EQ(caption.text, "");

    say(*other, bye);
    w.Destroy(other->gameObject());
    w.Step(1.0 / 60);
    w.Step(1.0 / 60);
    EXPECT_EQ(caption.text, "");
    EXPECT_TRUE(warnings.empty());
}
