// The help the level sells for rewarded videos: free coins, a client's own weapon or bees, a
// desk object, a second life; the VIP client's offer (1000 coins for a video) and the revive
// countdown after the guard has been beaten up. Each request plays the click and asks the ad
// facade for a video; its reward runs only when the video has earned it. Part of the level
// controller, which owns it and keeps the bound names of every request and reward.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Sequence.h"

namespace gameplay {

class GamePlayManager;

class RewardedHelps {
  public:
    explicit RewardedHelps(GamePlayManager& gm) : gm_(gm) {}

    // --- requests
    void GetFreeCoins(int quantity);
    void GetHint();
    void GetTime2x();
    void GetPickableObject();
    // A client's own weapon or bees, the one the guard carries.
    void GetHeldProp();
    void GetVipClient();
    void GetRevive();

    // --- rewards
    void GiveFreeCoins(int quantity);
    void GiveLevelUp();  // the helps that give nothing but the sound
    void GivePickableObject();
    void GiveHeldProp();
    void GiveVipClient();
    void GiveRevive();
    void GiveSkipLevel();

    // --- the two panels
    void AcceptVipClient(bool accept);
    void RevivePlayer(bool yes);
    // Ten seconds to decide on a revive; without one the level fails.
    engine::Sequence ReviveCountdown();

  private:
    using Reward = std::function<void(RewardedHelps&)>;
    // Asks the ad facade for a rewarded video that runs `reward` on this level when it is
    // earned. The facade outlives the scene and may hold the action long after the request, so
    // the action reaches the level through a checked reference. What the help pays is fixed by
    // the request that showed the video: `reward` carries it, never a later request.
    void RequestRewardedAd(Reward reward);
    void PlayLevelUpSound();
    // The key that unlocks the held weapon or bees for the client at the desk ("AI_4" joined
    // with "Weapon_3"), or empty when there is no client or nothing is held.
    std::string HeldPropUnlockKey() const;
    // Unlocks what `key` names for the rest of the client's visit, and plays the level-up sound.
    void GivePropReward(const std::string& key);

    GamePlayManager& gm_;
    // Counts the revives and refusals, so a countdown stops for good once the guard has been
    // revived after it began, even if a later strike has started a new countdown since.
    int reviveDecisions_ = 0;
};

}  // namespace gameplay
