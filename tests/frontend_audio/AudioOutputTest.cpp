// The window's sound through SDL's own audio thread, on SDL's silent "dummy" device: a playing
// source reaches the device and a muted or stopped one does not; --mute opens nothing; a
// machine without an audio device is told so and the game goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "frontend/AudioOutput.h"

using namespace engine;

namespace {

class AudioOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::Main().SetConsole(false);
        sub = Log::Main().Subscribe(
            [this](LogLevel, const std::string& line) { log.push_back(line); });
        w.BeginBuild();
        source = &w.CreateObject("Music").AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->clip = AudioClip::Make("music_menu_theme", 4.0f);
        w.EndBuild();
        w.Step(1.0 / 60);
    }
    void TearDown() override {
        Log::Main().Unsubscribe(sub);
        Log::Main().SetConsole(true);
    }
    // Waits (on the device's own thread, which the dummy device runs in real time) until
    // `heard` holds for a freshly mixed buffer, for up to 300 buffers, or gives up after a
    // minute: long enough for a busy machine, so that only a fault reaches it.
    bool WaitFor(frontend::AudioOutput& out, const std::function<bool(float)>& heard) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; i < 300; ++i) {
            out.Update(w, 1.0 / 60);
            const size_t before = out.mixer().mixedFrames();
            while (out.mixer().mixedFrames() < before + 2048) {
                if (std::chrono::steady_clock::now() > deadline) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (heard(out.mixer().lastPeak())) return true;
        }
        return false;
    }

    World w;
    AudioSource* source = nullptr;
    std::vector<std::string> log;
    Log::SubscriberId sub = 0;
};

}  // namespace

TEST_F(AudioOutputTest, APlayingSourceIsHeardAndAMutedOrStoppedOneIsNot) {
    frontend::AudioOutput out;
    ASSERT_TRUE(out.Open(false));
    ASSERT_TRUE(out.playing());
    source->Play();
    EXPECT_TRUE(WaitFor(out, [](float peak) { return peak > 0.05f; }));
    source->mute = true;
    EXPECT_TRUE(WaitFor(out, [](float peak) { return peak == 0; }));
    source->mute = false;
    EXPECT_TRUE(WaitFor(out, [](float peak) { return peak > 0.05f; }));
    source->Stop();
    EXPECT_TRUE(WaitFor(out, [](float peak) { return peak == 0; }));
}

TEST_F(AudioOutputTest, MuteOpensNoDevice) {
    frontend::AudioOutput out;
    EXPECT_TRUE(out.Open(true));
    EXPECT_FALSE(out.playing());
    source->Play();
    out.Update(w, 1.0 / 60);  // nothing to hand to
    EXPECT_EQ(out.mixer().mixedFrames(), 0u);
}

TEST_F(AudioOutputTest, NoAudioDeviceIsToldAndTheGameGoesOn) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    frontend::AudioOutput out;
    EXPECT_FALSE(out.Open(false));
    EXPECT_FALSE(out.playing());
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("No sound"), std::string::npos) << log.back();
    source->Play();
    out.Update(w, 1.0 / 60);
    w.Step(1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
}
