/*
 * Each enabling starts one coroutine that waits and then removes the object.
 */
#include "stage/DisableMe.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace stage {

void DisableMe::OnEnable() { StartSequence(TakeOut()); }

engine::Sequence DisableMe::TakeOut() {
    // `time` is read before the wait and `destroy` after it, so `destroy` may still change
    // meanwhile.
    co_await engine::Wait(time);
    if (destroy)
        world().Destroy(gameObject());
    else
        gameObject().SetActive(false);
}

void DisableMe::RegisterBindings(engine::BindingBuilder<DisableMe>& b) {
    b.Field("destroy", &DisableMe::destroy);
    b.Field("time", &DisableMe::time);
}

}  // namespace stage
