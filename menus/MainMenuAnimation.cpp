/*
 * Start falls back to the animation on its own object when Anim is empty, then runs one sequence
 * that ends for good once the animation or clip is missing.
 */
#include "menus/MainMenuAnimation.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/GameObject.h"

namespace menus {

void MainMenuAnimation::Start() {
    if (!Anim)
        if (auto* own = gameObject().GetComponent<engine::LegacyAnimation>())
            Anim = engine::RefOf(*own);
    StartSequence(BackAndForth());
}

engine::Sequence MainMenuAnimation::BackAndForth() {
    while (true) {
        auto* a = Anim.get();
        engine::AnimationState* clip = a ? a->Find(kClip) : nullptr;
        if (!clip) co_return;
        clip->speed = 1;
        a->Play(kClip);
        co_await engine::Wait(3);
        // Either may have gone during the wait, so both pointers are fetched again.
        if (!(a = Anim.get()) || !(clip = a->Find(kClip))) co_return;
        clip->speed = -1;
        // Backward play has to begin at the clip's end.
        clip->time = clip->length;
        a->Play(kClip);
        co_await engine::Wait(3);
    }
}

void MainMenuAnimation::RegisterBindings(engine::BindingBuilder<MainMenuAnimation>& b) {
    b.Field("Anim", &MainMenuAnimation::Anim);
}

}  // namespace menus
