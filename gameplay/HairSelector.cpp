/*
 * Binds the hairstyle index and list by name, after the base selector's own bindings.
 */
#include "gameplay/HairSelector.h"

namespace gameplay {

void HairSelector::RegisterBindings(engine::BindingBuilder<HairSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Hairstyle", &HairSelector::Hairstyle);
    b.Field("Hairstyles", &HairSelector::Hairstyles);
}

}  // namespace gameplay
