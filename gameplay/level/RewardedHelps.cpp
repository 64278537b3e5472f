#include "gameplay/level/RewardedHelps.h"

#include <utility>

#include "ads/MyAdsFunctions.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Data.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/Triggers.h"

namespace gameplay {

namespace {

// The seconds the guard has to decide on a revive before the level fails.
constexpr int kReviveSeconds = 10;
// What a VIP client pays for the guard's watching a video.
constexpr int kVipClientCoins = 1000;
// The desk table index of the baseball bat, which a revived guard finds in his hand.
constexpr int kReviveToolIndex = 9;

}  // namespace

void RewardedHelps::RequestRewardedAd(Reward reward) {
    gm_.PlayClickSound(0);
    ads::MyAdsFunctions* a = ads::MyAdsFunctions::instance.get();
    if (!a) return;
    // The facade keeps the action until its video is done, or until the next request, and it
    // lives on across scene loads: a reward that comes back after this level has gone is
    // dropped rather than run on a controller that no longer exists.
    engine::Ref<GamePlayManager> self = engine::RefOf(gm_);
    a->ShowRewardedAd(
        [self, reward = std::move(reward)] {
            if (GamePlayManager* gm = self.get()) reward(gm->rewardedHelps_);
        },
        nullptr);
}

void RewardedHelps::PlayLevelUpSound() {
    if (SoundController* s = SoundController::instance.get())
        s->PlaySound(s->fxAudioSource, s->levelupAudioClip, false, true);
}

// --- requests

void RewardedHelps::GetFreeCoins(int quantity) {
    StaticVariables::CoinsForReward = quantity;
    RequestRewardedAd([quantity](RewardedHelps& h) { h.GiveFreeCoins(quantity); });
}

void RewardedHelps::GetHint() { RequestRewardedAd(&RewardedHelps::GiveLevelUp); }

void RewardedHelps::GetTime2x() { RequestRewardedAd(&RewardedHelps::GiveLevelUp); }

void RewardedHelps::GetPickableObject() {
    // The object reached for now is the one the video pays for, wherever the guard looks when
    // it ends.
    engine::Ref<Triggers> target;
    if (Triggers* t = gm_.playerInfo ? gm_.playerInfo->ButtonTarget() : nullptr)
        target = engine::RefOf(*t);
    RequestRewardedAd([target](RewardedHelps& h) {
        if (h.gm_.playerInfo) h.gm_.playerInfo->PickWatchedObject(target.get());
        h.PlayLevelUpSound();
    });
}

void RewardedHelps::GetHeldProp() {
    RequestRewardedAd([key = HeldPropUnlockKey()](RewardedHelps& h) { h.GivePropReward(key); });
}

void RewardedHelps::GetVipClient() { RequestRewardedAd(&RewardedHelps::GiveVipClient); }

void RewardedHelps::GetRevive() {
    // Once the level has failed (or been won) there is nothing left to revive: the offer has
    // run out, and the guard must not sit through a video for nothing.
    if (gm_.gameFail || gm_.gameWin) {
        gm_.PlayClickSound(0);
        engine::LogWarning("Revive_Reward: the level is over, no revive to offer");
        return;
    }
    RequestRewardedAd(&RewardedHelps::GiveRevive);
}

// --- rewards

void RewardedHelps::GiveFreeCoins(int quantity) {
    gm_.UpdateCoinsText(quantity);
    PlayLevelUpSound();
}

void RewardedHelps::GiveLevelUp() { PlayLevelUpSound(); }

void RewardedHelps::GivePickableObject() {
    if (gm_.playerInfo) gm_.playerInfo->PickObject_By_WatchAd();
    PlayLevelUpSound();
}

std::string RewardedHelps::HeldPropUnlockKey() const {
    AI_Info* client = gm_.currentAI.get();
    engine::GameObject* prop = gm_.playerInfo ? gm_.playerInfo->pickedPropsObject.get() : nullptr;
    // Without both names the key would unlock the wrong thing (a bare prop name, or a client
    // name alone).
    return client && prop ? client->gameObject().name + prop->name : std::string();
}

void RewardedHelps::GiveHeldProp() { GivePropReward(HeldPropUnlockKey()); }

void RewardedHelps::GivePropReward(const std::string& key) {
    if (key.empty()) {
        engine::LogWarning(
            "GamePlayManager: no client at the desk or nothing carried, no "
            "weapon or bees to unlock");
    } else {
        engine::Prefs().SetInt(key, 1);
    }
    // The use button drops its video-offer look: the next press uses the prop.
    engine::Image* face = gm_.useBtn ? gm_.useBtn->image() : nullptr;
    if (face && !gm_.useBtnSprites.empty()) {
        face->sprite = gm_.useBtnSprites.front();
        face->SetNativeSize();
    }
    PlayLevelUpSound();
}

void RewardedHelps::GiveVipClient() {
    gm_.UpdateCoinsText(kVipClientCoins);
    SetActive(gm_.vipStatusPanel, false);
    PlayLevelUpSound();
}

void RewardedHelps::GiveRevive() {
    gm_.revived = true;
    ++reviveDecisions_;
    SetActive(gm_.revivePanel, false);
    if (gm_.playerInfo) {
        gm_.playerInfo->ThrowPickedupObject(false);
        gm_.playerInfo->ChangePickedupObject(kReviveToolIndex);
    }
    if (AI_Info* client = gm_.currentAI.get()) {
        client->hits = 0;
        client->inBattle = false;
        client->Idle();
    }
    PlayLevelUpSound();
}

void RewardedHelps::GiveSkipLevel() {
    Data::SetToGameplay(1);
    gm_.LoadLoadingScene(0, true);
    PlayLevelUpSound();
}

// --- VIP offer and revive offer

void RewardedHelps::AcceptVipClient(bool accept) {
    gm_.PlayClickSound(0);
    if (accept) {
        gm_.VIPClient_Reward();
        return;
    }
    SetActive(gm_.vipStatusPanel, false);
    if (gm_.buildingInfo)
        gm_.buildingInfo->Go_To_Bank(false);
    else
        engine::LogWarning("Accept_VIP_Client: no building in the scene, the client stays");
}

void RewardedHelps::RevivePlayer(bool yes) {
    gm_.PlayClickSound(0);
    if (yes) {
        gm_.Revive_Reward();
        return;
    }
    SetActive(gm_.revivePanel, false);
    gm_.revived = true;
    ++reviveDecisions_;
    gm_.CheckForLevelFail();
}

engine::Sequence RewardedHelps::ReviveCountdown() {
    // A strike that lands after the level has ended offers no revive.
    if (gm_.gameFail || gm_.gameWin) co_return;
    const int decisionsAtStart = reviveDecisions_;
    gm_.revived = false;
    SetText(gm_.reviveCountText, std::to_string(kReviveSeconds));
    SetActive(gm_.revivePanel, true);
    for (int i = kReviveSeconds; i >= 0; --i) {
        SetText(gm_.reviveCountText, std::to_string(i));
        co_await engine::Wait(1.0f);
        if (gm_.revived) {
            SetText(gm_.reviveCountText, "");
            co_return;
        }
        // The guard was revived after this countdown began and has been struck down again
        // since: the newer countdown owns the panel now, this one must not fail the level on
        // the old schedule.
        if (reviveDecisions_ != decisionsAtStart) co_return;
        if (i <= 0) {
            SetText(gm_.reviveCountText, "0");
            gm_.CheckForLevelFail();
        }
    }
}

}  // namespace gameplay
