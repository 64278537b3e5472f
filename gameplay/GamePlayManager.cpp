#include "gameplay/GamePlayManager.h"

#include <algorithm>
#include <cctype>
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
#include "gameplay/RuleLine.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/Triggers.h"

namespace gameplay {

namespace {

const glm::vec4 kGood{0, 1, 0, 1};
const glm::vec4 kBad{1, 0, 0, 1};

// The win-screen counters line their numbers up behind a colon.
std::string CounterText(int value) { return ":" + std::string(14, ' ') + std::to_string(value); }

// The seconds the guard has to decide on a revive before the level fails.
constexpr int kReviveSeconds = 10;
// What a VIP client pays for the guard's watching a video.
constexpr int kVipClientCoins = 1000;
// The desk table index of the baseball bat, which a revived guard finds in his hand.
constexpr int kReviveToolIndex = 9;

SoundController* Sound() { return SoundController::instance.get(); }
ads::MyAdsFunctions* Ads() { return ads::MyAdsFunctions::instance.get(); }

}  // namespace

// --- engine callbacks

void GamePlayManager::Awake() {
    if (!instance) {
        instance = engine::RefOf(*this);
    } else if (instance.get() != this) {
        // One controller per gameplay scene: a second copy takes itself out.
        world().Destroy(gameObject());
        return;
    }
    // The "SHOW AD IN 5" countdown over, the time to the next break starts again.
    adCountdownListener_ = ads::ShowAdInGameplay::countdownOver.Add([this] { RestartAdTimer(); });
    const int tutorialComplete = engine::Prefs().GetInt(StaticVariables::TutorialComplete, 0);
    if (tutorialComplete == 0)
        StaticVariables::InTutorial = true;
    else if (tutorialComplete == 1)
        StaticVariables::InTutorial = false;
}

void GamePlayManager::OnDestroy() {
    ads::ShowAdInGameplay::countdownOver.Remove(adCountdownListener_);
}

void GamePlayManager::RestartAdTimer() {
    adAfterTime_Timer = 0;
    isAdAfterTime_Timer_Running = true;
}

// A copy that is on its way out must not set up a second level before it goes.
bool GamePlayManager::IsLive() const { return instance.get() == this; }

void GamePlayManager::OnEnable() {
    if (!IsLive()) return;
    UpdateCoinsText(0);
    InitializeValues();
    StaticVariables::TotalNormalLevels = 20;
    const int mode = engine::Prefs().GetInt(StaticVariables::ModeNum, 0);
    if (mode == 0 || mode == 1) modeType = ModeType::NormalMode;
    if (SoundController* s = Sound()) s->CheckSounds();
}

void GamePlayManager::Start() {
    if (!IsLive()) return;
    // The gameplay scene always carries a sound controller; loaded on its own for a test it
    // may not, and then the level simply plays silent.
    if (SoundController* s = Sound()) s->PlayMusic(true);
    if (ads::MyAdsFunctions* a = Ads()) {
        a->ShowBannerAd();
        a->ShowBannerAdmobAd_2nd();
        a->HideNativeBannerAd();
        a->adTimerStart = true;
    }
}

void GamePlayManager::FixedUpdate() {
    if (!IsLive()) return;
    if (gameWin) {
        if (!coinsCountStart) return;
        if (time > completeCoinsCountInterval) {
            AdvanceWinCounters();
            time = 0;
        }
        time += world().time().deltaTime;
        return;
    }
    if (!gameFail && isAdAfterTime_Timer_Running) AdvanceAdTimer();
}

void GamePlayManager::AdvanceWinCounters() {
    const auto step = [](int& shown, int target, int by, const engine::Ref<engine::Text>& text) {
        // One step may carry a counter past its target; the next puts it back on it.
        if (shown < target)
            shown += by;
        else
            shown = target;
        SetText(text, CounterText(shown));
    };
    step(dailyWadgesCoinsCount, dailyWadgesReward, kDailyWadgesStep, dailyWadges_Reward_Text);
    step(goodJudjmentCoinsCount, goodJudjmentReward, kGoodJudjmentStep, goodJudjment_Reward_Text);
    step(penaltiesCoinsCount, penaltiesReward, kPenaltiesStep, penalties_Reward_Text);
    if (dailyWadgesCoinsCount >= dailyWadgesReward &&
        goodJudjmentCoinsCount >= goodJudjmentReward && penaltiesCoinsCount >= penaltiesReward) {
        // The counting stops here, so a counter that has just run past its target would stay
        // wrong on the final screen: every counter settles on its exact amount.
        dailyWadgesCoinsCount = dailyWadgesReward;
        goodJudjmentCoinsCount = goodJudjmentReward;
        penaltiesCoinsCount = penaltiesReward;
        SetText(dailyWadges_Reward_Text, CounterText(dailyWadgesCoinsCount));
        SetText(goodJudjment_Reward_Text, CounterText(goodJudjmentCoinsCount));
        SetText(penalties_Reward_Text, CounterText(penaltiesCoinsCount));
        End_Coins_Counter(1.5f);
    }
}

void GamePlayManager::AdvanceAdTimer() {
    if (adAfterTime_Timer <= adAfterTime_Timer_MAX) {
        adAfterTime_Timer += world().time().deltaTime;
        return;
    }
    // The countdown panel re-arms the timer when it has run its course.
    adAfterTime_Timer = adAfterTime_Timer_MAX;
    isAdAfterTime_Timer_Running = false;
    SetActive(adAfterTime_Image, true);
}

// --- coins, sounds, screens

void GamePlayManager::UpdateCoinsText(int coinsToAdd) {
    coins = Data::AddSoftCurrency(coinsToAdd);
    for (auto& t : coinsTexts) SetText(t, std::to_string(coins));
}

// The count comes from the store, where it may be anything: the level number stops at the
// largest int rather than wrapping round.
int GamePlayManager::ShownLevel() const { return engine::SaturatingAdd(peopleChecked, 1); }

void GamePlayManager::PlayClickSound(int SoundNum) {
    if (SoundController* s = Sound()) s->PlayBtnSound(SoundNum);
}

void GamePlayManager::EnableCanvas(engine::CanvasGroup* group, bool enable) {
    if (!group) return;
    group->alpha = enable ? 1.0f : 0.0f;
    group->interactable = enable;
    // The touch controls and the guard's movement go on and off together.
    if (group == CF2Canvas.get()) SetPlayerMovement(enable);
}

void GamePlayManager::SetPlayerMovement(bool on) {
    if (!playerInfo) return;
    engine::GameObject& player = playerInfo->gameObject();
    if (auto* fpc = player.GetComponentInChildren<engine::FirstPersonController>(true))
        fpc->controllerOn = on;
}

void GamePlayManager::SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// --- the level

void GamePlayManager::InitializeValues() {
    gameWin = false;
    gameFail = false;
    time = 0;
    completeCoinsCountInterval = 0.025f;
    currentLevel = engine::SaturatingAdd(engine::Prefs().GetInt(StaticVariables::SelectedLevel, 0),
                                         Testing ? LevelNumForTesting : 1);
    SetUpLevel();
}

void GamePlayManager::SetUpLevel() {
    if (!levelInfo) {
        engine::LogWarning("GamePlayManager: no level rules in the scene, the level is not set up");
        return;
    }
    levelInfo->gameObject().SetActive(true);
    levelInfo->SetupLevel();
}

engine::SequenceHandle GamePlayManager::GiveDecission(bool good, int amount) {
    return StartSequence(GiveDecissionSequence(good, amount));
}

namespace {

// The verdict's words and ink: softer than the banner's coins, so they read on the scene.
const glm::vec4 kRightInk{0.45f, 1, 0.5f, 1};
const glm::vec4 kWrongInk{1, 0.4f, 0.35f, 1};

// The words of the rule in slot `slot` as the rules strip shows them ("must wear glasses").
std::string RuleWords(const GamePlayManager& gm, int slot) {
    engine::GameObject* row = slot >= 0 && slot < static_cast<int>(gm.rulesTextObjects.size())
                                  ? gm.rulesTextObjects[static_cast<size_t>(slot)].get()
                                  : nullptr;
    const RuleLine* line = row ? row->GetComponent<RuleLine>() : nullptr;
    const engine::Text* verb = line ? line->verb.get() : nullptr;
    const engine::Text* words = line ? line->words.get() : nullptr;
    if (!verb || !words) return "a rule broken";
    std::string said = verb->text + " " + words->text;
    std::transform(said.begin(), said.end(), said.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return said;
}

}  // namespace

void GamePlayManager::ShowVerdict(bool good, const AI_Info* judged) {
    // A right call stamps what the client deserved, a wrong one the other stamp.
    const bool accepted = judged && good == judged->acceptableAI;
    if (engine::Text* reason = decissionReasonText.get(); reason && judged) {
        reason->text =
            std::string(good ? "RIGHT" : "WRONG") + " \u2014 " +
            (judged->brokenRule >= 0 ? RuleWords(*this, judged->brokenRule) : "every rule kept");
        reason->color = good ? kRightInk : kWrongInk;
    }
    if (engine::GameObject* mark = decissionInkMark.get(); mark && judged) {
        const glm::vec4 ink = accepted ? kRightInk : kWrongInk;
        if (auto* frame = mark->GetComponent<engine::Image>()) frame->color = ink;
        if (engine::GameObject* word = Child(mark, 0))
            if (auto* t = word->GetComponent<engine::Text>()) {
                t->text = accepted ? "ACCEPTED" : "REJECTED";
                t->color = ink;
            }
        mark->SetActive(true);
        mark->transform().localScale = glm::vec3(1);
        engine::Tween::ScaleFrom(*mark, glm::vec3(2.4f), 0.16f).SetEase(engine::Ease::InSine);
    }
    if (!good && decissionFlash) StartSequence(FadeFlashSequence());
}

engine::Sequence GamePlayManager::FadeFlashSequence() {
    engine::Image* flash = decissionFlash.get();
    if (!flash) co_return;
    constexpr float kSeconds = 0.5f;
    for (float left = kSeconds; left > 0 && decissionFlash; left -= world().time().deltaTime) {
        decissionFlash->color.a = 0.45f * left / kSeconds;
        co_await engine::NextFrame();
    }
    if (decissionFlash) decissionFlash->color.a = 0;
}

void GamePlayManager::FlyCoinsToCounter() {
    engine::GameObject* from = decissionPanel.get();
    engine::GameObject* to = coinsCounter.get();
    if (!from || !to || !flyingCoinPrefab.build || !from->parent()) return;
    constexpr int kCoins = 6;
    for (int i = 0; i < kCoins; ++i) {
        engine::GameObject& coin = world().Instantiate(flyingCoinPrefab, from->parent());
        const glm::vec3 start =
            from->transform().position() + glm::vec3(30.0f * static_cast<float>(i - 2), 0, 0);
        coin.transform().SetPosition(start);
        const engine::Ref<engine::GameObject> counter = engine::RefOf(*to);
        engine::Tween::MoveTo(coin, to->transform().position(),
                              0.45f + 0.07f * static_cast<float>(i))
            .SetEase(engine::Ease::InSine)
            .OnComplete([ref = engine::RefOf(coin), counter, last = i == kCoins - 1] {
                if (engine::GameObject* c = ref.get()) c->world().Destroy(*c);
                if (engine::GameObject* bar = counter.get(); bar && last)
                    engine::Tween::ScaleFrom(*bar, glm::vec3(1.25f), 0.2f);
            });
    }
}

engine::Sequence GamePlayManager::GiveDecissionSequence(bool good, int amount) {
    engine::Animator* banner =
        decissionPanel ? decissionPanel->GetComponent<engine::Animator>() : nullptr;
    if (banner) banner->StopPlayback();
    SetActive(decissionPanel, false);
    SetActive(decissionMessage, false);
    if (decissionCoinsText) decissionCoinsText->gameObject().SetActive(false);
    ShowVerdict(good, currentAI ? currentAI.get() : checkedAI.get());

    if (!good) SetActive(decissionMessage, true);
    if (decissionCoinsText) {
        decissionCoinsText->gameObject().SetActive(true);
        decissionCoinsText->text = (good ? "+" : "-") + std::to_string(amount);
        decissionCoinsText->color = good ? kGood : kBad;
    }
    co_await engine::Wait(0.25f);

    SetActive(decissionPanel, true);
    if (decissionPanel)
        if (auto* a = decissionPanel->GetComponent<engine::Animator>()) a->Play("ONN");
    if (good) FlyCoinsToCounter();
    co_await engine::Wait(1.0f);

    if (good) {
        UpdateCoinsText(amount);
    } else {
        // The penalty was sized to the balance at the stamp. A purchase in the meantime may
        // have spent part of it; the guard never goes into debt for a penalty, and a penalty
        // never pays.
        UpdateCoinsText(-std::clamp(amount, 0, std::max(0, Data::SoftCurrency())));
    }
    co_await engine::Wait(1.5f);

    SetActive(decissionPanel, false);
    SetActive(decissionInkMark, false);
}

void GamePlayManager::CheckForLevelWin() {
    EnableCanvas(CF2Canvas, false);
    EnableCanvas(gameplayCanvas, true);
    Level_Win_Function(2);
}

engine::SequenceHandle GamePlayManager::Level_Win_Function(float sec) {
    return StartSequence(LevelWinSequence(sec));
}

engine::Sequence GamePlayManager::LevelWinSequence(float sec) {
    if (gameWin || gameFail) co_return;
    dailyWadgesCoinsCount = goodJudjmentCoinsCount = penaltiesCoinsCount = 0;
    gameWin = true;
    gameFail = false;
    goodJudjmentReward = levelInfo ? levelInfo->goodJudjment * kCoinsPerGoodJudjment : 0;
    penaltiesReward = levelInfo ? levelInfo->penalties * kCoinsPerPenalty : 0;
    coinsCountStart = false;
    SetActive(gameplayPanel, false);
    if (SoundController* s = Sound()) {
        s->PlayMusic(false);
        s->PlayGameplayMusic(false);
        s->PlaySound(s->fxAudioSource, s->confettiAudioClip, false, true);
    }
    SetActive(completeButtonsPanel, false);

    co_await engine::Wait(sec);

    world().Trace("level_win", {{"currentLevel", currentLevel}});
    SetActive(levelWinPanel, true);
    SetText(dailyWadges_Reward_Text, CounterText(0));
    SetText(goodJudjment_Reward_Text, CounterText(0));
    SetText(penalties_Reward_Text, CounterText(0));
    if (levelInfo) levelInfo->gameObject().SetActive(false);
    if (playerInfo) playerInfo->gameObject().SetActive(false);

    ads::SendLevelEvent("Level_Num_" + std::to_string(currentLevel) + "_Win_MyEvent");

    if (modeType == ModeType::NormalMode) {
        auto& prefs = engine::Prefs();
        const int lockFrom = prefs.GetInt(StaticVariables::NormalLevelLockFrom, 0);
        const int total = StaticVariables::TotalNormalLevels;
        const int next = engine::SaturatingAdd(lockFrom, 1);
        const int saved = (currentLevel == next && currentLevel < total) ? next : lockFrom;
        prefs.SetInt(StaticVariables::NormalLevelLockFrom, saved);
        engine::LogInfo("NormalLevelLockFrom = " + std::to_string(saved));
        if (currentLevel < total) {
            engine::Prefs().AddToCounter(StaticVariables::SelectedLevel, 1);
            levelAdvanced = true;
        }
    }

    co_await engine::Wait(0.5f);

    coinsCountStart = true;
    if (SoundController* s = Sound())
        s->PlaySound(s->coinsCountAudioSource, s->coinsCountAudioClip, true, true);
}

engine::SequenceHandle GamePlayManager::End_Coins_Counter(float sec) {
    return StartSequence(EndCoinsCounterSequence(sec));
}

engine::Sequence GamePlayManager::EndCoinsCounterSequence(float sec) {
    coinsCountStart = false;
    if (SoundController* s = Sound()) {
        if (s->coinsCountAudioSource) s->coinsCountAudioSource->Stop();
        if (!s->levelWinAudioClips.empty()) {
            const int n = static_cast<int>(s->levelWinAudioClips.size());
            const auto& clip =
                s->levelWinAudioClips[static_cast<size_t>(world().random().Range(0, n))];
            s->PlaySound(s->coinsCountAudioSource, clip, false, true);
        }
    }
    co_await engine::Wait(sec);
    SetActive(completeButtonsPanel, true);
}

void GamePlayManager::CheckForLevelFail() {
    EnableCanvas(CF2Canvas, false);
    EnableCanvas(gameplayCanvas, true);
    for (auto* b : {&sellBtn, &useBtn, &grabBtn, &wearBtn, &throwBtn}) SetButtonShown(*b, false);
    Level_Fail_Function(0);
}

engine::SequenceHandle GamePlayManager::Level_Fail_Function(float sec) {
    return StartSequence(LevelFailSequence(sec));
}

engine::Sequence GamePlayManager::LevelFailSequence(float sec) {
    if (gameWin || gameFail) co_return;
    gameWin = false;
    gameFail = true;
    SetActive(gameplayPanel, false);

    co_await engine::Wait(sec);

    if (SoundController* s = Sound(); s && !s->levelFailAudioClips.empty())
        s->PlaySound(s->fxAudioSource, s->levelFailAudioClips.front(), false, true);
    world().Trace("level_fail", {{"currentLevel", currentLevel}});
    // The shift is over: the offer of a second life goes, and its countdown reads no more.
    SetActive(revivePanel, false);
    SetActive(levelFailPanel, true);
    ads::SendLevelEvent("Level_Num_" + std::to_string(currentLevel) + "_Fail_MyEvent");
}

// --- buttons

void GamePlayManager::Pause_Btn_Function() {
    PlayClickSound(0);
    SetActive(levelPausePanel, true);
    if (currentAI) currentAI->EnableBeeHive(false);
    if (SoundController* s = Sound()) s->PlayGameplayMusic(false);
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

void GamePlayManager::Next_Btn_Function() {
    PlayClickSound(0);
    world().time().timeScale = 1;
    if (ads::MyAdsFunctions* a = Ads()) a->HideNativeBannerAd();
    bool toGameplay = false;
    if (modeType == ModeType::NormalMode && currentLevel < StaticVariables::TotalNormalLevels) {
        if (!levelAdvanced) engine::Prefs().AddToCounter(StaticVariables::SelectedLevel, 1);
        toGameplay = true;
    }
    Data::SetToGameplay(1);
    LoadLoadingScene(0, toGameplay);
}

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
    engine::Prefs().SetInt(StaticVariables::ShowAdAfterFirst, 1);
    LoadLoadingScene(0, false);
}

void GamePlayManager::ShowAdAfterFirst() {
    auto& prefs = engine::Prefs();
    if (prefs.GetInt(StaticVariables::ShowAdAfterFirst, 0) == 1)
        prefs.SetInt(StaticVariables::ShowAdAfterFirst, 0);
}

engine::SequenceHandle GamePlayManager::LoadLoadingScene(float waitSec, bool toGameplay) {
    return StartSequence(LoadLoadingSceneSequence(waitSec, toGameplay));
}

engine::Sequence GamePlayManager::LoadLoadingSceneSequence(float waitSec, bool toGameplay) {
    StaticVariables::ToGamePlay = toGameplay;
    co_await engine::Wait(waitSec);
    if (!world().LoadScene(StaticVariables::LoadingScene))
        engine::LogError("GamePlayManager: there is no scene '" + StaticVariables::LoadingScene +
                         "' to load");
}

// --- small helpers

engine::SequenceHandle GamePlayManager::RulesPointerEnable(bool enable, float sec) {
    return StartSequence(RulesPointerSequence(enable, sec));
}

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
    if (!obj) return {};
    return StartSequence(ShowForSometime(engine::RefOf(*obj), sec));
}

engine::Sequence GamePlayManager::ShowForSometime(engine::Ref<engine::GameObject> obj, float sec) {
    SetActive(obj, true);
    co_await engine::Wait(sec);
    SetActive(obj, false);
}

void GamePlayManager::ChangeMaterial(engine::GameObject* renderer, const std::string& material,
                                     int matNum) {
    if (!renderer) return;
    if (auto* mesh = renderer->GetComponent<engine::MeshRenderer>())
        mesh->SetMaterial(matNum, material);
    if (auto* skinned = renderer->GetComponent<engine::SkinnedMesh>())
        skinned->SetMaterial(matNum, material);
}

std::vector<int> GamePlayManager::GenerateNonRepeatingRandomList(int size, int min, int max) {
    std::vector<int> values;
    if (max >= min) {
        values.resize(static_cast<size_t>(max - min) + 1);
        std::iota(values.begin(), values.end(), min);
    }
    auto& random = world().random();
    const int count = static_cast<int>(values.size());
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
    values.resize(static_cast<size_t>(std::max(0, size)));
    return values;
}

// --- rewarded help

void GamePlayManager::RequestRewardedAd(Reward reward) {
    PlayClickSound(0);
    ads::MyAdsFunctions* a = Ads();
    if (!a) return;
    // The facade keeps the action until its video is done, or until the next request, and it
    // lives on across scene loads: a reward that comes back after this level has gone is
    // dropped rather than run on a controller that no longer exists.
    engine::Ref<GamePlayManager> self = engine::RefOf(*this);
    a->ShowRewardedAd(
        [self, reward = std::move(reward)] {
            if (GamePlayManager* gm = self.get()) reward(*gm);
        },
        nullptr);
}

void GamePlayManager::PlayLevelUpSound() {
    if (SoundController* s = Sound())
        s->PlaySound(s->fxAudioSource, s->levelupAudioClip, false, true);
}

void GamePlayManager::GetFreeCoins(int quantity) {
    StaticVariables::CoinsForReward = quantity;
    RequestRewardedAd([quantity](GamePlayManager& gm) { gm.GiveFreeCoins(quantity); });
}

void GamePlayManager::Get_Hint_Reward() { RequestRewardedAd(&GamePlayManager::GiveHintReward); }

void GamePlayManager::Get_Time_2x_Reward() {
    RequestRewardedAd(&GamePlayManager::GiveTime_2x_Reward);
}

void GamePlayManager::Get_Pickable_Object_Reward() {
    // The object reached for now is the one the video pays for, wherever the guard looks when
    // it ends.
    engine::Ref<Triggers> target;
    if (Triggers* t = playerInfo ? playerInfo->ButtonTarget() : nullptr) target = engine::RefOf(*t);
    RequestRewardedAd([target](GamePlayManager& gm) {
        if (gm.playerInfo) gm.playerInfo->PickWatchedObject(target.get());
        gm.PlayLevelUpSound();
    });
}

void GamePlayManager::Get_Gun_Reward() {
    RequestRewardedAd([key = HeldPropUnlockKey()](GamePlayManager& gm) { gm.GivePropReward(key); });
}

void GamePlayManager::Get_Bee_Reward() {
    RequestRewardedAd([key = HeldPropUnlockKey()](GamePlayManager& gm) { gm.GivePropReward(key); });
}

void GamePlayManager::VIPClient_Reward() { RequestRewardedAd(&GamePlayManager::VipClientReward); }

void GamePlayManager::Revive_Reward() {
    // Once the level has failed (or been won) there is nothing left to revive: the offer has
    // run out, and the guard must not sit through a video for nothing.
    if (gameFail || gameWin) {
        PlayClickSound(0);
        engine::LogWarning("Revive_Reward: the level is over, no revive to offer");
        return;
    }
    RequestRewardedAd(&GamePlayManager::GiveReviveReward);
}

// The double-win-coins button is only a click: the win screen books no coins to double.
void GamePlayManager::Get_WinCoins_2x_Reward() { PlayClickSound(0); }

void GamePlayManager::GiveFreeCoinReward() { GiveFreeCoins(StaticVariables::CoinsForReward); }

void GamePlayManager::GiveFreeCoins(int quantity) {
    UpdateCoinsText(quantity);
    PlayLevelUpSound();
}

void GamePlayManager::GiveHintReward() { PlayLevelUpSound(); }

// A level has no timer, so there is no time to double.
void GamePlayManager::GiveTime_2x_Reward() { PlayLevelUpSound(); }

void GamePlayManager::GivePickableObjReward() {
    if (playerInfo) playerInfo->PickObject_By_WatchAd();
    PlayLevelUpSound();
}

std::string GamePlayManager::HeldPropUnlockKey() const {
    AI_Info* client = currentAI.get();
    engine::GameObject* prop = playerInfo ? playerInfo->pickedPropsObject.get() : nullptr;
    // Without both names the key would unlock the wrong thing (a bare prop name, or a client
    // name alone).
    return client && prop ? client->gameObject().name + prop->name : std::string();
}

void GamePlayManager::GivePropReward(const std::string& key) {
    if (key.empty()) {
        engine::LogWarning(
            "GamePlayManager: no client at the desk or nothing carried, no "
            "weapon or bees to unlock");
    } else {
        engine::Prefs().SetInt(key, 1);
    }
    // The use button drops its video-offer look: the next press uses the prop.
    engine::Image* face = useBtn ? useBtn->image() : nullptr;
    if (face && !useBtnSprites.empty()) {
        face->sprite = useBtnSprites.front();
        face->SetNativeSize();
    }
    PlayLevelUpSound();
}

void GamePlayManager::GiveGunReward() { GivePropReward(HeldPropUnlockKey()); }

void GamePlayManager::GiveBeeReward() { GivePropReward(HeldPropUnlockKey()); }

void GamePlayManager::VipClientReward() {
    UpdateCoinsText(kVipClientCoins);
    SetActive(vipStatusPanel, false);
    PlayLevelUpSound();
}

void GamePlayManager::GiveReviveReward() {
    revived = true;
    ++reviveDecisions_;
    SetActive(revivePanel, false);
    if (playerInfo) {
        playerInfo->ThrowPickedupObject(false);
        playerInfo->ChangePickedupObject(kReviveToolIndex);
    }
    if (AI_Info* client = currentAI.get()) {
        client->hits = 0;
        client->inBattle = false;
        client->Idle();
    }
    PlayLevelUpSound();
}

void GamePlayManager::GiveSkipLevelReward() {
    Data::SetToGameplay(1);
    LoadLoadingScene(0, true);
    PlayLevelUpSound();
}

void GamePlayManager::GiveRewardAfterRewardedAd(bool give) {
    if (give) PlayLevelUpSound();
}

// --- VIP offer and revive offer

void GamePlayManager::Accept_VIP_Client(bool accept) {
    PlayClickSound(0);
    if (accept) {
        VIPClient_Reward();
        return;
    }
    SetActive(vipStatusPanel, false);
    if (buildingInfo)
        buildingInfo->Go_To_Bank(false);
    else
        engine::LogWarning("Accept_VIP_Client: no building in the scene, the client stays");
}

void GamePlayManager::Revive_Player(bool yes) {
    PlayClickSound(0);
    if (yes) {
        Revive_Reward();
        return;
    }
    SetActive(revivePanel, false);
    revived = true;
    ++reviveDecisions_;
    CheckForLevelFail();
}

engine::SequenceHandle GamePlayManager::Start_Revive_Countdown() {
    return StartSequence(ReviveCountdownSequence());
}

engine::Sequence GamePlayManager::ReviveCountdownSequence() {
    // A strike that lands after the level has ended offers no revive.
    if (gameFail || gameWin) co_return;
    const int decisionsAtStart = reviveDecisions_;
    revived = false;
    SetText(reviveCountText, std::to_string(kReviveSeconds));
    SetActive(revivePanel, true);
    for (int i = kReviveSeconds; i >= 0; --i) {
        SetText(reviveCountText, std::to_string(i));
        co_await engine::Wait(1.0f);
        if (revived) {
            SetText(reviveCountText, "");
            co_return;
        }
        // The guard was revived after this countdown began and has been struck down again
        // since: the newer countdown owns the panel now, this one must not fail the level on
        // the old schedule.
        if (reviveDecisions_ != decisionsAtStart) co_return;
        if (i <= 0) {
            SetText(reviveCountText, "0");
            CheckForLevelFail();
        }
    }
}

// --- engine

void GamePlayManager::RegisterBindings(engine::BindingBuilder<GamePlayManager>& b) {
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
