#include "gameplay/AnimationEvents.h"

#include "engine/core/World.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"

namespace gameplay {

namespace {

PlayerInfo* ThePlayer(engine::World& w) {
    if (GamePlayManager* gm = Manager())
        if (PlayerInfo* p = gm->playerInfo.get()) return p;
    return w.FindObjectOfType<PlayerInfo>();
}

}  // namespace

void AnimationEvents::Hit_AI() {
    // The hit sequence runs on the guard, so it outlives the tool model being put away.
    if (PlayerInfo* player = ThePlayer(world())) player->Hit_AI(0);
}

void AnimationEvents::ShowRewardedAdFor_UseableObjectByVideo() {
    if (PlayerInfo* player = ThePlayer(world())) player->GrabFunction();
}

void AnimationEvents::RegisterBindings(engine::BindingBuilder<AnimationEvents>& b) {
    b.Op("Hit_AI", &AnimationEvents::Hit_AI)
        .Op("ShowRewardedAdFor_UseableObjectByVideo",
            &AnimationEvents::ShowRewardedAdFor_UseableObjectByVideo);
}

}  // namespace gameplay
