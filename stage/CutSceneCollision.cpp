/*
 * Filters trigger entries by tag and gives each accepted one its own delayed sequence, holding the
 * visitor by a checkable reference across the wait.
 */
#include "stage/CutSceneCollision.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/physics/Collider.h"

namespace stage {

void CutSceneCollision::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("lady"))
        StartSequence(Trip(engine::RefOf(other.gameObject())));
}

engine::Sequence CutSceneCollision::Trip(engine::Ref<engine::GameObject> lady) {
    co_await engine::Wait(kDelay);
    // She may have left the scene during the second.
    if (!lady) co_return;
    // A visitor without this component is passed over.
    if (auto* animation = lady->GetComponent<engine::LegacyAnimation>())
        animation->CrossFade("falling");
}

}  // namespace stage
