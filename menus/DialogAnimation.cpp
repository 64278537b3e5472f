/*
 * Slides a dialogue in whenever its object is enabled, and out again on request. exitAnimation
 * ends by switching the object off, so the next time it is switched on OnEnable plays the entrance
 * again. Both directions draw their edge through DrawEdge, which also records it.
 */
#include "menus/DialogAnimation.h"

#include "engine/anim/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"

namespace menus {

int DialogAnimation::DrawEdge() {
    // The remainder gives 0 to 3 in practically equal shares: a draw of 4321 gives 1.
    lastEdge = world().random().Range(1, 10000) % 4;
    return lastEdge;
}

void DialogAnimation::OnEnable() { playAnimation(); }

void DialogAnimation::playAnimation() {
    // An earlier exit leaves the dialogue far off screen, so it goes back to its resting place
    // before that place is read as the end of the flight.
    transform().localPosition = {0, 0, 0};
    const glm::vec3 there = transform().position();
    const auto& screen = engine::Screen::Of(world());
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    glm::vec3 from = there;
    switch (DrawEdge()) {
        case 3:
            from.y = h;
            break;
        case 2:
            from.y = 0;
            break;
        case 1:
            from.x = 0;
            break;
        default:
            from.x = w;
            break;
    }
    // Stops an exit still under way, so that two tweens do not pull at the same object.
    engine::Tween::Kill(gameObject());
    engine::Tween::MoveFrom(gameObject(), from, 2);
}

void DialogAnimation::exitAnimation() {
    const auto& screen = engine::Screen::Of(world());
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    glm::vec3 to = transform().position();
    switch (DrawEdge()) {
        case 3:
            to.y = 2 * h;
            break;
        case 2:
            to.y = -2 * h;
            break;
        case 1:
            to.x = 2 * w;
            break;
        default:
            to.x = -2 * w;
            break;
    }
    engine::Tween::Kill(gameObject());
    // Holds a reference instead of `this`, because the dialogue may be gone before the 1.25
    // seconds are over.
    engine::Tween::MoveTo(gameObject(), to, 1.25f).OnComplete([ref = engine::RefOf(*this)] {
        if (auto* d = ref.get()) d->hideObject();
    });
}

void DialogAnimation::hideObject() { gameObject().SetActive(false); }

void DialogAnimation::RegisterBindings(engine::BindingBuilder<DialogAnimation>& b) {
    b.Op("playAnimation", &DialogAnimation::playAnimation)
        .Op("exitAnimation", &DialogAnimation::exitAnimation)
        .Op("hideObject", &DialogAnimation::hideObject)
        .Get("lastEdge", [](const DialogAnimation& d) { return d.lastEdge; });
}

}  // namespace menus
