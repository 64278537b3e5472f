// The game's sounds as the sound controller gets them: voice banks made of whole lines of
// twelve voices in the order the dialogue reads them, each clip carrying its line's words in a
// voice that fits the client who says it, every clip and bank present, and the controller
// object with its four speakers. And as a player hears them: what a client says is written
// out while he says it, and the menu's and the level's music never play together.
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ContentFixture.h"
#include "content/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/BuildingInfo.h"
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
            // Every voice says the same words for a line, in a voice of its own.
            const engine::Speech& said = clip->speech();
            EXPECT_EQ(said.words, (*bank)[i - i % 12]->speech().words) << clip->name();
            EXPECT_FALSE(said.words.empty()) << clip->name();
            EXPECT_EQ(said.voice, content::kSpeakingVoices[i % 12].voice) << clip->name();
            EXPECT_EQ(said.pitch, content::kSpeakingVoices[i % 12].pitch) << clip->name();
        }
        // Each line of a bank says something else.
        std::set<std::string> lines;
        for (size_t i = 0; i < bank->size(); i += 12) lines.insert((*bank)[i]->speech().words);
        EXPECT_EQ(lines.size(), bank->size() / 12);
        // The same line differs from voice to voice, as people speak at their own pace.
        EXPECT_NE((*bank)[0]->length(), (*bank)[6]->length());
    }
    EXPECT_EQ(Problems(), "");
}

// A client speaks in a woman's or a man's voice as the client is one: the voices each gender
// draws from are spoken by women's and men's voices, higher and lower within each.
TEST_F(SoundBank, EachClientSpeaksInAVoiceOfTheirOwnGender) {
    const std::vector<std::pair<const char*, std::vector<int>>> genders = {
        {"en+f", {0, 1, 5, 6, 8, 9, 11}}, {"en+m", {2, 3, 4, 7}}};
    for (const auto& [kind, voices] : genders) {
        std::set<std::pair<std::string, int>> distinct;
        for (int v : voices) {
            const content::SpeakingVoice& speaker = content::kSpeakingVoices[v];
            EXPECT_EQ(std::string(speaker.voice).rfind(kind, 0), 0u) << v;
            EXPECT_GE(speaker.pitch, 0);
            EXPECT_LE(speaker.pitch, 99);
            distinct.insert({speaker.voice, speaker.pitch});
        }
        // No two voices of a gender sound alike.
        EXPECT_EQ(distinct.size(), voices.size()) << kind;
    }
}

// Effects and music say nothing: only voice lines have words to show.
TEST_F(SoundBank, OnlyVoiceLinesHaveWords) {
    SoundController& sc = Controller();
    for (const auto& clip :
         {sc.musicAudioClip, sc.musicAudioClip_Gameplay, sc.acceptAudioClip, sc.beep_1,
          sc.buttonAudioClip[0], sc.levelWinAudioClips[0], sc.scannerAction[0]})
        EXPECT_TRUE(clip->speech().words.empty()) << clip->name();
}

// What a client says is written out while he says it, and goes once he has said it: his
// greeting at the counter, then his thanks or his protest at the verdict, in his own voice.
TEST_F(SoundBank, TheClientsLinesAreWrittenOutWhileHeSaysThem) {
    store->SetInt("TutorialComplete", 1);
    Load();
    const engine::Text& subtitles = *Object("Subtitles").GetComponent<engine::Text>();
    const SoundController& sc = *SoundController::instance;
    // Says `bank`'s line now, in the client's voice, and has said it by the end of the clip.
    auto saysFrom = [&](const gameplay::AI_Info& ai, const SoundController::ClipBank& bank) {
        ASSERT_TRUE(RunUntil([&] { return !subtitles.text.empty(); }, 2));
        ASSERT_LT(static_cast<size_t>(ai.dialogueNum), bank.size());
        const auto& clip = bank[static_cast<size_t>(ai.dialogueNum)];
        EXPECT_EQ(subtitles.text, clip->speech().words);
        EXPECT_EQ(ai.audioSource->lastClipName(), clip->name());
        EXPECT_EQ(ai.dialogueNum % 12, ai.audioNum);
        EXPECT_TRUE(RunUntil([&] { return subtitles.text.empty(); }, clip->length() + 1));
    };
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "rejected");
        gameplay::AI_Info* ai = WaitForClientAtCounter();
        ASSERT_TRUE(ai);
        saysFrom(*ai, sc.greetings);
        Gm().buildingInfo->Go_To_Bank(accept);
        saysFrom(*ai, accept ? sc.accepted : sc.rejected);
    }
    EXPECT_EQ(Problems(), "");
}

// From the splash to the menu, into a level, paused and resumed, and home again: at no frame
// do the two tunes play at once, and each place has its own.
TEST_F(SoundBank, MenuAndLevelMusicNeverPlayTogether) {
    bool together = false;
    auto tunes = [&] {
        const SoundController* sc = SoundController::instance.get();
        const bool menu = sc && sc->musicAudioSource->isPlaying();
        const bool level = sc && sc->musicAudioSource_Gameplay->isPlaying();
        together = together || (menu && level);
        return std::pair{menu, level};
    };
    auto until = [&](const char* object) {
        return RunUntil(
            [&] {
                tunes();
                const engine::GameObject* g = world->Find(object);
                return g && g->activeInHierarchy();
            },
            40);
    };
    auto press = [&](const char* name) {
        engine::GameObject* g = world->Find(name);
        return g && g->GetComponent<engine::Button>() && g->GetComponent<engine::Button>()->Press();
    };
    store->SetInt("TutorialComplete", 1);
    Load("SplashScene");
    ASSERT_TRUE(until("MainMenuManager"));
    EXPECT_EQ(tunes(), std::pair(true, false));

    store->SetInt("ToGameplay", 1);
    ASSERT_TRUE(world->LoadScene("NewLoadingScene"));
    ASSERT_TRUE(until("GamePlayManager"));
    Run(1);
    EXPECT_EQ(tunes(), std::pair(false, true));
    ASSERT_TRUE(press("PauseBtn"));
    Run(1);
    EXPECT_EQ(tunes(), std::pair(false, false));
    ASSERT_TRUE(press("ResumeBtn"));
    Run(1);
    EXPECT_EQ(tunes(), std::pair(false, true));

    ASSERT_TRUE(press("PauseBtn"));
    ASSERT_TRUE(press("HomeBtn"));
    ASSERT_TRUE(until("MainMenuManager"));
    Run(1);
    EXPECT_EQ(tunes(), std::pair(true, false));
    EXPECT_FALSE(together);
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
