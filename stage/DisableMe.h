// Takes its object out a while after it shows up: a hint, a splash or a prop that should only
// be seen for a moment. Every time it is enabled it waits `time` seconds and then destroys its
// object, or only hides it so that showing it again starts the wait over.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace stage {

class DisableMe : public engine::Component {
    CHECKPOINT_COMPONENT(DisableMe)
  public:
    bool destroy = true;
    float time = 2;

    void OnEnable() override;
    static void RegisterBindings(engine::BindingBuilder<DisableMe>& b);

  private:
    engine::Sequence TakeOut();
};

}  // namespace stage
