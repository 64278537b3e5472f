/*
 * Each enable restarts the image at full black, and LateUpdate thins it by a fixed amount per
 * frame, whatever the frame time.
 */
#include "menus/BrightUp.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace menus {

void BrightUp::OnEnable() {
    if (auto* own = gameObject().GetComponent<engine::Image>()) image = engine::RefOf(*own);
    currentTrans = 255;
    if (auto* i = image.get()) i->SetEnabled(true);
}

void BrightUp::LateUpdate() {
    auto* i = image.get();
    if (!i || !i->enabled()) return;
    // The alpha falls from 1 in steps of 2.5 / 255, so 102 frames are drawn and the next one
    // removes or hides the image.
    if (currentTrans > 0) {
        i->color = {0, 0, 0, currentTrans / 255};
        currentTrans -= 2.5f;
        return;
    }
    if (isDestroyed)
        world().Destroy(gameObject());
    else
        i->SetEnabled(false);
}

void BrightUp::RegisterBindings(engine::BindingBuilder<BrightUp>& b) {
    b.Field("isDestroyed", &BrightUp::isDestroyed)
        .Field("image", &BrightUp::image)
        .Field("currentTrans", &BrightUp::currentTrans);
}

}  // namespace menus
