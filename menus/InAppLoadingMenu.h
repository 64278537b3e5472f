// A loading overlay that a button takes away: destroys the whole overlay it sits in.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace menus {

class InAppLoadingMenu : public engine::Component {
    CHECKPOINT_COMPONENT(InAppLoadingMenu)
  public:
    void destroyMe();

    static void RegisterBindings(engine::BindingBuilder<InAppLoadingMenu>& b);
};

}  // namespace menus
