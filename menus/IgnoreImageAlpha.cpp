/*
 * Each enable sets the alpha hit threshold of the Image on the same object to 0.5, if there is
 * one.
 */
#include "menus/IgnoreImageAlpha.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace menus {

void IgnoreImageAlpha::OnEnable() {
    if (auto* image = gameObject().GetComponent<engine::Image>())
        image->alphaHitTestMinimumThreshold = 0.5f;
}

void IgnoreImageAlpha::RegisterBindings(engine::BindingBuilder<IgnoreImageAlpha>& b) { (void)b; }

}  // namespace menus
