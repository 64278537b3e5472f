/*
 * Publishes the shirt index and shirt list by name, after the bindings shared through
 * VariantSelector.
 */
#include "gameplay/ShirtSelector.h"

namespace gameplay {

void ShirtSelector::RegisterBindings(engine::BindingBuilder<ShirtSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Shirt", &ShirtSelector::Shirt);
    b.Field("Shirts", &ShirtSelector::Shirts);
}

}  // namespace gameplay
