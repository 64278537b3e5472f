/*
 * Two operations, bound by name, write one flag that keeps its state between them, so a reader may
 * poll it.
 */
#include "stage/ButtonPressing.h"

namespace stage {

void ButtonPressing::OnPointerDown() { pressing = true; }

void ButtonPressing::OnPointerUp() { pressing = false; }

void ButtonPressing::RegisterBindings(engine::BindingBuilder<ButtonPressing>& b) {
    b.Op("OnPointerDown", &ButtonPressing::OnPointerDown);
    b.Op("OnPointerUp", &ButtonPressing::OnPointerUp);
    b.Field("pressing", &ButtonPressing::pressing);
}

}  // namespace stage
