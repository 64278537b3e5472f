// The mixer: what the game lists is heard at its volume, keeps its place from buffer to buffer,
// and what the game stops listing fades out; a muted voice is silent.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/AudioMixer.h"

using frontend::AudioMixer;
using frontend::Samples;

namespace {

// A sound whose sample n is n / 1000, so a buffer shows where in the sound it played.
std::shared_ptr<const Samples> Ramp(size_t n) {
    auto s = std::make_shared<Samples>(n);
    for (size_t i = 0; i < n; ++i) (*s)[i] = static_cast<float>(i) / 1000;
    return s;
}

class AudioMixerTest : public ::testing::Test {
  protected:
    std::vector<float> Mix(size_t frames) {
        std::vector<float> out(frames, -9.0f);
        mixer.Mix(out.data(), frames);
        return out;
    }
    AudioMixer::Voice Voice(int id, float volume = 1, bool loop = false, size_t at = 0) {
        return {&source, id, sound, at, volume, loop};
    }
    int source = 0;  // stands for the audio source
    std::shared_ptr<const Samples> sound = Ramp(300);
    AudioMixer mixer;
};

}  // namespace

TEST_F(AudioMixerTest, NothingListedIsSilence) {
    for (float v : Mix(64)) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioMixerTest, AListedVoiceIsHeardAtItsVolume) {
    for (float volume : {1.0f, 0.5f, 0.15f, 0.0f}) {
        SCOPED_TRACE(volume);
        AudioMixer m;
        m.Publish({{&source, 1, sound, 0, volume, false}});
        std::vector<float> out(100);
        m.Mix(out.data(), out.size());
        EXPECT_FLOAT_EQ(out[99], 0.099f * volume);
        EXPECT_FLOAT_EQ(m.lastPeak(), 0.099f * volume);
    }
}

TEST_F(AudioMixerTest, AVoiceKeepsItsPlaceWhileListedAndANewStartPlaysFromTheBeginning) {
    mixer.Publish({Voice(1)});
    Mix(100);
    mixer.Publish({Voice(1)});  // the next frame lists the same start again
    EXPECT_FLOAT_EQ(Mix(100)[0], 0.100f);
    mixer.Publish({Voice(1), Voice(2)});  // started again over it: both sound
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.200f + 0.0f);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.201f + 0.001f);
}

TEST_F(AudioMixerTest, AVoiceJoinedHalfWayStartsWhereTheSourceIs) {
    mixer.Publish({Voice(1, 1, false, 250)});
    const auto out = Mix(100);
    EXPECT_FLOAT_EQ(out[0], 0.0f);  // fades in over the buffer rather than jumping in
    EXPECT_NEAR(out[49], 0.299f * 0.49f, 0.001f);
    EXPECT_EQ(out[50], 0.0f);  // and ends where the sound ends
}

TEST_F(AudioMixerTest, ASoundEndsOnceAndALoopGoesRound) {
    mixer.Publish({Voice(1)});
    auto out = Mix(400);
    EXPECT_EQ(out[300], 0.0f);
    out = Mix(100);  // still listed for a frame after its end: not heard again
    EXPECT_EQ(out[50], 0.0f);

    mixer.Publish({Voice(2, 1, true, 299)});
    Mix(1);
    out = Mix(2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.001f);
}

TEST_F(AudioMixerTest, AVoiceNoLongerListedFadesOutAndIsGone) {
    auto loud = std::make_shared<Samples>(10000, 0.5f);
    mixer.Publish({{&source, 1, loud, 0, 1, true}});
    EXPECT_FLOAT_EQ(Mix(64)[63], 0.5f);
    mixer.Publish({});  // the source stopped
    const auto fading = Mix(64);
    EXPECT_GT(fading[0], 0.4f);
    EXPECT_LT(fading[63], 0.01f);
    for (float v : Mix(64)) EXPECT_EQ(v, 0.0f);
}

TEST_F(AudioMixerTest, LoudVoicesTogetherStayWithinFullScale) {
    auto loud = std::make_shared<Samples>(100, 0.8f);
    mixer.Publish({{&source, 1, loud, 0, 1, false}, {&source, 2, loud, 0, 1, false}});
    for (float v : Mix(50)) EXPECT_EQ(v, 1.0f);
}
