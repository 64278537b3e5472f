/*
 * Runs a one-time sequence from Start that waits and then cross-fades.
 */
#include "stage/WomanFalling.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/GameObject.h"

namespace stage {

void WomanFalling::Start() { StartSequence(Fall()); }

engine::Sequence WomanFalling::Fall() {
    co_await engine::Wait(kDelay);
    // Without a LegacyAnimation the sequence simply ends.
    if (auto* animation = gameObject().GetComponent<engine::LegacyAnimation>())
        animation->CrossFade("falling");
}

}  // namespace stage
