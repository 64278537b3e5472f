/*
 * Re-aims the object at the target's current position on every fixed step, and leaves its rotation
 * alone while target is empty.
 */
#include "gameplay/MyLookAt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace gameplay {

void MyLookAt::FixedUpdate() {
    engine::GameObject* t = target.get();
    if (!t) return;
    transform().LookAt(t->transform().position());
}

void MyLookAt::RegisterBindings(engine::BindingBuilder<MyLookAt>& b) {
    b.Field("target", &MyLookAt::target);
}

}  // namespace gameplay
