// The game's sounds as the sound controller gets them: voice banks made of whole lines of
// twelve voices in the order the dialogue reads them, every clip and bank present, and the
// controller object with its four speakers.
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "ContentFixture.h"
#include "content/SoundBank.h"
#include "engine/AudioSource.h"
#include "gameplay/SoundController.h"

namespace {

using gameplay::SoundController;

class SoundBank : public ContentFixture {
  protected:
    SoundController& Controller() {
        world->BeginBuild();
        engine::GameObject& g = content::AddSoundController(*world);
        world->EndBuild();
        return *g.GetComponent<SoundController>();
    }
};

TEST_F(SoundBank, VoiceBanksAreWholeLinesOfTwelveVoices) {
    SoundController& sc = Controller();
    const std::vector<std::pair<std::string, const SoundController::ClipBank*>> banks{
        {"greetings", &sc.greetings},
        {"accepted", &sc.accepted},
        {"rejected", &sc.rejected},
        {"angry", &sc.angry},
        {"happy", &sc.happy},
        {"moking", &sc.moking},
        {"threatning", &sc.threatning},
        // What clients say as the guard handles tools and clothes and lands blows.
        {"scanner_pick", &sc.scannerPick},
        {"metal_detector_pick", &sc.metalDetectorPick},
        {"thermometer_pick", &sc.thermometerPick},
        {"hammer_pick", &sc.hammerPick},
        {"water_gun_pick", &sc.waterGunPick},
        {"accept_stamp_pick", &sc.acceptStampPick},
        {"reject_stamp_pick", &sc.rejectStampPick},
        {"bat_pick", &sc.baseballBatPick},
        {"glove_pick", &sc.boxingGlovePick},
        {"jetpack_pick", &sc.jetPackPick},
        {"flamethrower_pick", &sc.flameThrowerPick},
        {"gun_pick", &sc.gunPick},
        {"odd_tool_pick", &sc.tattooRemoverPick},
        {"shop_point", &sc.shopPoint},
        {"clothes_remove", &sc.clothesRemove},
        {"pants_remove", &sc.pantsRemove},
        {"clothes_wear", &sc.clothesWear},
        {"pants_wear", &sc.pantsWear},
        {"hammer_hit", &sc.hammerAction},
        {"water_gun_hit", &sc.waterGunAction},
        {"glove_hit", &sc.boxingGloveAction},
        {"bat_hit", &sc.baseballBatAction}};
    for (const auto& [name, bank] : banks) {
        SCOPED_TRACE(name);
        ASSERT_EQ(bank->size() % SoundController::kVoicesPerLine, 0u);
        // More than one line, so a client does not say the same thing every time.
        EXPECT_GE(SoundController::VoiceLineCount(*bank), 2);
        const std::regex clipName("vo_" + name + "_([0-9]+)_v([0-9]{2})");
        for (size_t i = 0; i < bank->size(); ++i) {
            const auto& clip = (*bank)[i];
            ASSERT_TRUE(clip);
            // Clip 12 * line + voice is that line in that voice.
            std::smatch m;
            ASSERT_TRUE(std::regex_match(clip->name(), m, clipName)) << clip->name();
            EXPECT_EQ(std::stoul(m[1]) * 12 + std::stoul(m[2]), i) << clip->name();
            // Spoken lines, not stings or silence.
            EXPECT_GE(clip->length(), 0.5f) << clip->name();
            EXPECT_LE(clip->length(), 4.0f) << clip->name();
        }
        // The same line differs from voice to voice, as people speak at their own pace.
        EXPECT_NE((*bank)[0]->length(), (*bank)[6]->length());
    }
    EXPECT_EQ(Problems(), "");
}

TEST_F(SoundBank, EveryClipAndBankIsFilled) {
    SoundController& sc = Controller();
    nlohmann::json fields;
    sc.InspectFields(fields);
    for (const auto& [name, value] : fields.items()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(value.is_null());
        if (value.is_array()) {
            EXPECT_FALSE(value.empty());
            for (const auto& clip : value) EXPECT_FALSE(clip.is_null());
        }
    }
    // The clicks the buttons play, and music long enough to loop unnoticed.
    ASSERT_FALSE(sc.buttonAudioClip.empty());
    EXPECT_GT(sc.musicAudioClip->length(), 30.0f);
    EXPECT_GT(sc.musicAudioClip_Gameplay->length(), 30.0f);
    EXPECT_NE(sc.musicAudioClip->name(), sc.musicAudioClip_Gameplay->name());
}

TEST_F(SoundBank, ControllerHasItsFourSpeakers) {
    SoundController& sc = Controller();
    const std::vector<engine::AudioSource*> sources{
        sc.fxAudioSource.get(), sc.musicAudioSource.get(), sc.musicAudioSource_Gameplay.get(),
        sc.coinsCountAudioSource.get()};
    for (auto* s : sources) {
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->playOnAwake);
        EXPECT_EQ(std::count(sources.begin(), sources.end(), s), 1);
    }
    EXPECT_TRUE(sc.musicAudioSource->loop);
    EXPECT_TRUE(sc.musicAudioSource_Gameplay->loop);
    EXPECT_FALSE(sc.fxAudioSource->loop);
    // First start: the settings are written and effects play through the controller.
    EXPECT_EQ(store->GetInt("FirstSoundSet"), 1);
    sc.PlayBtnSound(0);
    EXPECT_TRUE(sc.fxAudioSource->isPlaying());
}

}  // namespace
