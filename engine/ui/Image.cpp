/*
 * Clamps an image's fill, sizes its rectangle to its sprite and gives the bindings their names.
 * Sizing works through the RectTransform on the same object, whose setters place the element and
 * those inside it again.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    auto* rt = gameObject().GetComponent<RectTransform>();
    // The sprite is tested first, so an image lacking both reports only the missing sprite; null
    // means the sizing can go ahead.
    const char* problem = sprite.empty() ? "it has no sprite"
                          : !rt          ? "it has no RectTransform"
                                         : nullptr;
    if (problem) {
        LogWarning("Image on '" + gameObject().name + "' cannot take its native size: " + problem);
        return;
    }
    // The native size is the whole size, so the rectangle no longer stretches with its parent.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite.size);
}

void Image::RegisterBindings(BindingBuilder<Image>& b) {
    b.Field("sprite", &Image::sprite);
    b.Get("spriteSize", [](const Image& c) { return c.sprite.size; });
    b.Field("color", &Image::color);
    // Writes go through the setter, so a bound value of 1.5 is stored as 1.
    b.Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    b.Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
}

}  // namespace engine
