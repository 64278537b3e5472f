/*
 * Keeps the two flags behind the highlight. Ordinary switching passes through SetOutline, which
 * drops switch-off requests once SetPermanentRed has run; no method here clears the fixed red flag
 * again.
 */
#include "engine/render/Outline.h"

namespace engine {

void Outline::RegisterBindings(BindingBuilder<Outline>& b) {
    b.Op("OutlineOn", &Outline::OutlineOn);
    b.Op("OutlineOff", &Outline::OutlineOff);
    b.Op("SetPermanentRed", &Outline::SetPermanentRed);
    b.Get("isOn", &Outline::isOn);
    b.Get("fixedRed", &Outline::fixedRed);
    b.Get("visible", &Outline::visible);
    b.Get("color", &Outline::displayColor);
    b.Field("width", &Outline::width);
}

void Outline::SetOutline(bool on) {
    if (!on && fixedRed_) return;
    on_ = on;
}

void Outline::SetPermanentRed() {
    fixedRed_ = true;
    color = kFixedRed;
    on_ = true;
}

}  // namespace engine
