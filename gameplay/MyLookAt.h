// Keeps an object turned toward a target: the VIP marker above a client faces the guard.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace gameplay {

class MyLookAt : public engine::Component {
    CHECKPOINT_COMPONENT(MyLookAt)
  public:
    engine::Ref<engine::GameObject> target;

    void FixedUpdate() override;
    static void RegisterBindings(engine::BindingBuilder<MyLookAt>& b);
};

}  // namespace gameplay
