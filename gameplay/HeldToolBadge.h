// The badge on the use button that shows what the guard holds: the picture of his tool, by
// the tool's number, on an image of its own over the button's face. It follows the guard's
// hand whenever the button shows; a tool without a picture takes the badge away.
#pragma once

#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace gameplay {

class HeldToolBadge : public engine::Component {
    CHECKPOINT_COMPONENT(HeldToolBadge)
  public:
    engine::Ref<engine::Image> badge;     // designer-set: the image the picture is shown on
    std::vector<engine::Sprite> sprites;  // designer-set: by tool number (0: none)

    void LateUpdate() override;
    static void RegisterBindings(engine::BindingBuilder<HeldToolBadge>& b);
};

}  // namespace gameplay
