// The level controller of a gameplay scene. Every other gameplay piece reaches the rules, the
// player, the building and the clients through it. It owns the coin display, the decision
// banner after each stamp, the win and fail screens with their counters, the pause, resume,
// next, restart and home buttons, the move to the loading scene, a handful of small timed
// helpers, and the timer that brings up the gameplay ad countdown. It also sells help for
// rewarded videos (coins, a client's own weapon or bees, a desk object, a second life), runs
// the VIP client's offer and the revive countdown after the guard has been beaten up.
//
// The controller is the face the rest of the game knows by name; the work of its three larger
// jobs is done by parts it owns, each in gameplay/level/: the coins and the decision banner
// (CoinsAndBanner), the win and fail (LevelEnd) and the rewarded helps (RewardedHelps).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "gameplay/RunState.h"
#include "gameplay/level/CoinsAndBanner.h"
#include "gameplay/level/LevelEnd.h"
#include "gameplay/level/RewardedHelps.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class HorizontalLayoutGroup;
class Image;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

namespace gameplay {

class AI_Info;
class BuildingInfo;
class LevelInfo;
class PlayerInfo;

class GamePlayManager : public engine::Component {
    CHECKPOINT_COMPONENT(GamePlayManager)
  public:
    enum class ModeType { NormalMode = 0 };

    static inline engine::Ref<GamePlayManager> instance;

    // How the win-screen counters step.
    static constexpr int kDailyWadgesStep = 20;
    static constexpr int kGoodJudjmentStep = 5;
    static constexpr int kPenaltiesStep = 5;
    // Coins per good call and per penalty as the win screen sums them up.
    static constexpr int kCoinsPerGoodJudjment = 20;
    static constexpr int kCoinsPerPenalty = 10;

    // --- run time
    int coins = 0;  // the balance last shown; penalties are taken from it
    int currentLevel = 0;
    bool gameWin = false;
    // The win has already moved "SelectedLevel" on to the next level, so Next must not move it
    // a second time (levels would skip by two and the unlock progress would stall).
    bool levelAdvanced = false;
    bool gameFail = false;
    int peopleChecked = 0;
    ModeType modeType = ModeType::NormalMode;
    float time = 0;                  // toward the next step of the win-screen counters
    engine::Ref<AI_Info> currentAI;  // the client at the desk
    engine::Ref<AI_Info> checkedAI;  // the client judged last
    float adAfterTime_Timer = 0;
    bool isAdAfterTime_Timer_Running = false;
    // Counts the time to the next ad break from zero again.
    void RestartAdTimer();
    int dailyWadgesCoinsCount = 0;
    int goodJudjmentCoinsCount = 0;
    int penaltiesCoinsCount = 0;
    int goodJudjmentReward = 0;
    int penaltiesReward = 0;
    bool coinsCountStart = false;
    float completeCoinsCountInterval = 0.08f;
    // The guard has been revived (or has given up) since the last revive countdown began.
    bool revived = false;

    // --- designer-set
    engine::Ref<LevelInfo> levelInfo;
    // The guard (his first-person controller is found on the same object or below it).
    engine::Ref<PlayerInfo> playerInfo;
    engine::Ref<BuildingInfo> buildingInfo;
    bool Testing = false;
    int LevelNumForTesting = 0;
    std::vector<engine::Ref<engine::Text>> coinsTexts;
    engine::Ref<engine::CanvasGroup> CF2Canvas;  // touch controls; carries the guard's movement
    engine::Ref<engine::CanvasGroup> gameplayCanvas;
    engine::Ref<engine::GameObject> gameplayPanel;
    engine::Ref<engine::GameObject> levelWinPanel;
    engine::Ref<engine::GameObject> levelFailPanel;
    engine::Ref<engine::GameObject> levelPausePanel;
    engine::Ref<engine::GameObject> vipStatusPanel;
    engine::Ref<engine::GameObject> revivePanel;
    engine::Ref<engine::Text> reviveCountText;
    engine::Ref<engine::Text> levelNoText;
    engine::Ref<engine::Animator> hitImage;
    engine::Ref<engine::GameObject> instructionObject;
    engine::Ref<engine::GameObject> notEnoughCoinsPanel;
    engine::Ref<engine::GameObject> decissionPanel;  // with an animator playing "ONN"
    engine::Ref<engine::GameObject> decissionMessage;
    engine::Ref<engine::Text> decissionCoinsText;
    // The verdict's show, for the eye alone: the reason under the banner ("RIGHT - must not
    // carry a weapon"), the stamp's ink mark slammed onto the screen (its first child has the
    // word), the red flash of a wrong call, and the coins of a right one flying to the counter.
    engine::Ref<engine::Text> decissionReasonText;
    engine::Ref<engine::GameObject> decissionInkMark;
    engine::Ref<engine::Image> decissionFlash;
    engine::ObjectTemplate flyingCoinPrefab;
    engine::Ref<engine::GameObject> coinsCounter;
    engine::Ref<engine::Button> useBtn;
    engine::Ref<engine::Button> sellBtn;
    engine::Ref<engine::Button> grabBtn;
    engine::Ref<engine::Button> wearBtn;
    engine::Ref<engine::Button> throwBtn;
    std::vector<engine::Sprite> useBtnSprites;  // 0: plain use icon
    engine::Ref<engine::GameObject> rulesPointer;
    engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup_Rules;
    engine::Ref<engine::VerticalLayoutGroup> verticalLayoutGroup_TextRules;
    std::vector<int> horizontalLayoutGroup_Rules_Spacing;  // by number of rules shown, from 1
    std::vector<int> verticalLayoutGroup_TextRules_Spacing;
    std::vector<engine::Ref<engine::GameObject>> rulesObjects;
    std::vector<engine::Ref<engine::GameObject>> rulesTextObjects;
    float adAfterTime_Timer_MAX = 0;
    engine::Ref<engine::GameObject> adAfterTime_Image;
    engine::Ref<engine::GameObject> completeButtonsPanel;
    engine::Ref<engine::Text> dailyWadges_Reward_Text;
    engine::Ref<engine::Text> goodJudjment_Reward_Text;
    engine::Ref<engine::Text> penalties_Reward_Text;
    int dailyWadgesReward = 0;

    // --- coins, sounds, screens
    // Adds to the saved coins and shows the new balance on every coin label.
    void UpdateCoinsText(int coinsToAdd);
    // The level the player sees: every judged client is one, so it is the judged count + 1.
    int ShownLevel() const;
    void PlayClickSound(int SoundNum);
    void EnableCanvas(engine::CanvasGroup* group, bool enable);
    void EnableCanvas(const engine::Ref<engine::CanvasGroup>& group, bool enable) {
        EnableCanvas(group.get(), enable);
    }

    // --- the level
    void InitializeValues();
    void SetUpLevel();
    // The decision banner after a stamp; the coins change 1.25 s after it starts.
    engine::SequenceHandle GiveDecission(bool good, int coins);
    void CheckForLevelWin();
    void CheckForLevelFail();
    engine::SequenceHandle Level_Win_Function(float sec);
    engine::SequenceHandle Level_Fail_Function(float sec);
    engine::SequenceHandle End_Coins_Counter(float sec);

    // --- buttons
    void Pause_Btn_Function();
    void Resume_Btn_Function();
    void Next_Btn_Function();
    void Restart_Btn_Function();
    void Home_Btn_Function();
    void ShowAdAfterFirst();
    engine::SequenceHandle LoadLoadingScene(float waitSec, bool toGameplay);

    // --- small helpers other pieces use
    engine::SequenceHandle RulesPointerEnable(bool enable, float sec);
    engine::SequenceHandle Show_Not_Enough_Coins(float sec);
    engine::SequenceHandle EnableObjectForSometime(float sec, engine::GameObject* obj);
    // Puts `material` into slot `matNum` of the object's mesh renderer and skinned mesh.
    static void ChangeMaterial(engine::GameObject* renderer, const std::string& material,
                               int matNum);
    // `size` different numbers from min…max (both ends), in random order. Asked for more than
    // the range holds, it gives every number of the range once.
    std::vector<int> GenerateNonRepeatingRandomList(int size, int min, int max);

    // --- rewarded help: each request plays the click and asks the ad facade for a video; the
    // matching Give... runs only when the video has earned its reward.
    void GetFreeCoins(int quantity);
    void Get_Hint_Reward();
    void Get_Time_2x_Reward();
    void Get_Pickable_Object_Reward();
    void Get_Gun_Reward();
    void Get_Bee_Reward();
    void VIPClient_Reward();
    void Revive_Reward();
    void Get_WinCoins_2x_Reward();

    void GiveFreeCoinReward();
    void GiveHintReward();
    void GiveTime_2x_Reward();
    void GivePickableObjReward();
    void GiveGunReward();
    void GiveBeeReward();
    void VipClientReward();
    void GiveReviveReward();
    void GiveSkipLevelReward();
    void GiveRewardAfterRewardedAd(bool give);

    // --- VIP offer and revive offer (the two buttons of each panel)
    void Accept_VIP_Client(bool accept);
    void Revive_Player(bool yes);
    // Ten seconds to decide on a revive; without one the level fails. Started by the client at
    // the desk each time it strikes the guard, from its second strike on.
    engine::SequenceHandle Start_Revive_Countdown();

    // --- engine
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    static void RegisterBindings(engine::BindingBuilder<GamePlayManager>& b);

  private:
    friend class CoinsAndBanner;
    friend class LevelEnd;
    friend class RewardedHelps;

    engine::StaticEvent<>::Id adCountdownListener_ = 0;
    bool IsLive() const;
    engine::Sequence LoadLoadingSceneSequence(float waitSec, bool toGameplay);
    engine::Sequence RulesPointerSequence(bool enable, float sec);
    engine::Sequence ShowForSometime(engine::Ref<engine::GameObject> obj, float sec);
    void AdvanceAdTimer();
    void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown);
    void SetPlayerMovement(bool on);

    CoinsAndBanner coinsAndBanner_{*this};
    LevelEnd levelEnd_{*this};
    RewardedHelps rewardedHelps_{*this};
};

}  // namespace gameplay
