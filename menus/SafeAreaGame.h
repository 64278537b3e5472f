// The gameplay screens' safe-area panel: the same as the menus' MySafeArea under its own name.
#pragma once

#include "menus/MySafeArea.h"

namespace menus {

class SafeAreaGame : public MySafeArea {
    CHECKPOINT_COMPONENT(SafeAreaGame)
  public:
    static void RegisterBindings(engine::BindingBuilder<SafeAreaGame>& b) {
        MySafeArea::RegisterBindings(b);
    }
};

}  // namespace menus
