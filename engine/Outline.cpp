/*
 * Keeps an outline's on/off switch and colour, with a permanent red state that, once entered,
 * refuses requests to switch the outline off.
 */
#include "engine/Outline.h"

#include "engine/Inspect.h"

namespace engine {

void Outline::RegisterBindings(BindingBuilder<Outline>& b) {
    b.Op("OutlineOn", &Outline::OutlineOn);
    b.Op("OutlineOff", &Outline::OutlineOff);
    b.Op("SetPermanentRed", &Outline::SetPermanentRed);
}

void Outline::SetOutline(bool on) {
    // After SetPermanentRed an off request is dropped, while SetOutline(true) still goes through.
    if (!on && fixedRed_) return;
    on_ = on;
}

void Outline::SetPermanentRed() {
    fixedRed_ = true;
    color = kFixedRed;
    on_ = true;
}

void Outline::InspectFields(nlohmann::json& fields) const {
    Field(fields, "isOn", on_);
    Field(fields, "fixedRed", fixedRed_);
    Field(fields, "visible", visible());
    Field(fields, "color", displayColor());
    Field(fields, "width", width);
}

}  // namespace engine
