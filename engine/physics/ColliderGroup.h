// Marks an object whose colliders, its own and those on the objects below it, move together
// with it: a walking client and everything it wears and carries. The physics then moves them
// as one, rather than each on its own, whenever the object moves; where they are and what
// they touch stays the same. A collider carried by a rigid body, or below one, moves with
// that body instead.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace engine {

class ColliderGroup : public Component {
    CHECKPOINT_COMPONENT(ColliderGroup)
  public:
    static void RegisterBindings(BindingBuilder<ColliderGroup>&) {}
};

}  // namespace engine
