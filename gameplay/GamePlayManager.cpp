/*
 * Runs a gameplay scene: it sets up the level when enabled, steps the win screen or the ad-break
 * timer in the fixed update, and answers the on-screen buttons. Coins, level endings and rewarded
 * help are handed to three helper members, and the sequences they return are started here. One
 * live copy is kept in `instance`, and the engine callbacks that drive the level return early on
 * any other copy. Every scene change goes through LoadLoadingScene, which records where to go next
 * before it loads the loading scene. Pausing stops the time scale, so the buttons that leave the
 * pause put it back first.
 */
#include "gameplay/GamePlayManager.h"

#include <algorithm>
#include <numeric>

#include "ads/MyAdsFunctions.h"
#include "ads/ShowAdInGameplay.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldValues.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Data.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

namespace {

// Looked up afresh on each call and null when there is no such controller, so callers test the
// result before using it. Ads below works the same way.
SoundController* Sound() { return SoundController::instance.get(); }
ads::MyAdsFunctions* Ads() { return ads::MyAdsFunctions::instance.get(); }

}  // namespace

// --- engine callbacks

void GamePlayManager::Awake() {
    // IsLive compares against this claim, so OnEnable, Start and FixedUpdate do nothing on a copy
    // that has not made it.
    if (!instance) {
        instance = engine::RefOf(*this);
    } else if (instance.get() != this) {
        // One controller per gameplay scene: a second copy takes itself out.
        world().Destroy(gameObject());
        // Leaving here keeps the spare copy from adding a countdown listener or touching the
        // tutorial flag.
        return;
    }
    // The "SHOW AD IN 5" countdown over, the time to the next break starts again.
    adCountdownListener_ = ads::ShowAdInGameplay::countdownOver.Add([this] { RestartAdTimer(); });
    // A missing key reads as 0, so a new player starts in the tutorial. A value other than 0 or 1
    // leaves InTutorial as it was.
    const int tutorialComplete = engine::Prefs().GetInt(StaticVariables::TutorialComplete, 0);
    if (tutorialComplete == 0)
        StaticVariables::InTutorial = true;
    else if (tutorialComplete == 1)
        StaticVariables::InTutorial = false;
}

// The listener captures `this`, so it has to be removed before the object goes; otherwise the next
// countdown would call into a destroyed manager.
void GamePlayManager::OnDestroy() {
    ads::ShowAdInGameplay::countdownOver.Remove(adCountdownListener_);
}

void GamePlayManager::RestartAdTimer() {
    // Both values are needed: AdvanceAdTimer leaves the timer at its maximum and the running flag
    // off, and with the flag off FixedUpdate never advances it.
    adAfterTime_Timer = 0;
    isAdAfterTime_Timer_Running = true;
}

// A copy that is on its way out must not set up a second level before it goes.
bool GamePlayManager::IsLive() const { return instance.get() == this; }

// The level is set up here rather than in Start, so enabling the component again resets the result
// flags, the clock and the level number and sets the level up once more.
void GamePlayManager::OnEnable() {
    if (!IsLive()) return;
    UpdateCoinsText(0);
    InitializeValues();
    // Next_Btn_Function compares the current level with this number, so level 20 is the last one
    // that can be reached by moving on.
    StaticVariables::TotalNormalLevels = 20;
    const int mode = engine::Prefs().GetInt(StaticVariables::ModeNum, 0);
    // Saved modes 0 and 1 both mean NormalMode. Any other saved value leaves modeType as it
    // already was.
    if (mode == 0 || mode == 1) modeType = ModeType::NormalMode;
    if (SoundController* s = Sound()) s->CheckSounds();
}

void GamePlayManager::Start() {
    if (!IsLive()) return;
    // The gameplay scene always carries a sound controller; loaded on its own for a test it
    // may not, and then the level simply plays silent.
    if (SoundController* s = Sound()) s->PlayMusic(true);
    // Without an ads object the level runs with no banners and the ad timer flag there is not set.
    if (ads::MyAdsFunctions* a = Ads()) {
        a->ShowBannerAd();
        a->ShowBannerAdmobAd_2nd();
        a->HideNativeBannerAd();
        a->adTimerStart = true;
    }
}

void GamePlayManager::FixedUpdate() {
    if (!IsLive()) return;
    // The win is tested first, so the ad-break timer stands still for as long as the win screen is
    // being stepped. After a fail neither branch does any work.
    if (gameWin) {
        levelEnd_.StepWinScreen();
        return;
    }
    if (!gameFail && isAdAfterTime_Timer_Running) AdvanceAdTimer();
}

// The comparison includes the maximum itself, so the panel appears one step after the timer has
// passed it. With a maximum of 1 and steps of 0.25, five steps bring the timer to 1.25; the sixth
// sets it back to 1, stops it and shows the panel.
void GamePlayManager::AdvanceAdTimer() {
    if (adAfterTime_Timer <= adAfterTime_Timer_MAX) {
        adAfterTime_Timer += world().time().deltaTime;
        return;
    }
    // The countdown panel re-arms the timer when it has run its course.
    adAfterTime_Timer = adAfterTime_Timer_MAX;
    // Cleared so that the panel is switched on once per break and not again on every fixed step.
    isAdAfterTime_Timer_Running = false;
    SetActive(adAfterTime_Image, true);
}

// --- coins, sounds, screens

void GamePlayManager::UpdateCoinsText(int coinsToAdd) { coinsAndBanner_.UpdateCoins(coinsToAdd); }

// The count comes from the store, where it may be anything: the level number stops at the
// largest int rather than wrapping round.
int GamePlayManager::ShownLevel() const { return engine::SaturatingAdd(peopleChecked, 1); }

void GamePlayManager::PlayClickSound(int SoundNum) {
    if (SoundController* s = Sound()) s->PlayBtnSound(SoundNum);
}

// Fades the group fully in or out and allows or blocks its input in the same call. A null group
// returns first, so an unset CF2Canvas can never match it and switch the player's movement by
// accident.
void GamePlayManager::EnableCanvas(engine::CanvasGroup* group, bool enable) {
    if (!group) return;
    group->alpha = enable ? 1.0f : 0.0f;
    group->interactable = enable;
    // The touch controls and the guard's movement go on and off together.
    if (group == CF2Canvas.get()) SetPlayerMovement(enable);
}

// Searches the player's hierarchy for the controller on each call and keeps no pointer to it. With
// no player or no controller the call has no effect.
void GamePlayManager::SetPlayerMovement(bool on) {
    if (!playerInfo) return;
    engine::GameObject& player = playerInfo->gameObject();
    if (auto* fpc = player.GetComponentInChildren<engine::FirstPersonController>(true))
        fpc->controllerOn = on;
}

// Switches the button's whole game object, so anything placed under the button appears and
// disappears with it.
void GamePlayManager::SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// --- the level

void GamePlayManager::InitializeValues() {
    // The results and the clock are cleared before SetUpLevel at the end, so the level's own setup
    // finds a fresh state and the right level number.
    gameWin = false;
    gameFail = false;
    time = 0;
    completeCoinsCountInterval = 0.025f;
    // The store counts levels from zero while currentLevel counts from one: a saved 4 gives level
    // 5. With Testing on, LevelNumForTesting takes the place of the 1, so a saved 4 and a test
    // number of 3 give level 7. The sum stops at the largest int instead of wrapping.
    currentLevel = engine::SaturatingAdd(engine::Prefs().GetInt(StaticVariables::SelectedLevel, 0),
                                         Testing ? LevelNumForTesting : 1);
    SetUpLevel();
}

void GamePlayManager::SetUpLevel() {
    if (!levelInfo) {
        engine::LogWarning("GamePlayManager: no level rules in the scene, the level is not set up");
        return;
    }
    // Switched on before SetupLevel, so the setup works on an active object.
    levelInfo->gameObject().SetActive(true);
    levelInfo->SetupLevel();
}

// coinsAndBanner_ only builds the sequence; StartSequence runs it on this component and returns
// the handle. The win, coin counter, fail and revive wrappers are split in the same way.
engine::SequenceHandle GamePlayManager::GiveDecission(bool good, int amount) {
    return StartSequence(coinsAndBanner_.Decision(good, amount));
}

void GamePlayManager::CheckForLevelWin() { levelEnd_.CheckForWin(); }

engine::SequenceHandle GamePlayManager::Level_Win_Function(float sec) {
    return StartSequence(levelEnd_.Win(sec));
}

engine::SequenceHandle GamePlayManager::End_Coins_Counter(float sec) {
    return StartSequence(levelEnd_.EndCoinsCounter(sec));
}

void GamePlayManager::CheckForLevelFail() { levelEnd_.CheckForFail(); }

engine::SequenceHandle GamePlayManager::Level_Fail_Function(float sec) {
    return StartSequence(levelEnd_.Fail(sec));
}

// --- buttons

void GamePlayManager::Pause_Btn_Function() {
    PlayClickSound(0);
    SetActive(levelPausePanel, true);
    // There may be no client at the desk, so currentAI is tested. Resume undoes this step, the
    // music and the panel one by one, so a new step added to the pause needs its counterpart
    // there.
    if (currentAI) currentAI->EnableBeeHive(false);
    if (SoundController* s = Sound()) s->PlayGameplayMusic(false);
    // Resume, Next, Restart and Home each set this back to 1, so time runs again whichever button
    // ends the pause. A new way out of the pause has to do the same.
    world().time().timeScale = 0;
}

void GamePlayManager::Resume_Btn_Function() {
    PlayClickSound(0);
    world().time().timeScale = 1;
    SetActive(levelPausePanel, false);
    if (currentAI) currentAI->EnableBeeHive(true);
    if (SoundController* s = Sound()) s->PlayGameplayMusic(true);
    if (ads::MyAdsFunctions* a = Ads()) a->HideNativeBannerAd();
}

// Moves on to the next level while there is one. On level 5 of 20 in NormalMode the saved level
// goes up by one and the loading scene is told to return to gameplay. On level 20 the saved level
// stays put and toGameplay remains false.
void GamePlayManager::Next_Btn_Function() {
    PlayClickSound(0);
    world().time().timeScale = 1;
    if (ads::MyAdsFunctions* a = Ads()) a->HideNativeBannerAd();
    bool toGameplay = false;
    if (modeType == ModeType::NormalMode && currentLevel < StaticVariables::TotalNormalLevels) {
        // With levelAdvanced set the saved level is left alone, so the step is not added a second
        // time from here.
        if (!levelAdvanced) engine::Prefs().AddToCounter(StaticVariables::SelectedLevel, 1);
        toGameplay = true;
    }
    Data::SetToGameplay(1);
    LoadLoadingScene(0, toGameplay);
}

// Leaves the saved level untouched, so the reloaded scene works out its level number from whatever
// SelectedLevel holds at that moment.
void GamePlayManager::Restart_Btn_Function() {
    PlayClickSound(0);
    world().time().timeScale = 1;
    if (ads::MyAdsFunctions* a = Ads()) a->HideNativeBannerAd();
    Data::SetToGameplay(1);
    LoadLoadingScene(0, true);
}

void GamePlayManager::Home_Btn_Function() {
    PlayClickSound(0);
    world().time().timeScale = 1;
    if (ads::MyAdsFunctions* a = Ads()) a->HideNativeBannerAd();
    Data::SetToGameplay(0);
    // Leaves a mark in the store that outlives this scene; ShowAdAfterFirst is what clears it.
    engine::Prefs().SetInt(StaticVariables::ShowAdAfterFirst, 1);
    LoadLoadingScene(0, false);
}

// Shows no ad itself: it only takes back the mark that Home_Btn_Function left, turning a stored 1
// into 0. Any other value is not written to.
void GamePlayManager::ShowAdAfterFirst() {
    auto& prefs = engine::Prefs();
    if (prefs.GetInt(StaticVariables::ShowAdAfterFirst, 0) == 1)
        prefs.SetInt(StaticVariables::ShowAdAfterFirst, 0);
}

engine::SequenceHandle GamePlayManager::LoadLoadingScene(float waitSec, bool toGameplay) {
    return StartSequence(LoadLoadingSceneSequence(waitSec, toGameplay));
}

// A sequence rather than a plain call, so a caller can ask for a delay before the scene changes.
// The buttons in this class pass 0.
engine::Sequence GamePlayManager::LoadLoadingSceneSequence(float waitSec, bool toGameplay) {
    // Written before the wait, so the destination is already in place when the loading scene comes
    // up. This one is held in memory, apart from the value the buttons save through
    // Data::SetToGameplay.
    StaticVariables::ToGamePlay = toGameplay;
    co_await engine::Wait(waitSec);
    // When the load fails the player stays in the current scene and the log line is the only sign;
    // nothing tries again.
    if (!world().LoadScene(StaticVariables::LoadingScene))
        engine::LogError("GamePlayManager: there is no scene '" + StaticVariables::LoadingScene +
                         "' to load");
}

// --- small helpers

engine::SequenceHandle GamePlayManager::RulesPointerEnable(bool enable, float sec) {
    return StartSequence(RulesPointerSequence(enable, sec));
}

// Hiding takes effect at once and ends the sequence, so `sec` matters only when showing: the
// pointer then stays up for that long and is hidden again.
engine::Sequence GamePlayManager::RulesPointerSequence(bool enable, float sec) {
    SetActive(rulesPointer, enable);
    if (!enable) co_return;
    co_await engine::Wait(sec);
    SetActive(rulesPointer, false);
}

engine::SequenceHandle GamePlayManager::Show_Not_Enough_Coins(float sec) {
    return StartSequence(ShowForSometime(notEnoughCoinsPanel, sec));
}

engine::SequenceHandle GamePlayManager::EnableObjectForSometime(float sec,
                                                                engine::GameObject* obj) {
    // With no object nothing is started and the caller gets an empty handle.
    if (!obj) return {};
    return StartSequence(ShowForSometime(engine::RefOf(*obj), sec));
}

// `obj` has to be taken by value. The sequence goes on after its caller has returned, and
// EnableObjectForSometime passes a temporary, so a reference would point at nothing by the time
// the wait is over.
engine::Sequence GamePlayManager::ShowForSometime(engine::Ref<engine::GameObject> obj, float sec) {
    SetActive(obj, true);
    co_await engine::Wait(sec);
    SetActive(obj, false);
}

// The two kinds of mesh are looked up independently: an object that carries both has slot `matNum`
// changed on both, and one with neither is left as it is.
void GamePlayManager::ChangeMaterial(engine::GameObject* renderer, const std::string& material,
                                     int matNum) {
    if (!renderer) return;
    if (auto* mesh = renderer->GetComponent<engine::MeshRenderer>())
        mesh->SetMaterial(matNum, material);
    if (auto* skinned = renderer->GetComponent<engine::SkinnedMesh>())
        skinned->SetMaterial(matNum, material);
}

// Lists every number from min to max, both included, shuffles the list and keeps the first `size`.
// For size 2 in 3 to 6 the list is 3 4 5 6; if the first draw is index 2 it becomes 5 4 3 6, and
// if the second is index 3 it becomes 5 6 3 4. If the last two draws leave their places alone, the
// result is 5 6.
std::vector<int> GamePlayManager::GenerateNonRepeatingRandomList(int size, int min, int max) {
    std::vector<int> values;
    // With max below min the list stays empty, and any positive size then ends in the warning and
    // an empty result.
    if (max >= min) {
        values.resize(static_cast<size_t>(max - min) + 1);
        std::iota(values.begin(), values.end(), min);
    }
    auto& random = world().random();
    const int count = static_cast<int>(values.size());
    // Each place swaps with itself or a later one, so places already settled are not disturbed and
    // no number is lost or doubled. `count` itself is never drawn, which keeps the index inside
    // the list.
    for (int i = 0; i < count; ++i)
        std::swap(values[static_cast<size_t>(i)],
                  values[static_cast<size_t>(random.Range(i, count))]);
    // More numbers than the range holds cannot all be different: the caller gets the whole
    // range instead of reading past its end.
    if (size > count) {
        engine::LogWarning("GenerateNonRepeatingRandomList: asked for " + std::to_string(size) +
                           " numbers of " + std::to_string(count));
        size = count;
    }
    // A negative size would turn into a huge unsigned number here, so it is raised to 0 and gives
    // an empty list.
    values.resize(static_cast<size_t>(std::max(0, size)));
    return values;
}

// --- rewarded help, VIP offer and revive offer

void GamePlayManager::GetFreeCoins(int quantity) { rewardedHelps_.GetFreeCoins(quantity); }
void GamePlayManager::Get_Hint_Reward() { rewardedHelps_.GetHint(); }
void GamePlayManager::Get_Time_2x_Reward() { rewardedHelps_.GetTime2x(); }
void GamePlayManager::Get_Pickable_Object_Reward() { rewardedHelps_.GetPickableObject(); }
// Gun and bee share one request, and the helper is not told which button was pressed. Their two
// rewards further down are joined in the same way.
void GamePlayManager::Get_Gun_Reward() { rewardedHelps_.GetHeldProp(); }
void GamePlayManager::Get_Bee_Reward() { rewardedHelps_.GetHeldProp(); }
void GamePlayManager::VIPClient_Reward() { rewardedHelps_.GetVipClient(); }
void GamePlayManager::Revive_Reward() { rewardedHelps_.GetRevive(); }
// The double-win-coins button is only a click: the win screen books no coins to double.
void GamePlayManager::Get_WinCoins_2x_Reward() { PlayClickSound(0); }

void GamePlayManager::GiveFreeCoinReward() {
    // The amount is the fixed one from StaticVariables, whereas GetFreeCoins passes on the
    // quantity its caller chose.
    rewardedHelps_.GiveFreeCoins(StaticVariables::CoinsForReward);
}
// The hint, the double time and the general rewarded ad all give this same reward, so a change to
// GiveLevelUp shows in all three.
void GamePlayManager::GiveHintReward() { rewardedHelps_.GiveLevelUp(); }
// A level has no timer, so there is no time to double.
void GamePlayManager::GiveTime_2x_Reward() { rewardedHelps_.GiveLevelUp(); }
void GamePlayManager::GivePickableObjReward() { rewardedHelps_.GivePickableObject(); }
void GamePlayManager::GiveGunReward() { rewardedHelps_.GiveHeldProp(); }
void GamePlayManager::GiveBeeReward() { rewardedHelps_.GiveHeldProp(); }
void GamePlayManager::VipClientReward() { rewardedHelps_.GiveVipClient(); }
void GamePlayManager::GiveReviveReward() { rewardedHelps_.GiveRevive(); }
void GamePlayManager::GiveSkipLevelReward() { rewardedHelps_.GiveSkipLevel(); }
// With `give` false nothing at all happens, not even a click sound.
void GamePlayManager::GiveRewardAfterRewardedAd(bool give) {
    if (give) rewardedHelps_.GiveLevelUp();
}

void GamePlayManager::Accept_VIP_Client(bool accept) { rewardedHelps_.AcceptVipClient(accept); }
void GamePlayManager::Revive_Player(bool yes) { rewardedHelps_.RevivePlayer(yes); }

engine::SequenceHandle GamePlayManager::Start_Revive_Countdown() {
    return StartSequence(rewardedHelps_.ReviveCountdown());
}

// --- engine

void GamePlayManager::RegisterBindings(engine::BindingBuilder<GamePlayManager>& b) {
    // These strings are what the methods are known by outside C++, so renaming a method must leave
    // its string as it is. Helpers that take raw pointers or references, such as EnableCanvas and
    // ChangeMaterial, are not listed and can be called from C++ only.
    b.Op("Pause_Btn_Function", &GamePlayManager::Pause_Btn_Function)
        .Op("Resume_Btn_Function", &GamePlayManager::Resume_Btn_Function)
        .Op("Next_Btn_Function", &GamePlayManager::Next_Btn_Function)
        .Op("Restart_Btn_Function", &GamePlayManager::Restart_Btn_Function)
        .Op("Home_Btn_Function", &GamePlayManager::Home_Btn_Function)
        .Op("CheckForLevelWin", &GamePlayManager::CheckForLevelWin)
        .Op("CheckForLevelFail", &GamePlayManager::CheckForLevelFail)
        .Op("ShowAdAfterFirst", &GamePlayManager::ShowAdAfterFirst)
        .Op("UpdateCoinsText", &GamePlayManager::UpdateCoinsText)
        .Op("PlayClickSound", &GamePlayManager::PlayClickSound)
        .Op("InitializeValues", &GamePlayManager::InitializeValues)
        .Op("SetUpLevel", &GamePlayManager::SetUpLevel)
        .Op("GiveDecission", &GamePlayManager::GiveDecission)
        .Op("Level_Win_Function", &GamePlayManager::Level_Win_Function)
        .Op("Level_Fail_Function", &GamePlayManager::Level_Fail_Function)
        .Op("End_Coins_Counter", &GamePlayManager::End_Coins_Counter)
        .Op("LoadLoadingScene", &GamePlayManager::LoadLoadingScene)
        .Op("RulesPointerEnable", &GamePlayManager::RulesPointerEnable)
        .Op("Show_Not_Enough_Coins", &GamePlayManager::Show_Not_Enough_Coins)
        .Op("GetFreeCoins", &GamePlayManager::GetFreeCoins)
        .Op("Get_Hint_Reward", &GamePlayManager::Get_Hint_Reward)
        .Op("Get_Time_2x_Reward", &GamePlayManager::Get_Time_2x_Reward)
        .Op("Get_Pickable_Object_Reward", &GamePlayManager::Get_Pickable_Object_Reward)
        .Op("Get_Gun_Reward", &GamePlayManager::Get_Gun_Reward)
        .Op("Get_Bee_Reward", &GamePlayManager::Get_Bee_Reward)
        .Op("VIPClient_Reward", &GamePlayManager::VIPClient_Reward)
        .Op("Revive_Reward", &GamePlayManager::Revive_Reward)
        .Op("Get_WinCoins_2x_Reward", &GamePlayManager::Get_WinCoins_2x_Reward)
        .Op("GiveFreeCoinReward", &GamePlayManager::GiveFreeCoinReward)
        .Op("GiveHintReward", &GamePlayManager::GiveHintReward)
        .Op("GiveTime_2x_Reward", &GamePlayManager::GiveTime_2x_Reward)
        .Op("GivePickableObjReward", &GamePlayManager::GivePickableObjReward)
        .Op("GiveGunReward", &GamePlayManager::GiveGunReward)
        .Op("GiveBeeReward", &GamePlayManager::GiveBeeReward)
        .Op("VipClientReward", &GamePlayManager::VipClientReward)
        .Op("GiveReviveReward", &GamePlayManager::GiveReviveReward)
        .Op("GiveSkipLevelReward", &GamePlayManager::GiveSkipLevelReward)
        .Op("GiveRewardAfterRewardedAd", &GamePlayManager::GiveRewardAfterRewardedAd)
        .Op("Accept_VIP_Client", &GamePlayManager::Accept_VIP_Client)
        .Op("Revive_Player", &GamePlayManager::Revive_Player)
        .Op("Start_Revive_Countdown", &GamePlayManager::Start_Revive_Countdown);
    // From here to `revived` come mostly values that change during play; none of them is marked
    // Required.
    b.Field("coins", &GamePlayManager::coins);
    b.Field("currentLevel", &GamePlayManager::currentLevel);
    b.Field("gameWin", &GamePlayManager::gameWin);
    b.Field("levelAdvanced", &GamePlayManager::levelAdvanced);
    b.Field("gameFail", &GamePlayManager::gameFail);
    b.Field("peopleChecked", &GamePlayManager::peopleChecked);
    b.Field("modeType", &GamePlayManager::modeType);
    b.Field("time", &GamePlayManager::time);
    b.Field("currentAI", &GamePlayManager::currentAI);
    b.Field("checkedAI", &GamePlayManager::checkedAI);
    b.Field("adAfterTime_Timer", &GamePlayManager::adAfterTime_Timer);
    b.Field("isAdAfterTime_Timer_Running", &GamePlayManager::isAdAfterTime_Timer_Running);
    b.Field("dailyWadgesCoinsCount", &GamePlayManager::dailyWadgesCoinsCount);
    b.Field("goodJudjmentCoinsCount", &GamePlayManager::goodJudjmentCoinsCount);
    b.Field("penaltiesCoinsCount", &GamePlayManager::penaltiesCoinsCount);
    b.Field("goodJudjmentReward", &GamePlayManager::goodJudjmentReward);
    b.Field("penaltiesReward", &GamePlayManager::penaltiesReward);
    b.Field("coinsCountStart", &GamePlayManager::coinsCountStart);
    b.Field("completeCoinsCountInterval", &GamePlayManager::completeCoinsCountInterval);
    b.Field("revived", &GamePlayManager::revived);
    // The scene references start here. Even though these are marked Required, SetUpLevel and
    // SetPlayerMovement still test levelInfo and playerInfo before using them.
    b.Field("levelInfo", &GamePlayManager::levelInfo).Required();
    b.Field("playerInfo", &GamePlayManager::playerInfo).Required();
    b.Field("buildingInfo", &GamePlayManager::buildingInfo).Required();
    b.Field("Testing", &GamePlayManager::Testing);
    b.Field("LevelNumForTesting", &GamePlayManager::LevelNumForTesting);
    b.Field("coinsTexts", &GamePlayManager::coinsTexts).Required();
    b.Field("CF2Canvas", &GamePlayManager::CF2Canvas).Required();
    b.Field("gameplayCanvas", &GamePlayManager::gameplayCanvas);
    b.Field("gameplayPanel", &GamePlayManager::gameplayPanel).Required();
    b.Field("levelWinPanel", &GamePlayManager::levelWinPanel).Required();
    b.Field("levelFailPanel", &GamePlayManager::levelFailPanel).Required();
    b.Field("levelPausePanel", &GamePlayManager::levelPausePanel).Required();
    b.Field("vipStatusPanel", &GamePlayManager::vipStatusPanel);
    b.Field("revivePanel", &GamePlayManager::revivePanel).Required();
    b.Field("reviveCountText", &GamePlayManager::reviveCountText).Required();
    b.Field("levelNoText", &GamePlayManager::levelNoText).Required();
    b.Field("hitImage", &GamePlayManager::hitImage);
    b.Field("instructionObject", &GamePlayManager::instructionObject);
    b.Field("notEnoughCoinsPanel", &GamePlayManager::notEnoughCoinsPanel);
    b.Field("decissionPanel", &GamePlayManager::decissionPanel).Required();
    b.Field("decissionMessage", &GamePlayManager::decissionMessage);
    b.Field("decissionCoinsText", &GamePlayManager::decissionCoinsText).Required();
    b.Field("useBtn", &GamePlayManager::useBtn).Required();
    b.Field("sellBtn", &GamePlayManager::sellBtn).Required();
    b.Field("grabBtn", &GamePlayManager::grabBtn).Required();
    b.Field("wearBtn", &GamePlayManager::wearBtn).Required();
    b.Field("throwBtn", &GamePlayManager::throwBtn).Required();
    b.Field("useBtnSprites", &GamePlayManager::useBtnSprites);
    b.Field("rulesPointer", &GamePlayManager::rulesPointer);
    b.Field("horizontalLayoutGroup_Rules", &GamePlayManager::horizontalLayoutGroup_Rules);
    b.Field("verticalLayoutGroup_TextRules", &GamePlayManager::verticalLayoutGroup_TextRules);
    b.Field("horizontalLayoutGroup_Rules_Spacing",
            &GamePlayManager::horizontalLayoutGroup_Rules_Spacing);
    b.Field("verticalLayoutGroup_TextRules_Spacing",
            &GamePlayManager::verticalLayoutGroup_TextRules_Spacing);
    b.Field("rulesObjects", &GamePlayManager::rulesObjects).Required();
    b.Field("rulesTextObjects", &GamePlayManager::rulesTextObjects).Required();
    b.Field("adAfterTime_Timer_MAX", &GamePlayManager::adAfterTime_Timer_MAX);
    b.Field("adAfterTime_Image", &GamePlayManager::adAfterTime_Image);
    b.Field("completeButtonsPanel", &GamePlayManager::completeButtonsPanel);
    b.Field("dailyWadges_Reward_Text", &GamePlayManager::dailyWadges_Reward_Text);
    b.Field("goodJudjment_Reward_Text", &GamePlayManager::goodJudjment_Reward_Text);
    b.Field("penalties_Reward_Text", &GamePlayManager::penalties_Reward_Text);
    b.Field("dailyWadgesReward", &GamePlayManager::dailyWadgesReward);
}

}  // namespace gameplay
