// The fade-in from black at the start of a scene: a full-screen black image that clears over
// about a hundred frames and then takes itself away (or only hides, to be used again).
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace menus {

class BrightUp : public engine::Component {
    CHECKPOINT_COMPONENT(BrightUp)
  public:
    bool isDestroyed = true;
    engine::Ref<engine::Image> image;
    float currentTrans = 255;

    void OnEnable() override;
    void LateUpdate() override;

    static void RegisterBindings(engine::BindingBuilder<BrightUp>& b);
};

}  // namespace menus
