/*
 * Starts a timed removal sequence on every enable.
 */
#include "stage/DisableMe.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace stage {

void DisableMe::OnEnable() { StartSequence(TakeOut()); }

engine::Sequence DisableMe::TakeOut() {
    co_await engine::Wait(time);
    // Read after the wait, so a change to `destroy` made meanwhile still decides the outcome,
    // unlike one to `time`.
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
