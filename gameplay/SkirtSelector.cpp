/*
 * Publishes the skirt index and skirt list by name, after the bindings shared through
 * VariantSelector.
 */
#include "gameplay/SkirtSelector.h"

namespace gameplay {

void SkirtSelector::RegisterBindings(engine::BindingBuilder<SkirtSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Skirt", &SkirtSelector::Skirt);
    b.Field("Skirts", &SkirtSelector::Skirts);
}

}  // namespace gameplay
