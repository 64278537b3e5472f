// A dialogue that flies in from a random screen edge when it opens and out past another when
// its close button is pressed, then hides.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace menus {

class DialogAnimation : public engine::Component {
    CHECKPOINT_COMPONENT(DialogAnimation)
  public:
    int lastEdge = -1;  // 0 right, 1 left, 2 bottom, 3 top: where it last came from or went

    void OnEnable() override;
    void playAnimation();
    void exitAnimation();
    void hideObject();

    static void RegisterBindings(engine::BindingBuilder<DialogAnimation>& b);

  private:
    int DrawEdge();
};

}  // namespace menus
