// The level controller: set-up, the decision banner and coins, the win and fail screens with
// their counters and unlock progress, the buttons, the gameplay ad countdown timer and the
// small helpers the rest of the level uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LevelTestScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameDriver.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "gameplay/Data.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"

using namespace gameplay;

namespace {

// Fixture for tests of one controller, gm, in a level scene. Saved values, sound and ads go in
// before BuildLevel, because set-up reads them. A test that builds several levels resets
// GamePlayManager::instance before each: a controller that finds the instance taken removes
// itself, so gm would not be the one set up.
class GamePlayManagerTest : public leveltest::LevelScene {
  protected:
    // Builds a SoundController with its two sources as child objects; the world owns all of it,
    // and the reference only lends it to the test. The fail and click lists hold one clip each, so
    // tests can expect an exact name. The win list holds two, so a test can only check the "win_"
    // prefix.
    SoundController& AddSound() {
        world->BeginBuild();
        auto& g = world->CreateObject("SoundController");
        auto& s = g.AddComponent<SoundController>();
        auto source = [&](const char* name) {
            auto& a = world->CreateObject(name, &g).AddComponent<engine::AudioSource>();
            // Keeps the source quiet at scene start, so that what a test reads from it comes from
            // the controller's own calls.
            a.playOnAwake = false;
            return engine::RefOf(a);
        };
        s.fxAudioSource = source("FX");
        s.coinsCountAudioSource = source("CoinsCount");
        s.confettiAudioClip = engine::AudioClip::Make("confetti", 2);
        s.coinsCountAudioClip = engine::AudioClip::Make("coinsCount", 0.5f);
        s.levelWinAudioClips = {engine::AudioClip::Make("win_1", 2),
                                engine::AudioClip::Make("win_2", 2)};
        s.levelFailAudioClips = {engine::AudioClip::Make("fail_1", 2)};
        s.buttonAudioClip = {engine::AudioClip::Make("click", 0.1f)};
        world->EndBuild();
        return s;
    }

    // Runs fixed steps one at a time, calling `each` after every one.
    void FixedSteps(int n, const std::function<void()>& each = {}) {
        // The frame is exactly one fixed step long, so the callback sees the state after each
        // step. With longer frames several steps could pass between two calls, and a counter value
        // could be missed.
        engine::FrameDriver fixed(*world, kFixedStep);
        fixed.afterFrame = each;
        fixed.RunFrames(static_cast<uint64_t>(n));
    }

    // Frames of one fixed step each until the win-screen counters start.
    void StepUntilCounting() {
        engine::FrameDriver fixed(*world, kFixedStep);
        // A failed ASSERT in a helper leaves only the helper, not the test that called it. The
        // limit keeps a counter that never starts from hanging the run.
        ASSERT_TRUE(fixed.RunUntil([&] { return gm->coinsCountStart; }, 10));
    }
    // In seconds, so 50 steps make one second. It has to equal the world's own fixed step, or a
    // frame would no longer hold exactly one.
    static constexpr double kFixedStep = 0.02;
    // The exact text of a win-screen counter: a colon, 14 spaces, then the number. Counter(20) is
    // 17 characters long. Tests compare whole strings, so a change of padding on the screen has to
    // be made here too.
    static std::string Counter(int v) { return ":" + std::string(14, ' ') + std::to_string(v); }

    // The buttons that leave the level load this scene by name, so it must be registered before
    // one is pressed. One object is enough, since the tests look only at the active scene's name.
    void RegisterLoadingScene() {
        world->RegisterScene(StaticVariables::LoadingScene,
                             [](engine::World& w) { w.CreateObject("Loading"); });
    }
};

// --- creation and set-up

TEST_F(GamePlayManagerTest, CurrentLevelComesFromTheSelectedLevel) {
    // SelectedLevel counts from 0 and currentLevel from 1, so a saved 3 gives level 4. With
    // Testing on, the testing number takes the place of that 1: 2 + 5 = 7. With it off the number
    // is ignored, as the 9 in the second row shows. Nothing is clamped, so -4 gives -3.
    struct Case {
        int selected;
        bool testing;
        int levelForTesting;
        int expected;
    };
    for (Case c : {Case{0, false, 0, 1}, Case{3, false, 9, 4}, Case{0, true, 5, 5},
                   Case{2, true, 5, 7}, Case{-4, false, 0, -3}}) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " testing " << c.testing);
        // Frees the instance left by the previous round; otherwise the new controller would count
        // as a duplicate and remove itself.
        GamePlayManager::instance.reset();
        store->SetInt(StaticVariables::SelectedLevel, c.selected);
        BuildLevel([&](GamePlayManager& g) {
            g.Testing = c.testing;
            g.LevelNumForTesting = c.levelForTesting;
        });
        EXPECT_EQ(gm->currentLevel, c.expected);
        EXPECT_EQ(gm->completeCoinsCountInterval, 0.025f);
        EXPECT_EQ(StaticVariables::TotalNormalLevels, 20);
    }
}

// The saved value means "complete", so it is the reverse of the flag: 0 turns InTutorial on and 1
// turns it off. Those two rows start from the opposite flag, so a set-up that did nothing would
// fail them.
TEST_F(GamePlayManagerTest, TheSavedTutorialFlagDecidesTheTutorial) {
    struct Case {
        bool before;
        int saved;
        bool after;
    };
    // Only 0 and 1 are written by the game; any other value leaves the flag as it was.
    for (Case c :
         {Case{false, 0, true}, Case{true, 1, false}, Case{true, 2, true}, Case{false, 2, false}}) {
        SCOPED_TRACE(testing::Message() << "saved " << c.saved << ", flag was " << c.before);
        GamePlayManager::instance.reset();
        // The flag is static and outlives a level, so each row has to set its own starting value.
        StaticVariables::InTutorial = c.before;
        store->SetInt(StaticVariables::TutorialComplete, c.saved);
        BuildLevel();
        EXPECT_EQ(StaticVariables::InTutorial, c.after);
    }
}

// The balance is saved before the level is built, because the labels are filled during set-up and
// no coin change follows to refresh them.
TEST_F(GamePlayManagerTest, EnablingShowsTheSavedBalanceOnEveryLabel) {
    Data::SetSoftCurrency(320);
    BuildLevel();
    EXPECT_EQ(gm->coins, 320);
    for (auto& t : gm->coinsTexts) EXPECT_EQ(t->text, "320");
}

// The copy gets a LevelInfo of its own with a marked totalRules of 3. If the copy went on to set
// up a level, that number would change, so it shows whether the copy stopped early enough.
TEST_F(GamePlayManagerTest, ASecondControllerRemovesItselfWithoutSettingUpALevel) {
    BuildLevel();
    GamePlayManager* first = gm;
    world->BeginBuild();
    auto& copy = world->CreateObject("GamePlayManager (copy)");
    auto& second = copy.AddComponent<GamePlayManager>();
    auto& otherRules = world->CreateObject("LevelInfo (copy)").AddComponent<LevelInfo>();
    otherRules.totalRules = 3;
    second.levelInfo = engine::RefOf(otherRules);
    world->EndBuild();
    // One frame lets the removal finish before the copy is looked up by name.
    world->Step(1.0 / 60);
    EXPECT_EQ(GamePlayManager::instance.get(), first);
    EXPECT_EQ(world->FindIncludingInactive("GamePlayManager (copy)"), nullptr);
    EXPECT_EQ(otherRules.totalRules, 3) << "the copy set up a second level";
}

// The ads have to be in place before the level is built, and one frame has to pass, before the
// calls of the first run can be counted.
TEST_F(GamePlayManagerTest, TheFirstRunStartsTheBannersAndTimedAds) {
    auto* fake = &AddAds();
    BuildLevel();
    world->Step(1.0 / 60);
    EXPECT_TRUE(fake->adTimerStart);
    EXPECT_EQ(fake->bannerCalls, 2);
    EXPECT_EQ(fake->hideNativeCalls, 1);
}

// 0, 1 and 4 all end in NormalMode, so a saved number does not have to name a known mode for the
// level to start.
TEST_F(GamePlayManagerTest, ModeNumberPicksTheNormalMode) {
    for (int mode : {0, 1, 4}) {
        GamePlayManager::instance.reset();
        store->SetInt(StaticVariables::ModeNum, mode);
        BuildLevel();
        EXPECT_EQ(gm->modeType, GamePlayManager::ModeType::NormalMode) << mode;
    }
}

// --- coins and the decision banner

TEST_F(GamePlayManagerTest, CoinChangesGoStraightToTheSavedBalance) {
    // UpdateCoinsText adds a signed amount with no lower limit: 250 - 300 = -50. The field, the
    // saved key and the label must agree after each call. The limit at 0 belongs to the decision
    // banner's penalty.
    BuildLevel();
    gm->UpdateCoinsText(250);
    EXPECT_EQ(Data::SoftCurrency(), 250);
    gm->UpdateCoinsText(-300);  // a caller that takes more than there is goes below 0
    EXPECT_EQ(gm->coins, -50);
    EXPECT_EQ(store->GetInt("SoftCurrency"), -50);
    EXPECT_EQ(gm->coinsTexts[1]->text, "-50");
}

// Follows one banner through its times. Text and colour are set at once, and the panel is up by
// 0.3 s. The coins arrive between 1.2 and 1.3 s, and the panel goes away between 2.7 and 2.8 s.
// The Run calls add up, so changing one shifts each check after it.
TEST_F(GamePlayManagerTest, AGoodDecisionShowsTheBannerThenPays) {
    Data::SetSoftCurrency(10);
    BuildLevel();
    auto* banner = gm->decissionPanel->GetComponent<engine::Animator>();
    gm->GiveDecission(true, 150);
    EXPECT_EQ(gm->decissionCoinsText->text, "+150");
    EXPECT_EQ(gm->decissionCoinsText->color, glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(gm->decissionMessage->activeSelf());
    EXPECT_FALSE(gm->decissionPanel->activeSelf());
    Run(0.3);
    EXPECT_TRUE(gm->decissionPanel->activeSelf());
    EXPECT_EQ(banner->currentStateName(), "ONN");
    Run(0.9);
    EXPECT_EQ(Data::SoftCurrency(), 10);
    Run(0.1);
    EXPECT_EQ(Data::SoftCurrency(), 160);
    EXPECT_EQ(CoinsLabel(), "160");
    Run(1.4);
    EXPECT_TRUE(gm->decissionPanel->activeSelf());
    Run(0.1);
    EXPECT_FALSE(gm->decissionPanel->activeSelf());
}

// The mirror of the good decision: a minus sign, red, and the extra message shown. The penalty is
// taken at the same moment as a reward is paid, so 1.3 s is enough to see 40 - 40 = 0.
TEST_F(GamePlayManagerTest, AWrongDecisionShowsTheLossInRed) {
    Data::SetSoftCurrency(40);
    BuildLevel();
    gm->GiveDecission(false, 40);
    EXPECT_EQ(gm->decissionCoinsText->text, "-40");
    EXPECT_EQ(gm->decissionCoinsText->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(gm->decissionMessage->activeSelf());
    Run(1.3);
    EXPECT_EQ(Data::SoftCurrency(), 0);
}

// The penalty is limited by the balance at the moment it is taken, not when the banner starts. The
// purchase leaves 40 - 30 = 10 after 0.5 s, so at 1.3 s the penalty of 40 takes just 10.
TEST_F(GamePlayManagerTest, APurchaseDuringTheBannerNeverPutsTheGuardInDebt) {
    Data::SetSoftCurrency(40);
    BuildLevel();
    gm->GiveDecission(false, 40);
    Run(0.5);
    gm->UpdateCoinsText(-30);  // a buy at the shop while the banner is up
    Run(0.8);
    EXPECT_EQ(Data::SoftCurrency(), 0) << "the penalty took only what was left";
    EXPECT_EQ(CoinsLabel(), "0");
}

// The banner runs on game time. The 0.1 s before the pause and the 1.2 s after it make the 1.3 s
// needed for the payment, and the 5 s spent paused add nothing.
TEST_F(GamePlayManagerTest, APausedGameHoldsTheBanner) {
    BuildLevel();
    gm->GiveDecission(true, 150);
    Run(0.1);
    world->time().timeScale = 0;
    Run(5);
    EXPECT_EQ(Data::SoftCurrency(), 0);
    world->time().timeScale = 1;
    Run(1.2);
    EXPECT_EQ(Data::SoftCurrency(), 150);
}

// --- winning

TEST_F(GamePlayManagerTest, TheWinScreenCountersStepUpToTheirAmounts) {
    // A good judgment is worth 20 and a penalty 10 on the summary, so 3 and 2 give 60 and 20. The
    // daily wage is set to 50 because its counter steps by 20 and so cannot land on the amount
    // exactly.
    auto& sound = AddSound();
    BuildLevel([](GamePlayManager& g) { g.dailyWadgesReward = 50; });
    rules->goodJudjment = 3;
    rules->penalties = 2;
    gm->CheckForLevelWin();
    EXPECT_TRUE(gm->gameWin);
    EXPECT_FALSE(gm->gameplayPanel->activeSelf());
    EXPECT_EQ(gm->goodJudjmentReward, 60);
    EXPECT_EQ(gm->penaltiesReward, 20);
    EXPECT_EQ(sound.fxAudioSource->lastClipName(), "confetti");
    // The two runs stand on either side of the 2 s delay before the win panel: 1.9 s is too early
    // and 2.1 s is past it.
    Run(1.9);
    EXPECT_FALSE(gm->levelWinPanel->activeSelf());
    Run(0.2);
    EXPECT_TRUE(gm->levelWinPanel->activeSelf());
    EXPECT_EQ(gm->dailyWadges_Reward_Text->text, Counter(0));
    EXPECT_FALSE(rules->gameObject().activeSelf());
    StepUntilCounting();
    EXPECT_TRUE(sound.coinsCountAudioSource->isPlaying());
    EXPECT_EQ(sound.coinsCountAudioSource->lastClipName(), "coinsCount");

    // Each list starts with the 0 its counter starts from, and record adds a value only when it
    // differs from the last one. Steps on which a counter rests leave no entry, so the lists show
    // the order of values and not their timing.
    std::vector<int> daily{0}, good{0}, penalties{0};
    const auto record = [](std::vector<int>& seen, int v) {
        if (seen.back() != v) seen.push_back(v);
    };
    // 100 steps are 2 s. The longest counter needs 12 changes, one on every other step, so all
    // three finish well within it.
    FixedSteps(100, [&] {
        record(daily, gm->dailyWadgesCoinsCount);
        record(good, gm->goodJudjmentCoinsCount);
        record(penalties, gm->penaltiesCoinsCount);
    });
    // The wage counter goes past 50 to 60 and is then put back to its amount. The other two
    // amounts are multiples of their step of 5 and are reached exactly.
    EXPECT_EQ(daily, (std::vector<int>{0, 20, 40, 60, 50}));
    EXPECT_EQ(good, (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}));
    EXPECT_EQ(penalties, (std::vector<int>{0, 5, 10, 15, 20}));
    EXPECT_EQ(gm->dailyWadges_Reward_Text->text, Counter(50));
    EXPECT_EQ(gm->goodJudjment_Reward_Text->text, Counter(60));
    EXPECT_EQ(gm->penalties_Reward_Text->text, Counter(20));
    EXPECT_FALSE(gm->coinsCountStart);
    // The source that played the counting sound now holds a win clip. Looping has to be off by
    // then, or the win clip would repeat.
    EXPECT_TRUE(sound.coinsCountAudioSource->lastClipName().starts_with("win_"));
    EXPECT_FALSE(sound.coinsCountAudioSource->loop);
    EXPECT_EQ(Data::SoftCurrency(), 0) << "the win screen is a summary, it pays nothing";
}

TEST_F(GamePlayManagerTest, CountersStepEveryOtherFixedStepAndButtonsFollow) {
    BuildLevel([](GamePlayManager& g) { g.dailyWadgesReward = 40; });
    // Calls the win screen with no delay, which skips the 2 s wait that CheckForLevelWin has.
    gm->Level_Win_Function(0);
    StepUntilCounting();
    FixedSteps(2);
    EXPECT_EQ(gm->dailyWadgesCoinsCount, 0);
    FixedSteps(1);
    EXPECT_EQ(gm->dailyWadgesCoinsCount, 20);
    EXPECT_EQ(gm->dailyWadges_Reward_Text->text, Counter(20));
    FixedSteps(1);
    EXPECT_EQ(gm->dailyWadgesCoinsCount, 20);
    EXPECT_TRUE(gm->coinsCountStart);
    FixedSteps(1);
    EXPECT_EQ(gm->dailyWadgesCoinsCount, 40);
    EXPECT_FALSE(gm->coinsCountStart) << "every counter is at its amount: the counting ends";
    EXPECT_FALSE(gm->completeButtonsPanel->activeSelf());
    Run(1.45);
    EXPECT_FALSE(gm->completeButtonsPanel->activeSelf());
    Run(0.1);
    EXPECT_TRUE(gm->completeButtonsPanel->activeSelf());
}

// With no judgments or penalties the other two amounts are 0, so the step that takes the wage
// counter from 40 to 60 is also the one that ends the counting. The counter and its text must
// still be put back to 50, as no later step would do it.
TEST_F(GamePlayManagerTest, ACounterThatRunsPastItsAmountOnTheLastStepSettlesOnIt) {
    BuildLevel([](GamePlayManager& g) { g.dailyWadgesReward = 50; });
    gm->Level_Win_Function(0);
    Run(3);
    EXPECT_FALSE(gm->coinsCountStart);
    EXPECT_EQ(gm->dailyWadgesCoinsCount, 50);
    EXPECT_EQ(gm->dailyWadges_Reward_Text->text, Counter(50));
    EXPECT_EQ(gm->goodJudjment_Reward_Text->text, Counter(0));
}

// A level may lack one of the counter labels. Its counter must still reach 40, because counting
// ends only when every counter is at its amount and the buttons wait for that end.
TEST_F(GamePlayManagerTest, AMissingCounterTextStillCounts) {
    BuildLevel([](GamePlayManager& g) {
        g.dailyWadges_Reward_Text.reset();
        g.dailyWadgesReward = 40;
    });
    rules->goodJudjment = 1;
    gm->Level_Win_Function(0);
    Run(4);
    EXPECT_EQ(gm->dailyWadgesCoinsCount, 40);
    EXPECT_EQ(gm->goodJudjment_Reward_Text->text, Counter(20));
    EXPECT_TRUE(gm->completeButtonsPanel->activeSelf());
}

// The unlock mark moves only when the level won is the newest one open, that is when the mark
// equals level - 1: for level 3, a mark of 2 becomes 3, while 5 and 1 stay. SelectedLevel becomes
// the level's number. Neither is moved past 19, the zero-based index of level 20.
TEST_F(GamePlayManagerTest, WinningMovesTheUnlockProgress) {
    struct Case {
        int level;
        int lockFrom;
        int lockAfter;
        int selectedAfter;  // SelectedLevel is level − 1 before
    };
    for (Case c : {Case{1, 0, 1, 1}, Case{3, 2, 3, 3}, Case{3, 5, 5, 3}, Case{3, 1, 1, 3},
                   Case{19, 18, 19, 19}, Case{20, 19, 19, 19}, Case{20, 25, 25, 19}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " unlocked from " << c.lockFrom);
        GamePlayManager::instance.reset();
        store->SetInt(StaticVariables::SelectedLevel, c.level - 1);
        store->SetInt(StaticVariables::NormalLevelLockFrom, c.lockFrom);
        BuildLevel();
        ASSERT_EQ(gm->currentLevel, c.level);
        gm->CheckForLevelWin();
        Run(2.1);
        EXPECT_EQ(store->GetInt(StaticVariables::NormalLevelLockFrom), c.lockAfter);
        EXPECT_EQ(store->GetInt(StaticVariables::SelectedLevel), c.selectedAfter);
    }
}

// The first result wins, and later calls of either kind change nothing: one event, one screen and
// one step of progress. Both orders are tried, since each check has to respect the other's flag.
TEST_F(GamePlayManagerTest, TheLevelEndsOnceWhicheverWayItEnds) {
    auto& fake = AddAds();
    BuildLevel();
    gm->CheckForLevelWin();
    gm->CheckForLevelWin();
    gm->CheckForLevelFail();
    Run(2.1);
    EXPECT_TRUE(gm->gameWin);
    EXPECT_FALSE(gm->gameFail);
    EXPECT_FALSE(gm->levelFailPanel->activeSelf());
    EXPECT_EQ(fake.events, std::vector<std::string>{"Level_Num_1_Win_MyEvent"});
    EXPECT_EQ(store->GetInt(StaticVariables::SelectedLevel), 1) << "advanced once";

    GamePlayManager::instance.reset();
    // The win above left SelectedLevel at 1, so this is level 2, and the event name below depends
    // on that.
    BuildLevel();
    // The fake ads object stays from one level to the next, so the win event has to go before the
    // list is compared again.
    fake.events.clear();
    gm->CheckForLevelFail();
    gm->CheckForLevelWin();
    Run(2.1);
    EXPECT_TRUE(gm->gameFail);
    EXPECT_FALSE(gm->gameWin);
    EXPECT_FALSE(gm->levelWinPanel->activeSelf());
    EXPECT_EQ(fake.events, std::vector<std::string>{"Level_Num_2_Fail_MyEvent"});
}

// The fake throws when an event is sent. The unlock and the buttons both come after the win, so
// finding them done shows that the exception did not cut the sequence short.
TEST_F(GamePlayManagerTest, AnAnalyticsFailureDoesNotStopTheWin) {
    AddAds().throwFromEvents = true;
    BuildLevel();
    gm->CheckForLevelWin();
    Run(5);
    EXPECT_EQ(store->GetInt(StaticVariables::NormalLevelLockFrom), 1);
    EXPECT_TRUE(gm->completeButtonsPanel->activeSelf());
}

// --- failing

TEST_F(GamePlayManagerTest, FailingHidesTheActionsAndShowsTheFailScreenNextFrame) {
    // Unlike a win, which waits 2 s, a failure shows its panel after a single frame. The flag, the
    // hidden buttons and the touch controls change within the call itself, so they are checked
    // before the step.
    auto& sound = AddSound();
    auto& fake = AddAds();
    store->SetInt(StaticVariables::SelectedLevel, 6);
    BuildLevel();
    gm->CheckForLevelFail();
    EXPECT_TRUE(gm->gameFail);
    EXPECT_EQ(gm->CF2Canvas->alpha, 0.0f);
    EXPECT_FALSE(gm->CF2Canvas->interactable);
    EXPECT_EQ(gm->gameplayCanvas->alpha, 1.0f);
    for (auto* b : {&gm->useBtn, &gm->sellBtn, &gm->grabBtn, &gm->wearBtn, &gm->throwBtn})
        EXPECT_FALSE((*b)->gameObject().activeSelf()) << (*b)->gameObject().name;
    EXPECT_FALSE(gm->gameplayPanel->activeSelf());
    EXPECT_FALSE(gm->levelFailPanel->activeSelf());
    world->Step(1.0 / 60);
    EXPECT_TRUE(gm->levelFailPanel->activeSelf());
    EXPECT_EQ(sound.fxAudioSource->lastClipName(), "fail_1");
    EXPECT_EQ(fake.events, std::vector<std::string>{"Level_Num_7_Fail_MyEvent"});
}

// --- the gameplay ad countdown timer

TEST_F(GamePlayManagerTest, TheAdCountdownComesUpAfterItsTimeOfPlay) {
    // The timer stops itself at the limit and keeps the value 60, so hiding the image does not
    // start it again, even after 120 s.
    BuildLevel([](GamePlayManager& g) { g.adAfterTime_Timer_MAX = 60; });
    Run(59.9);
    EXPECT_FALSE(gm->adAfterTime_Image->activeSelf());
    EXPECT_TRUE(gm->isAdAfterTime_Timer_Running);
    Run(0.2);
    EXPECT_TRUE(gm->adAfterTime_Image->activeSelf());
    EXPECT_FALSE(gm->isAdAfterTime_Timer_Running);
    EXPECT_EQ(gm->adAfterTime_Timer, 60.0f);
    // It stays down until the countdown panel re-arms it.
    gm->adAfterTime_Image->SetActive(false);
    Run(120);
    EXPECT_FALSE(gm->adAfterTime_Image->activeSelf());
    EXPECT_EQ(gm->adAfterTime_Timer, 60.0f);
    // Re-arming takes both lines: the flag makes the timer run, and the reset stops it from being
    // at its limit already.
    gm->adAfterTime_Timer = 0;
    gm->isAdAfterTime_Timer_Running = true;
    Run(30);
    EXPECT_NEAR(gm->adAfterTime_Timer, 30.0f, 0.05f);
}

// Each row builds a new level, puts it in one state and compares the timer across 10 s. Pausing,
// winning and failing must each hold it at its starting value. The tolerance of 0.05 allows for a
// few frames of rounding.
TEST_F(GamePlayManagerTest, TheAdTimerCountsOnlyUnpausedPlayingTime) {
    struct Case {
        const char* name;
        std::function<void(GamePlayManager&)> before;
        float expected;
    };
    for (const Case& c :
         {Case{"playing", [](GamePlayManager&) {}, 10},
          Case{"paused", [](GamePlayManager& g) { g.Pause_Btn_Function(); }, 0},
          Case{"won", [](GamePlayManager& g) { g.Level_Win_Function(0); }, 0},
          Case{"failed", [](GamePlayManager& g) { g.Level_Fail_Function(0); }, 0}}) {
        SCOPED_TRACE(c.name);
        GamePlayManager::instance.reset();
        // The paused row leaves the time scale at 0, which would freeze the row after it.
        world->time().timeScale = 1;
        BuildLevel([](GamePlayManager& g) { g.adAfterTime_Timer_MAX = 60; });
        c.before(*gm);
        const float start = gm->adAfterTime_Timer;
        Run(10);
        EXPECT_NEAR(gm->adAfterTime_Timer - start, c.expected, 0.05f);
    }
    world->time().timeScale = 1;
}

// --- buttons

TEST_F(GamePlayManagerTest, PauseAndResumeFreezeAndReleaseTheGame) {
    auto& fake = AddAds();
    BuildLevel();
    gm->Pause_Btn_Function();
    EXPECT_EQ(world->time().timeScale, 0.0f);
    EXPECT_TRUE(gm->levelPausePanel->activeSelf());
    gm->Resume_Btn_Function();
    EXPECT_EQ(world->time().timeScale, 1.0f);
    EXPECT_FALSE(gm->levelPausePanel->activeSelf());
    EXPECT_EQ(fake.hideNativeCalls, 2);  // the first run, then resume
}

TEST_F(GamePlayManagerTest, PauseTakesTheBeesAwayAndResumeBringsThemBack) {
    BuildLevel();
    // The controller reaches the bees through currentAI and its beeHive, so both links are set
    // before the pause.
    auto& ai = Client({.slots = AllRuleSlots()});
    auto& swarm = world->CreateObject("Swarm");
    ai.beeHive = engine::RefOf(swarm);
    gm->currentAI = engine::RefOf(ai);
    gm->Pause_Btn_Function();
    EXPECT_FALSE(swarm.activeSelf());
    gm->Resume_Btn_Function();
    EXPECT_TRUE(swarm.activeSelf());
}

TEST_F(GamePlayManagerTest, TheButtonsThatLeaveTheLevelGoThroughTheLoadingScene) {
    // What each button leaves behind for the next scene. On the last level, next clears the
    // ToGamePlay flag though the saved key is still 1, and SelectedLevel stays at 19. Home is the
    // one that sets the ad mark.
    struct Case {
        const char* name;
        std::function<void(GamePlayManager&)> press;
        int level;
        int toGameplayKey;
        bool toGamePlayFlag;
        int selectedAfter;  // SelectedLevel is level − 1 before
        int showAdAfterFirst;
    };
    for (Case c :
         {Case{"next", &GamePlayManager::Next_Btn_Function, 5, 1, true, 5, 0},
          Case{"next on the last level", &GamePlayManager::Next_Btn_Function, 20, 1, false, 19, 0},
          Case{"restart", &GamePlayManager::Restart_Btn_Function, 5, 1, true, 4, 0},
          Case{"home", &GamePlayManager::Home_Btn_Function, 5, 0, false, 4, 1}}) {
        SCOPED_TRACE(c.name);
        Restart();
        RegisterLoadingScene();
        GamePlayManager::instance.reset();
        store->SetInt(StaticVariables::SelectedLevel, c.level - 1);
        // 7 is a value no button writes, so a handler that forgets the key cannot pass by luck.
        // The flag below starts as the opposite of what is expected for the same reason.
        store->SetInt("ToGameplay", 7);
        BuildLevel();
        // The buttons can be pressed while the game is paused, so each has to release time itself
        // before the scene changes.
        world->time().timeScale = 0;
        StaticVariables::ToGamePlay = !c.toGamePlayFlag;
        c.press(*gm);
        EXPECT_EQ(world->time().timeScale, 1.0f);
        EXPECT_EQ(store->GetInt("ToGameplay"), c.toGameplayKey);
        EXPECT_EQ(StaticVariables::ToGamePlay, c.toGamePlayFlag);
        EXPECT_EQ(store->GetInt(StaticVariables::SelectedLevel), c.selectedAfter);
        EXPECT_EQ(store->GetInt(StaticVariables::ShowAdAfterFirst), c.showAdAfterFirst);
        EXPECT_FALSE(world->sceneLoadPending()) << "the scene changes one frame later";
        // The first frame requests the load and the second carries it out.
        world->Step(1.0 / 60);
        EXPECT_TRUE(world->sceneLoadPending());
        world->Step(1.0 / 60);
        EXPECT_EQ(world->activeSceneName(), StaticVariables::LoadingScene);
        // Clears the saved values, so that the ad mark from one row is not read as the result of
        // another.
        store->DeleteAll();
    }
}

// The win and the button both write SelectedLevel. Each sets it to the number of the level just
// played, 3, so doing it twice is harmless; adding one each time would give 4 and skip a level.
TEST_F(GamePlayManagerTest, NextAfterAWinMovesOnOneLevelNotTwo) {
    RegisterLoadingScene();
    store->SetInt(StaticVariables::SelectedLevel, 2);
    store->SetInt(StaticVariables::NormalLevelLockFrom, 2);
    BuildLevel();
    ASSERT_EQ(gm->currentLevel, 3);
    gm->CheckForLevelWin();
    Run(2.1);  // the win screen comes up, and the progress is saved, 2 s after the win
    EXPECT_EQ(store->GetInt(StaticVariables::SelectedLevel), 3);
    EXPECT_EQ(store->GetInt(StaticVariables::NormalLevelLockFrom), 3);
    gm->Next_Btn_Function();
    EXPECT_EQ(store->GetInt(StaticVariables::SelectedLevel), 3) << "the next level is level 4";
    EXPECT_EQ(store->GetInt("ToGameplay"), 1);
}

// Only a mark of 1 is cleared. 0 and 2 come back unchanged, so the call never sets the mark.
TEST_F(GamePlayManagerTest, ShowAdAfterFirstOnlyClearsTheMark) {
    struct Case {
        int before, after;
    };
    for (Case c : {Case{1, 0}, Case{0, 0}, Case{2, 2}}) {
        GamePlayManager::instance.reset();
        store->SetInt(StaticVariables::ShowAdAfterFirst, c.before);
        BuildLevel();
        gm->ShowAdAfterFirst();
        EXPECT_EQ(store->GetInt(StaticVariables::ShowAdAfterFirst), c.after) << c.before;
    }
}

// The count is taken after the level is built, so sounds from set-up do not matter. Two presses
// must add exactly two plays, the second of them made while the game is still paused.
TEST_F(GamePlayManagerTest, ButtonHandlersClickFirst) {
    auto& sound = AddSound();
    BuildLevel();
    const int before = sound.fxAudioSource->playCount();
    gm->Pause_Btn_Function();
    gm->Resume_Btn_Function();
    EXPECT_EQ(sound.fxAudioSource->playCount(), before + 2);
    EXPECT_EQ(sound.fxAudioSource->lastClipName(), "click");
}

// These methods are called by their names as strings, so renaming one compiles but breaks its
// caller. A result of 1 means that one receiver answered. Resume follows pause in the list, so
// time is running again for the later calls.
TEST_F(GamePlayManagerTest, TheBoundOperationsAnswerByName) {
    BuildLevel();
    std::string error;
    for (const char* op :
         {"Pause_Btn_Function", "Resume_Btn_Function", "ShowAdAfterFirst", "CheckForLevelWin"}) {
        EXPECT_EQ(engine::SendMessage(gm->gameObject(), op, {}, &error), 1) << op << ": " << error;
    }
    EXPECT_EQ(engine::SendMessage(gm->gameObject(), "UpdateCoinsText", {25}, &error), 1) << error;
    EXPECT_EQ(Data::SoftCurrency(), 25);
    EXPECT_TRUE(gm->gameWin);
}

// --- screens and helpers

TEST_F(GamePlayManagerTest, TheTouchControlsCarryTheGuardsMovement) {
    // The controller is found through playerInfo, so the movement component and PlayerInfo sit on
    // the same object and are linked while the level is built.
    engine::FirstPersonController* fpc = nullptr;
    BuildLevel([&](GamePlayManager& g) {
        auto& player = world->CreateObject("Player");
        fpc = &player.AddComponent<engine::FirstPersonController>();
        g.playerInfo = engine::RefOf(player.AddComponent<PlayerInfo>());
    });
    gm->EnableCanvas(gm->CF2Canvas, false);
    EXPECT_EQ(gm->CF2Canvas->alpha, 0.0f);
    EXPECT_FALSE(gm->CF2Canvas->interactable);
    EXPECT_FALSE(fpc->controllerOn);
    gm->EnableCanvas(gm->gameplayCanvas, false);
    EXPECT_FALSE(fpc->controllerOn);
    gm->EnableCanvas(gm->gameplayCanvas, true);
    EXPECT_FALSE(fpc->controllerOn) << "only the touch controls move the guard";
    gm->EnableCanvas(gm->CF2Canvas, true);
    EXPECT_TRUE(fpc->controllerOn);
    EXPECT_EQ(gm->CF2Canvas->alpha, 1.0f);
    gm->EnableCanvas(nullptr, false);  // a missing group is left alone
}

// The cases run one after another in the same level. Each object is checked 0.1 s before and 0.1 s
// after its time is up, so a helper's timer has ended before the next case starts.
TEST_F(GamePlayManagerTest, TimedHelpersShowThenHide) {
    struct Case {
        const char* name;
        std::function<void(GamePlayManager&)> start;
        std::function<engine::GameObject&(GamePlayManager&)> object;
        bool shownAtOnce;
        double hiddenAfter;  // < 0: never shown
    };
    auto& flag = world->CreateObject("Flag");
    flag.SetActive(false);
    const std::vector<Case> cases = {
        {"rules pointer on", [](GamePlayManager& g) { g.RulesPointerEnable(true, 10); },
         [](GamePlayManager& g) -> engine::GameObject& { return *g.rulesPointer; }, true, 10},
        {"rules pointer off", [](GamePlayManager& g) { g.RulesPointerEnable(false, 0); },
         [](GamePlayManager& g) -> engine::GameObject& { return *g.rulesPointer; }, false, -1},
        {"not enough coins", [](GamePlayManager& g) { g.Show_Not_Enough_Coins(1); },
         [](GamePlayManager& g) -> engine::GameObject& { return *g.notEnoughCoinsPanel; }, true, 1},
        {"any object", [&](GamePlayManager& g) { g.EnableObjectForSometime(2, &flag); },
         [&](GamePlayManager&) -> engine::GameObject& { return flag; }, true, 2},
    };
    BuildLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the "off" case something to switch off; a pointer that was already hidden would
        // pass whatever the call did.
        gm->rulesPointer->SetActive(true);
        c.start(*gm);
        engine::GameObject& g = c.object(*gm);
        EXPECT_EQ(g.activeSelf(), c.shownAtOnce);
        if (c.hiddenAfter < 0) continue;
        Run(c.hiddenAfter - 0.1);
        EXPECT_TRUE(g.activeSelf());
        Run(0.2);
        EXPECT_FALSE(g.activeSelf());
    }
}

// Only the slot with the given index changes, on the plain and the skinned renderer alike: index 1
// turns a, b into a, red. An object with no renderer, or no object at all, must be accepted.
TEST_F(GamePlayManagerTest, ChangeMaterialRecoloursEveryRendererOnTheObject) {
    BuildLevel();
    auto& both = world->CreateObject("Both");
    auto& mesh = both.AddComponent<engine::MeshRenderer>();
    auto& skinned = both.AddComponent<engine::SkinnedMesh>();
    mesh.materials = {"a", "b"};
    skinned.materials = {"c", "d"};
    GamePlayManager::ChangeMaterial(&both, "red", 1);
    EXPECT_EQ(mesh.materials, (std::vector<std::string>{"a", "red"}));
    EXPECT_EQ(skinned.materials, (std::vector<std::string>{"c", "red"}));
    auto& plain = world->CreateObject("Plain");
    GamePlayManager::ChangeMaterial(&plain, "red", 0);  // nothing to recolour
    GamePlayManager::ChangeMaterial(nullptr, "red", 0);
}

// Both ends of the range count, so 1 to 7 holds 7 numbers and 4 to 4 holds one. A size below 0 or
// a range with min above max gives an empty list. Each case is drawn 20 times, because a single
// random list could be free of repeats by chance.
TEST_F(GamePlayManagerTest, NonRepeatingListsHoldDifferentNumbersOfTheRange) {
    struct Case {
        int size, min, max;
        size_t expectedCount;
    };
    BuildLevel();
    // Asked for more than the range holds, the whole range comes back once.
    for (Case c : {Case{3, 1, 7, 3}, Case{7, 1, 7, 7}, Case{9, 1, 7, 7}, Case{0, 1, 7, 0},
                   Case{1, 4, 4, 1}, Case{2, 5, 4, 0}, Case{-1, 1, 7, 0}}) {
        SCOPED_TRACE(testing::Message() << c.size << " of " << c.min << "…" << c.max);
        for (int round = 0; round < 20; ++round) {
            const auto list = gm->GenerateNonRepeatingRandomList(c.size, c.min, c.max);
            ASSERT_EQ(list.size(), c.expectedCount);
            const std::set<int> distinct(list.begin(), list.end());
            EXPECT_EQ(distinct.size(), list.size());
            for (int v : list) {
                EXPECT_GE(v, c.min);
                EXPECT_LE(v, c.max);
            }
        }
    }
}

// 700 draws over 7 values average 100 each. The limits of 50 and 150 lie more than five standard
// deviations (about 9) away, so a fair draw practically never fails, while a value that is left
// out or strongly favoured does.
TEST_F(GamePlayManagerTest, EveryNumberCanComeFirst) {
    BuildLevel();
    std::map<int, int> firsts;
    for (int i = 0; i < 700; ++i) ++firsts[gm->GenerateNonRepeatingRandomList(1, 1, 7).front()];
    ASSERT_EQ(firsts.size(), 7u);
    for (auto [value, count] : firsts) {
        EXPECT_GT(count, 50) << value;
        EXPECT_LT(count, 150) << value;
    }
}

}  // namespace
