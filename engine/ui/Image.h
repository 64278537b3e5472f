// A picture on screen: icons, button faces, overlays and the crosshair. It shows a sprite
// tinted by a colour; a fill amount below 1 shows only part of it (timers, bars), and touches on
// pixels more transparent than the hit threshold pass through to what lies behind.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Component {
    CHECKPOINT_COMPONENT(Image)
  public:
    Sprite sprite;                           // empty: a plain rectangle of `color`
    glm::vec4 color{1.0f};                   // r, g, b, a from 0 to 1
    float alphaHitTestMinimumThreshold = 0;  // 0: the whole rectangle takes touches

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // Sizes the element's rectangle to the sprite's pixel size. Without a sprite or a
    // RectTransform it warns and changes nothing.
    void SetNativeSize();

    static void RegisterBindings(BindingBuilder<Image>& b);

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
