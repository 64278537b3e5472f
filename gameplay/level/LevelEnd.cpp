/*
 * Runs the two endings of a level on state kept in the controller. Win and Fail share the flags
 * gameWin and gameFail, and whichever passes its check first locks the other out. Win fixes the
 * reward targets, waits, shows the screen, saves progress and then raises coinsCountStart. That
 * flag lets StepWinScreen tick AdvanceCounters until all three counters have reached their
 * targets, and EndCoinsCounter lowers it again before it brings up the buttons.
 */
#include "gameplay/level/LevelEnd.h"

#include <string>

#include "ads/MyAdsFunctions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "gameplay/Data.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

namespace {

// The win-screen counters line their numbers up behind a colon.
std::string CounterText(int value) { return ":" + std::string(14, ' ') + std::to_string(value); }

}  // namespace

void LevelEnd::CheckForWin() {
    gm_.EnableCanvas(gm_.CF2Canvas, false);
    gm_.EnableCanvas(gm_.gameplayCanvas, true);
    gm_.Level_Win_Function(2);
}

void LevelEnd::CheckForFail() {
    gm_.EnableCanvas(gm_.CF2Canvas, false);
    gm_.EnableCanvas(gm_.gameplayCanvas, true);
    for (auto* b : {&gm_.sellBtn, &gm_.useBtn, &gm_.grabBtn, &gm_.wearBtn, &gm_.throwBtn})
        gm_.SetButtonShown(*b, false);
    gm_.Level_Fail_Function(0);
}

engine::Sequence LevelEnd::Win(float sec) {
    GamePlayManager& gm = gm_;
    // The check and the flags come before the first wait, so a second win or a fail that arrives
    // during the delay returns here and changes nothing.
    if (gm.gameWin || gm.gameFail) co_return;
    gm.dailyWadgesCoinsCount = gm.goodJudjmentCoinsCount = gm.penaltiesCoinsCount = 0;
    gm.gameWin = true;
    gm.gameFail = false;
    // The targets are worked out before the wait, while a level without a levelInfo simply earns 0
    // for both. The daily wages target is not set here; AdvanceCounters reads whatever the
    // controller holds.
    gm.goodJudjmentReward =
        gm.levelInfo ? gm.levelInfo->goodJudjment * GamePlayManager::kCoinsPerGoodJudjment : 0;
    gm.penaltiesReward =
        gm.levelInfo ? gm.levelInfo->penalties * GamePlayManager::kCoinsPerPenalty : 0;
    // Keeps StepWinScreen idle until the end of this sequence, so no counter moves while the panel
    // is still hidden.
    gm.coinsCountStart = false;
    SetActive(gm.gameplayPanel, false);
    if (SoundController* s = SoundController::instance.get()) {
        s->PlayMusic(false);
        s->PlayGameplayMusic(false);
        s->PlaySound(s->fxAudioSource, s->confettiAudioClip, false, true);
    }
    SetActive(gm.completeButtonsPanel, false);

    co_await engine::Wait(sec);

    gm.world().Trace("level_win", {{"currentLevel", gm.currentLevel}});
    SetActive(gm.levelWinPanel, true);
    SetText(gm.dailyWadges_Reward_Text, CounterText(0));
    SetText(gm.goodJudjment_Reward_Text, CounterText(0));
    SetText(gm.penalties_Reward_Text, CounterText(0));
    if (gm.levelInfo) gm.levelInfo->gameObject().SetActive(false);
    if (gm.playerInfo) gm.playerInfo->gameObject().SetActive(false);

    ads::SendLevelEvent("Level_Num_" + std::to_string(gm.currentLevel) + "_Win_MyEvent");

    if (gm.modeType == GamePlayManager::ModeType::NormalMode) {
        auto& prefs = engine::Prefs();
        const int lockFrom = prefs.GetInt(StaticVariables::NormalLevelLockFrom, 0);
        const int total = StaticVariables::TotalNormalLevels;
        // The saturating add keeps a stored value at the integer limit from overflowing.
        const int next = engine::SaturatingAdd(lockFrom, 1);
        // The lock moves only when the level just won is the one right after it. With lockFrom 4
        // and 20 levels, winning level 5 saves 5, while replaying level 3 saves 4 again. Winning
        // the last level leaves the lock as it was.
        const int saved = (gm.currentLevel == next && gm.currentLevel < total) ? next : lockFrom;
        prefs.SetInt(StaticVariables::NormalLevelLockFrom, saved);
        engine::LogInfo("NormalLevelLockFrom = " + std::to_string(saved));
        // The selection moves on after a replayed level too, but not after the last one, which has
        // no successor.
        if (gm.currentLevel < total) {
            engine::Prefs().AddToCounter(StaticVariables::SelectedLevel, 1);
            gm.levelAdvanced = true;
        }
    }

    co_await engine::Wait(0.5f);

    // From here on StepWinScreen does the work; everything the counters need has been set above.
    gm.coinsCountStart = true;
    if (SoundController* s = SoundController::instance.get())
        s->PlaySound(s->coinsCountAudioSource, s->coinsCountAudioClip, true, true);
}

void LevelEnd::StepWinScreen() {
    if (!gm_.coinsCountStart) return;
    // The time is compared before this step's delta is added, and the reset drops any excess. With
    // an interval of 0.05 s and a delta of 0.02 s the counters move on every third call.
    if (gm_.time > gm_.completeCoinsCountInterval) {
        AdvanceCounters();
        gm_.time = 0;
    }
    gm_.time += gm_.world().time().deltaTime;
}

void LevelEnd::AdvanceCounters() {
    GamePlayManager& gm = gm_;
    // Moves one counter and redraws its text. With a target of 50 and a step of 20 it shows 20,
    // 40, 60 and then 50. A target of zero or less is taken over on the first step.
    const auto step = [](int& shown, int target, int by, const engine::Ref<engine::Text>& text) {
        // One step may carry a counter past its target; the next puts it back on it.
        if (shown < target)
            shown += by;
        else
            shown = target;
        SetText(text, CounterText(shown));
    };
    step(gm.dailyWadgesCoinsCount, gm.dailyWadgesReward, GamePlayManager::kDailyWadgesStep,
         gm.dailyWadges_Reward_Text);
    step(gm.goodJudjmentCoinsCount, gm.goodJudjmentReward, GamePlayManager::kGoodJudjmentStep,
         gm.goodJudjment_Reward_Text);
    step(gm.penaltiesCoinsCount, gm.penaltiesReward, GamePlayManager::kPenaltiesStep,
         gm.penalties_Reward_Text);
    // The count ends only when the slowest counter has arrived; the others hold their targets
    // meanwhile. The test is "at least" because a counter may be past its target at this moment.
    if (gm.dailyWadgesCoinsCount >= gm.dailyWadgesReward &&
        gm.goodJudjmentCoinsCount >= gm.goodJudjmentReward &&
        gm.penaltiesCoinsCount >= gm.penaltiesReward) {
        // The counting stops here, so a counter that has just run past its target would stay
        // wrong on the final screen: every counter settles on its exact amount.
        gm.dailyWadgesCoinsCount = gm.dailyWadgesReward;
        gm.goodJudjmentCoinsCount = gm.goodJudjmentReward;
        gm.penaltiesCoinsCount = gm.penaltiesReward;
        SetText(gm.dailyWadges_Reward_Text, CounterText(gm.dailyWadgesCoinsCount));
        SetText(gm.goodJudjment_Reward_Text, CounterText(gm.goodJudjmentCoinsCount));
        SetText(gm.penalties_Reward_Text, CounterText(gm.penaltiesCoinsCount));
        gm.End_Coins_Counter(1.5f);
    }
}

engine::Sequence LevelEnd::EndCoinsCounter(float sec) {
    // Lowered before the wait: the counters are all on their targets, so another step would find
    // the count finished and end it again.
    gm_.coinsCountStart = false;
    if (SoundController* s = SoundController::instance.get()) {
        // The win clip plays on the same source as the counting sound, so the counting sound is
        // stopped first.
        if (s->coinsCountAudioSource) s->coinsCountAudioSource->Stop();
        if (!s->levelWinAudioClips.empty()) {
            // Range leaves out its upper bound, so the index stays within 0 to n - 1. The check
            // for an empty list above keeps the range from being empty.
            const int n = static_cast<int>(s->levelWinAudioClips.size());
            const auto& clip =
                s->levelWinAudioClips[static_cast<size_t>(gm_.world().random().Range(0, n))];
            s->PlaySound(s->coinsCountAudioSource, clip, false, true);
        }
    }
    co_await engine::Wait(sec);
    SetActive(gm_.completeButtonsPanel, true);
}

engine::Sequence LevelEnd::Fail(float sec) {
    GamePlayManager& gm = gm_;
    // The same check as in Win, and again ahead of the wait: a level that is already won cannot
    // fail, and a second fail does not repeat the sound, the trace or the event.
    if (gm.gameWin || gm.gameFail) co_return;
    gm.gameWin = false;
    gm.gameFail = true;
    SetActive(gm.gameplayPanel, false);

    co_await engine::Wait(sec);

    if (SoundController* s = SoundController::instance.get(); s && !s->levelFailAudioClips.empty())
        s->PlaySound(s->fxAudioSource, s->levelFailAudioClips.front(), false, true);
    gm.world().Trace("level_fail", {{"currentLevel", gm.currentLevel}});
    // The shift is over: the offer of a second life goes, and its countdown reads no more.
    SetActive(gm.revivePanel, false);
    SetActive(gm.levelFailPanel, true);
    ads::SendLevelEvent("Level_Num_" + std::to_string(gm.currentLevel) + "_Fail_MyEvent");
}

}  // namespace gameplay
