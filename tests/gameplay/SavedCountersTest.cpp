// Saved counters at the ends of int. A damaged or edited store can hand back any number for
// the coins, the judged count or the level; every way the level adds to one stops at the end
// of int (and says so in the log) instead of wrapping round. Under UBSan a wrapped sum would
// abort the test.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LevelTestScene.h"
#include "engine/core/Bindings.h"
#include "engine/platform/PreferenceStore.h"
#include "gameplay/Data.h"
#include "tests/LogCapture.h"

namespace {

using gameplay::Data;
using gameplay::GamePlayManager;
using gameplay::StaticVariables;

class SavedCountersTest : public leveltest::LevelScene {
  protected:
    // A fresh level on a store that holds only `saved` (and `more`).
    void BuildOn(const std::string& key, int saved,
                 const std::vector<std::pair<std::string, int>>& more = {},
                 const std::function<void(GamePlayManager&)>& configure = {}) {
        Restart();
        store->DeleteAll();
        store->SetInt(key, saved);
        for (const auto& [k, v] : more) store->SetInt(k, v);
        BuildLevel(configure);
    }
};

// --- coins

enum class CoinsEntry {
    LevelLoad,
    FreeCoins,         // a watched free-coins video for `amount`
    VipReward,         // a watched VIP video: 1000
    RightDecision,     // a stamp that agrees with the rules: 150
    WrongDecision,     // a stamp that does not: the balance, capped at 100
    UpdateCoinsText,   // a script's call of the bound operation with `amount`
    WrongByTheBanner,  // a script's call of the wrong-decision banner with `amount`
};

struct CoinsCase {
    const char* entry;
    CoinsEntry how;
    int saved;
    int amount;
    int after;
    bool stopped;  // the sum passed an end of int and stopped there
};

TEST_F(SavedCountersTest, CoinsStopAtTheEndsOfIntWhicheverWayTheyChange) {
    using E = CoinsEntry;
    const std::vector<CoinsCase> cases{
        {"load", E::LevelLoad, INT_MAX, 0, INT_MAX, false},
        {"load", E::LevelLoad, INT_MIN, 0, INT_MIN, false},
        {"free coins", E::FreeCoins, 2147483600, 250, INT_MAX, true},
        {"free coins", E::FreeCoins, INT_MAX, INT_MAX, INT_MAX, true},
        {"free coins", E::FreeCoins, INT_MIN, 250, INT_MIN + 250, false},
        {"VIP", E::VipReward, 2147483600, 0, INT_MAX, true},
        {"VIP", E::VipReward, INT_MAX - 1000, 0, INT_MAX, false},
        {"right decision", E::RightDecision, 2147483600, 0, INT_MAX, true},
        {"right decision", E::RightDecision, INT_MAX - 150, 0, INT_MAX, false},
        {"right decision", E::RightDecision, INT_MAX, 0, INT_MAX, true},
        {"right decision", E::RightDecision, INT_MIN, 0, INT_MIN + 150, false},
        {"wrong decision", E::WrongDecision, INT_MAX, 0, INT_MAX - 100, false},
        {"wrong decision", E::WrongDecision, INT_MIN, 0, INT_MIN, false},
        {"wrong decision", E::WrongDecision, INT_MIN + 1, 0, INT_MIN + 1, false},
        {"UpdateCoinsText", E::UpdateCoinsText, INT_MAX, INT_MAX, INT_MAX, true},
        {"UpdateCoinsText", E::UpdateCoinsText, 1, INT_MAX, INT_MAX, true},
        {"UpdateCoinsText", E::UpdateCoinsText, 0, INT_MAX, INT_MAX, false},
        {"UpdateCoinsText", E::UpdateCoinsText, INT_MAX, INT_MIN, -1, false},
        {"UpdateCoinsText", E::UpdateCoinsText, 0, INT_MIN, INT_MIN, false},
        {"UpdateCoinsText", E::UpdateCoinsText, -1, INT_MIN, INT_MIN, true},
        {"UpdateCoinsText", E::UpdateCoinsText, INT_MIN, INT_MIN, INT_MIN, true},
        // A penalty takes at most what there is, and never pays.
        {"wrong-decision banner", E::WrongByTheBanner, 50, INT_MAX, 0, false},
        {"wrong-decision banner", E::WrongByTheBanner, 50, INT_MIN, 50, false},
        {"wrong-decision banner", E::WrongByTheBanner, INT_MIN, 100, INT_MIN, false},
    };
    for (const CoinsCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.entry << " with " << c.saved << " coins saved, amount " << c.amount);
        BuildOn("SoftCurrency", c.saved);
        EXPECT_EQ(gm->coins, c.saved);
        LogCapture warnings;
        std::string error;
        switch (c.how) {
            case E::LevelLoad:
                break;
            case E::FreeCoins:
                AddAds();
                gm->GetFreeCoins(c.amount);
                break;
            case E::VipReward:
                AddAds();
                gm->Accept_VIP_Client(true);
                break;
            case E::RightDecision:
            case E::WrongDecision:
                rules->Update_People_Check(c.how == E::WrongDecision);
                Run(1.3);
                break;
            case E::UpdateCoinsText:
                EXPECT_EQ(
                    engine::SendMessage(gm->gameObject(), "UpdateCoinsText", {c.amount}, &error), 1)
                    << error;
                break;
            case E::WrongByTheBanner:
                EXPECT_EQ(engine::SendMessage(gm->gameObject(), "GiveDecission", {false, c.amount},
                                              &error),
                          1)
                    << error;
                Run(1.3);
                break;
        }
        EXPECT_EQ(gm->coins, c.after);
        EXPECT_EQ(store->GetInt("SoftCurrency"), c.after);
        EXPECT_EQ(CoinsLabel(), std::to_string(c.after));
        EXPECT_EQ(warnings.Has("Saved counter SoftCurrency"), c.stopped);
    }
}

// --- the judged count: the level the player sees

struct JudgedCase {
    int saved;
    bool judge;  // a client is judged (else the level is only loaded)
    int after;
    const char* levelText;
    const char* completeEvent;  // sent when a client is judged
};

TEST_F(SavedCountersTest, TheJudgedCountAndTheLevelShownStopAtTheEndOfInt) {
    const std::vector<JudgedCase> cases{
        {INT_MAX, false, INT_MAX, "LEVEL 2147483647", ""},
        {INT_MAX - 1, false, INT_MAX - 1, "LEVEL 2147483647", ""},
        {INT_MIN, false, INT_MIN, "LEVEL -2147483647", ""},
        {INT_MAX - 1, true, INT_MAX, "LEVEL 2147483647", "Level_Num_2147483647_Complete_MyEvent"},
        {INT_MAX, true, INT_MAX, "LEVEL 2147483647", "Level_Num_2147483647_Complete_MyEvent"},
        {INT_MIN, true, INT_MIN + 1, "LEVEL -2147483646", "Level_Num_-2147483647_Complete_MyEvent"},
    };
    for (bool penalty : {false, true}) {
        for (const JudgedCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.saved << " judged before, judging " << c.judge
                                            << ", penalty " << penalty);
            BuildOn(StaticVariables::PeopleChecked, c.saved);
            auto& ads = AddAds();
            if (c.judge) rules->Update_People_Check(penalty);
            EXPECT_EQ(gm->peopleChecked, c.after);
            EXPECT_EQ(store->GetInt(StaticVariables::PeopleChecked), c.after);
            EXPECT_EQ(gm->levelNoText->text, c.levelText);
            if (c.judge) {
                EXPECT_EQ(ads.events, std::vector<std::string>{c.completeEvent});
            }
        }
    }
}

// --- the level index: "SelectedLevel" and the unlock progress

struct LevelCase {
    const char* what;
    int selected;
    int lockFrom;
    int levelForTesting;  // 0: not in testing mode
    int currentLevel;
    int selectedAfterWin;
    int lockFromAfterWin;
    int selectedAfterNext;  // Next pressed without a win
};

TEST_F(SavedCountersTest, TheLevelIndexStopsAtTheEndOfIntOnLoadWinAndNext) {
    const std::vector<LevelCase> cases{
        {"largest level", INT_MAX, 0, 0, INT_MAX, INT_MAX, 0, INT_MAX},
        {"smallest level", INT_MIN, 0, 0, INT_MIN + 1, INT_MIN + 1, 0, INT_MIN + 1},
        {"largest unlock progress", 0, INT_MAX, 0, 1, 1, INT_MAX, 1},
        {"testing past the top", INT_MAX, 0, INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX},
        {"testing past the bottom", INT_MIN, 0, INT_MIN, INT_MIN, INT_MIN + 1, 0, INT_MIN + 1},
        // The testing offset brings the largest index down to a level below 20, so the win
        // and Next both try to move it on.
        {"testing back below 20", INT_MAX, 0, INT_MIN, -1, INT_MAX, 0, INT_MAX},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto testing = [&](GamePlayManager& g) {
            g.Testing = c.levelForTesting != 0;
            g.LevelNumForTesting = c.levelForTesting;
        };
        const std::vector<std::pair<std::string, int>> lock{
            {StaticVariables::NormalLevelLockFrom, c.lockFrom}};

        BuildOn(StaticVariables::SelectedLevel, c.selected, lock, testing);
        EXPECT_EQ(gm->currentLevel, c.currentLevel);
        gm->CheckForLevelWin();
        Run(2.1);
        ASSERT_TRUE(gm->levelWinPanel->activeSelf());
        EXPECT_EQ(store->GetInt(StaticVariables::SelectedLevel), c.selectedAfterWin);
        EXPECT_EQ(store->GetInt(StaticVariables::NormalLevelLockFrom), c.lockFromAfterWin);

        BuildOn(StaticVariables::SelectedLevel, c.selected, lock, testing);
        gm->Next_Btn_Function();
        EXPECT_EQ(store->GetInt(StaticVariables::SelectedLevel), c.selectedAfterNext);
    }
}

}  // namespace
