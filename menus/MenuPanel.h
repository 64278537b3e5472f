// A panel of the menus that its buttons open and close (the daily reward, the wheel, the
// wardrobe). With `closeAfter` above 0 it closes itself that long after it opens: an ad-break
// overlay that no advertising takes over still gives the screen back.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace menus {

class MenuPanel : public engine::Component {
    CHECKPOINT_COMPONENT(MenuPanel)
  public:
    float closeAfter = 0;

    void Open();
    void Close();

    void OnEnable() override;

    static void RegisterBindings(engine::BindingBuilder<MenuPanel>& b);
};

}  // namespace menus
