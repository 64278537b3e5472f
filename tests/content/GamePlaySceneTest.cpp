// The checkpoint level as the designers built it: every field the level controller, the
// building and the rules rely on is set, the buttons sit on their screens and call what
// their captions promise, the queue fills and walks up, and whole shifts play without a
// single warning.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "content/GamePlayScene.h"
#include "content/Tuning.h"
#include "engine/anim/Animator.h"
#include "engine/core/Bindings.h"
#include "engine/nav/PathFollower.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/PlayerInfo.h"

namespace {

using gameplay::AI_Info;

class GamePlayScene : public ContentFixture {
  protected:
    gameplay::BuildingInfo& Building() { return *Gm().buildingInfo; }
    gameplay::LevelInfo& Rules() { return *Gm().levelInfo; }
};

bool IsInside(const engine::GameObject& g, const std::string& ancestor) {
    for (const engine::GameObject* p = &g; p; p = p->parent())
        if (p->name == ancestor) return true;
    return false;
}

TEST_F(GamePlayScene, EveryDesignerFieldOfTheLevelIsSet) {
    Load();
    ASSERT_TRUE(gameplay::GamePlayManager::instance);

    // Null is only right for what the level fills in as it goes.
    const std::set<std::string> filledInLater{"checkedAI"};
    nlohmann::json gm;
    Gm().InspectFields(gm);
    for (const auto& [name, value] : gm.items()) {
        if (filledInLater.contains(name)) continue;
        EXPECT_FALSE(value.is_null()) << "GamePlayManager." << name;
        if (value.is_array()) {
            EXPECT_FALSE(value.empty()) << "GamePlayManager." << name;
        }
    }
    // The shelf on show is only chosen when the guard opens a shop panel.
    const std::set<std::string> chosenLater{"selectedShopPanel"};
    nlohmann::json building;
    Building().InspectFields(building);
    for (const auto& [name, value] : building.items()) {
        if (chosenLater.contains(name)) continue;
        EXPECT_FALSE(value.is_null()) << "BuildingInfo." << name;
        if (value.is_array()) {
            EXPECT_FALSE(value.empty()) << "BuildingInfo." << name;
        }
    }
    EXPECT_GE(Building().pathManagers.size(), 3u);
    EXPECT_GE(Building().aiCharacters.size(), 6u);
    EXPECT_GT(Gm().adAfterTime_Timer_MAX, 0);
    EXPECT_GT(Gm().dailyWadgesReward, 0);

    // The five action buttons carry the names of the fields that hold them.
    EXPECT_EQ(Gm().useBtn->gameObject().name, "useBtn");
    EXPECT_EQ(Gm().sellBtn->gameObject().name, "sellBtn");
    EXPECT_EQ(Gm().grabBtn->gameObject().name, "grabBtn");
    EXPECT_EQ(Gm().wearBtn->gameObject().name, "wearBtn");
    EXPECT_EQ(Gm().throwBtn->gameObject().name, "throwBtn");
    // ...and call the guard's action of the same name.
    const std::vector<std::pair<engine::Button*, std::string>> actions{
        {Gm().useBtn.get(), "UseFunction"},
        {Gm().sellBtn.get(), "SellFunction"},
        {Gm().grabBtn.get(), "GrabFunction"},
        {Gm().wearBtn.get(), "WearFunction"},
        {Gm().throwBtn.get(), "ThrowFunction"}};
    for (const auto& [button, operation] : actions) {
        ASSERT_EQ(button->onClick.bindings().size(), 1u) << operation;
        EXPECT_EQ(button->onClick.bindings()[0].target.get(), &Gm().playerInfo->gameObject());
        EXPECT_EQ(button->onClick.bindings()[0].operation, operation);
        EXPECT_TRUE(engine::BindingTable::Global().Find("PlayerInfo", operation)) << operation;
    }

    // The guard's targeting has its crosshair, captions and a model for every desk tool.
    gameplay::PlayerInfo& guard = *Gm().playerInfo;
    EXPECT_TRUE(guard.firstPersonController);
    EXPECT_TRUE(guard.pointerImage && guard.pointerAdImage && guard.pointerText &&
                guard.pointerCounterText && guard.pointerCoinsBG);
    EXPECT_TRUE(guard.pickedProps_Pos && guard.pickedObject_Pos);
    EXPECT_EQ(guard.useableObjects.size(),
              static_cast<size_t>(gameplay::PlayerInfo::kLastUseableIndex + 1));
    EXPECT_EQ(guard.weaponsPrefabs.size(), 7u);
    EXPECT_EQ(Problems(), "") << "the level sets every field it is required to";
}

TEST_F(GamePlayScene, AMiswiredLevelIsNamedAsSoonAsItIsBuilt) {
    world->RegisterScene("GamePlay", [](engine::World& w) {
        content::BuildGamePlayScene(w);
        w.FindObjectOfType<gameplay::GamePlayManager>(true)->levelInfo.reset();
        auto* guard = w.FindObjectOfType<gameplay::PlayerInfo>(true);
        guard->pointerText.reset();
        guard->eggPrefab = {};
        w.FindObjectOfType<gameplay::BuildingInfo>(true)->pathManagers.clear();
    });
    Load();
    const std::vector<std::string> expected{
        "GamePlay: PlayerInfo.pointerText on 'Player' is required but not set",
        "GamePlay: PlayerInfo.eggPrefab on 'Player' is required but not set",
        "GamePlay: BuildingInfo.pathManagers on 'Building' is required but not set",
        "GamePlay: GamePlayManager.levelInfo on 'GamePlayManager' is required but not set"};
    for (const auto& line : expected) {
        SCOPED_TRACE(line);
        EXPECT_EQ(std::count(problems.begin(), problems.end(), line), 1) << Problems();
    }
}

TEST_F(GamePlayScene, RulesPanelHasASlotForEveryRule) {
    Load();
    const auto& icons = Gm().rulesObjects;
    const auto& rows = Gm().rulesTextObjects;
    ASSERT_EQ(icons.size(), 7u);
    ASSERT_EQ(rows.size(), 7u);
    ASSERT_EQ(Gm().horizontalLayoutGroup_Rules_Spacing.size(), 7u);
    ASSERT_EQ(Gm().verticalLayoutGroup_TextRules_Spacing.size(), 7u);

    const gameplay::LevelInfo& r = Rules();
    const std::vector<int> slots{
        r.rule_Digit_Gender,     r.rule_Digit_Weapon,    r.rule_Digit_Glasses,   r.rule_Digit_Hat,
        r.rule_Digit_Headphones, r.rule_Digit_Briefcase, r.rule_Digit_Temprature};
    EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), slots.size());
    for (int slot : slots) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        ASSERT_GE(slot, 0);
        ASSERT_LT(slot, 7);
        engine::GameObject& icon = *icons[static_cast<size_t>(slot)];
        engine::GameObject& row = *rows[static_cast<size_t>(slot)];
        // The icon tints; its first child is the women icon.
        EXPECT_TRUE(icon.GetComponent<engine::Image>());
        ASSERT_GE(icon.childCount(), 1);
        EXPECT_TRUE(icon.GetChild(0).GetComponent<engine::Image>());
        // Label first, the mark third, the cross inside the mark.
        ASSERT_GE(row.childCount(), 3);
        EXPECT_TRUE(row.GetChild(0).GetComponent<engine::Text>());
        EXPECT_TRUE(row.GetChild(2).GetComponent<engine::Image>());
        ASSERT_GE(row.GetChild(2).childCount(), 1);
        // Icons line up in the row, texts in the column, so a hidden rule closes up.
        EXPECT_EQ(icon.parent(), &Gm().horizontalLayoutGroup_Rules->gameObject());
        EXPECT_EQ(row.parent(), &Gm().verticalLayoutGroup_TextRules->gameObject());
        // Nothing is on the panel before the first client arrives.
        EXPECT_FALSE(icon.activeSelf());
        EXPECT_FALSE(row.activeSelf());
    }
}

// Pictures are designer data read by index: every list holds, at each index its reader uses,
// the picture the reader means to show there, and nothing it never shows.
TEST_F(GamePlayScene, EveryPictureListHoldsWhatItsReaderShowsAtEachIndex) {
    Load();
    struct PictureCase {
        const char* role;
        int index;
        const char* sprite;
    };
    const auto spriteOf = [](const engine::GameObject& g) {
        const auto* image = g.GetComponent<engine::Image>();
        return image ? image->sprite.name : std::string("(no image)");
    };

    // The use button: the guard's targeting shows entry 0 to use what he aims with, entry 1
    // when a client's weapon or bees must be paid for with a video first.
    const std::vector<PictureCase> useButton{{"plain use", 0, "icon_use_hand"},
                                             {"watch a video first", 1, "icon_use_ad"}};
    const auto& faces = Gm().useBtnSprites;
    EXPECT_EQ(faces.size(), useButton.size());
    for (const PictureCase& c : useButton) {
        ASSERT_LT(static_cast<size_t>(c.index), faces.size()) << c.role;
        EXPECT_EQ(faces[static_cast<size_t>(c.index)].name, c.sprite) << c.role;
    }
    EXPECT_EQ(Gm().useBtn->image()->sprite.name, faces.front().name) << "the button starts plain";

    // The rule icons, at the slots the level rules show each rule in.
    const gameplay::LevelInfo& r = Rules();
    const std::vector<PictureCase> ruleIcons{
        {"gender", r.rule_Digit_Gender, "rule_men"},
        {"weapon", r.rule_Digit_Weapon, "rule_weapon"},
        {"glasses", r.rule_Digit_Glasses, "rule_glasses"},
        {"hat", r.rule_Digit_Hat, "rule_hat"},
        {"headphones", r.rule_Digit_Headphones, "rule_headphones"},
        {"briefcase", r.rule_Digit_Briefcase, "rule_briefcase"},
        {"temperature", r.rule_Digit_Temprature, "rule_temperature"}};
    const auto& icons = Gm().rulesObjects;
    EXPECT_EQ(icons.size(), ruleIcons.size());
    for (const PictureCase& c : ruleIcons) {
        ASSERT_LT(static_cast<size_t>(c.index), icons.size()) << c.role;
        EXPECT_EQ(spriteOf(*icons[static_cast<size_t>(c.index)]), c.sprite) << c.role;
    }
    // "Only Women" shows the gender icon's first child over the men icon.
    EXPECT_EQ(spriteOf(icons[static_cast<size_t>(r.rule_Digit_Gender)]->GetChild(0)), "rule_women");
}

struct ButtonCase {
    const char* button;
    const char* screen;  // the panel it sits on
    const char* operation;
    std::optional<engine::BindArg> argument = std::nullopt;  // what the button passes on
};

class GamePlaySceneButtons : public GamePlayScene,
                             public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(GamePlaySceneButtons, SitsOnItsScreenAndCallsTheController) {
    const ButtonCase& c = GetParam();
    Load();
    engine::GameObject& g = Object(c.button);
    auto* button = g.GetComponent<engine::Button>();
    ASSERT_TRUE(button);
    EXPECT_TRUE(IsInside(g, c.screen));
    const auto& bindings = button->onClick.bindings();
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].target.get(), &Gm().gameObject());
    EXPECT_EQ(bindings[0].operation, c.operation);
    EXPECT_EQ(bindings[0].argument, c.argument);
    EXPECT_TRUE(engine::BindingTable::Global().Find("GamePlayManager", c.operation));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GamePlaySceneButtons,
    ::testing::Values(ButtonCase{"PauseBtn", "GameplayPanel", "Pause_Btn_Function"},
                      ButtonCase{"ResumeBtn", "LevelPausePanel", "Resume_Btn_Function"},
                      ButtonCase{"RestartBtn", "LevelPausePanel", "Restart_Btn_Function"},
                      ButtonCase{"HomeBtn", "LevelPausePanel", "Home_Btn_Function"},
                      ButtonCase{"NextBtn", "CompleteButtonsPanel", "Next_Btn_Function"},
                      ButtonCase{"WinHomeBtn", "CompleteButtonsPanel", "Home_Btn_Function"},
                      ButtonCase{"FailRestartBtn", "LevelFailPanel", "Restart_Btn_Function"},
                      ButtonCase{"FailHomeBtn", "LevelFailPanel", "Home_Btn_Function"},
                      ButtonCase{"VipAcceptBtn", "VipStatusPanel", "Accept_VIP_Client", true},
                      ButtonCase{"VipDeclineBtn", "VipStatusPanel", "Accept_VIP_Client", false},
                      ButtonCase{"ReviveYesBtn", "RevivePanel", "Revive_Player", true},
                      ButtonCase{"ReviveNoBtn", "RevivePanel", "Revive_Player", false},
                      ButtonCase{"FreeCoinsBtn", "GameplayPanel", "GetFreeCoins",
                                 content::tuning::kFreeCoinsReward}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(GamePlayScene, PauseHoldsTheQueueAndResumeLetsItWalkOn) {
    Load();
    Run(2);
    AI_Info& first = *Gm().currentAI;
    ASSERT_TRUE(Object("PauseBtn").GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(Object("LevelPausePanel").activeSelf());
    const glm::vec3 at = first.transform().position();
    Run(5);
    EXPECT_EQ(first.transform().position(), at);
    ASSERT_TRUE(Object("ResumeBtn").GetComponent<engine::Button>()->Press());
    Run(1);
    EXPECT_NE(first.transform().position(), at);
    EXPECT_FALSE(Object("LevelPausePanel").activeSelf());
}

// Fresh install and past the tutorial, with a few seeds: the queue is full, everybody stands
// at the end of their path, and the first client has been greeted with the rules drawn.
class GamePlaySceneQueue : public GamePlayScene,
                           public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(GamePlaySceneQueue, FillsAndWalksUpToTheCounter) {
    const auto [seed, tutorialDone] = GetParam();
    store->SetInt("TutorialComplete", tutorialDone ? 1 : 0);
    NewWorld(static_cast<uint64_t>(seed));
    Load();
    Run(30);

    gameplay::BuildingInfo& b = Building();
    ASSERT_EQ(b.ai.size(), b.pathManagers.size());
    ASSERT_EQ(Gm().currentAI.get(), b.ai.front().get());
    AI_Info& head = *b.ai.front();
    EXPECT_TRUE(head.activeAI);
    EXPECT_EQ(head.tutorialAI, !tutorialDone);
    EXPECT_LT(
        glm::distance(head.transform().position(), b.aiPos_Observation->transform().position()),
        1e-3f);
    int shown = 0;
    for (const auto& icon : Gm().rulesObjects) shown += icon->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, Rules().totalRules);

    for (size_t i = 1; i < b.ai.size(); ++i) {
        SCOPED_TRACE("queue place " + std::to_string(i));
        AI_Info& waiting = *b.ai[i];
        const engine::GameObject& path = *b.pathManagers[i];
        const glm::vec3 spot = path.GetChild(path.childCount() - 1).transform().position();
        EXPECT_LT(glm::distance(waiting.transform().position(), spot), 1e-3f);
        EXPECT_FALSE(waiting.activeAI);
        EXPECT_FALSE(waiting.pathFollower->isMoving());
        // Waiting people stand; they do not walk on the spot.
        EXPECT_EQ(waiting.animator->currentStateName(), "Idle");
    }
    EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, GamePlaySceneQueue,
                         ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Bool()));

// A whole shift of judgements, both ways, with clients of every template passing through:
// every animation state, voice line, path and colour the game asks for is there.
class GamePlayShift : public GamePlayScene, public ::testing::WithParamInterface<int> {};

TEST_P(GamePlayShift, PlaysWithoutAWarning) {
    store->SetInt("TutorialComplete", 1);
    NewWorld(static_cast<uint64_t>(GetParam()));
    Load();
    for (int judged = 0; judged < 8; ++judged) {
        AI_Info* ai = WaitForClientAtCounter();
        ASSERT_TRUE(ai) << "no client reached the counter for judgement " << judged;
        // Some to the bank, some back to the street, some knocked about first.
        if (judged % 3 == 2) {
            ai->Fall();
            Run(4);
        }
        Building().Go_To_Bank(judged % 2 == 0);
        Run(1.5);
    }
    Run(20);
    EXPECT_EQ(store->GetInt("PeopleChecked"), 8);
    EXPECT_EQ(Rules().goodJudjment + Rules().penalties, 8);
    // Every judged client has walked off the end of the bank paths and left the scene.
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(world->FindIncludingInactive("AI_" + std::to_string(n)), nullptr) << n;
    EXPECT_EQ(Building().aiObjects->childCount(), content::tuning::kQueuePlaces);
    Gm().CheckForLevelWin();
    Run(6);
    EXPECT_TRUE(Gm().completeButtonsPanel->activeSelf());
    EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, GamePlayShift, ::testing::Values(1, 2, 3, 4));

TEST_F(GamePlayScene, LoadedAgainKeepsOneSoundController) {
    Load();
    gameplay::SoundController* first = gameplay::SoundController::instance.get();
    ASSERT_TRUE(first);
    gameplay::GamePlayManager* firstLevel = gameplay::GamePlayManager::instance.get();
    Run(1);
    Load();
    Run(1);
    EXPECT_EQ(gameplay::SoundController::instance.get(), first);
    EXPECT_EQ(world->FindObjectsOfType<gameplay::SoundController>(true).size(), 1u);
    // The level itself starts over, with a fresh controller and queue.
    ASSERT_TRUE(gameplay::GamePlayManager::instance);
    EXPECT_NE(gameplay::GamePlayManager::instance.get(), firstLevel);
    EXPECT_EQ(Building().aiCount, content::tuning::kQueuePlaces);
    EXPECT_EQ(world->FindObjectsOfType<gameplay::GamePlayManager>(true).size(), 1u);
    // The surviving controller plays the gameplay music on the new level.
    EXPECT_TRUE(first->musicAudioSource_Gameplay->isPlaying());
    EXPECT_EQ(Problems(), "");
}

}  // namespace
