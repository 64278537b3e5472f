// Lets touches through the see-through parts of a picture (the corners of a round button).
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace menus {

class IgnoreImageAlpha : public engine::Component {
    CHECKPOINT_COMPONENT(IgnoreImageAlpha)
  public:
    void OnEnable() override;

    static void RegisterBindings(engine::BindingBuilder<IgnoreImageAlpha>& b);
};

}  // namespace menus
