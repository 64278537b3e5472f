/*
 * Each enable kills the tweens still on the object, so turns never stack, and the end of the turn
 * sets the rotation to identity, if the object still exists.
 */
#include "menus/ButtonAnimation.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace menus {

void ButtonAnimation::OnEnable() {
    engine::Tween::Kill(gameObject());
    engine::Tween::RotateBy(gameObject(), {0, 0, 360}, 2)
        .SetUpdate(true)
        .OnComplete([ref = engine::RefOf(gameObject())] {
            if (auto* g = ref.get()) g->transform().localRotation = glm::quat(1, 0, 0, 0);
        });
}

void ButtonAnimation::RegisterBindings(engine::BindingBuilder<ButtonAnimation>& b) { (void)b; }

}  // namespace menus
