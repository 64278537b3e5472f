// One waypoint of a chain the player follows: it hides the next waypoint when it starts, and
// when the player walks into it, it shows the next one and goes away itself. The last
// waypoint of a chain has no next one and simply goes away.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace stage {

class FinalDestination : public engine::Component {
    CHECKPOINT_COMPONENT(FinalDestination)
  public:
    engine::Ref<engine::GameObject> NextPath;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    static void RegisterBindings(engine::BindingBuilder<FinalDestination>& b);
};

}  // namespace stage
