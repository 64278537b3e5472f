// The main menu's seven-day reward calendar: seven day tiles, a claim button and a countdown.
// The player claims one day at a time; 24 hours after a claim the next day opens, and after
// the seventh the calendar starts again at day 1. Missed days are neither lost nor skipped.
// Each claim pays that day's coins into the menu's balance. Claim times are kept as ISO 8601
// text in UTC, so they read back the same whatever the device's language or region.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Text;
}

namespace menus {

class DailyRewardManager : public engine::Component {
    CHECKPOINT_COMPONENT(DailyRewardManager)
  public:
    static constexpr int kDays = 7;

    // --- designer-set
    std::vector<engine::Ref<engine::GameObject>> DailyRewardBtns;  // child 4 is the claimed mark
    engine::Ref<engine::GameObject> ClaimBtn;
    engine::Ref<engine::Text> TimerText;
    std::vector<engine::Sprite> RewardBtnsUnHighlighted, RewardBtnsHighlighted;
    // Coins each day pays, day 1 first.
    std::vector<int> dayCoins;

    // --- run time
    int currentDay = 0;
    bool hasClaimedToday = false;
    engine::DeviceServices::WallTime lastClaimTime{};

    bool HasClaimedToday() const { return hasClaimedToday; }
    void SetHasClaimedToday(bool v) { hasClaimedToday = v; }

    void ClaimReward();
    void CheckForNextDay();
    void CheckForNextDayRealtime();
    void SetupRewards();
    void UpdateTimerUI();
    void OffRewardPanelWithDelay();
    // The countdown's text for `remaining` seconds: "HH:MM:SS", hours past a day not shown.
    static std::string CountdownText(long long remainingSeconds);

    void Start() override;
    void Update() override;

    static void RegisterBindings(engine::BindingBuilder<DailyRewardManager>& b);

  private:
    bool NextDayDue() const;
    bool loaded_ = false;
};

}  // namespace menus
