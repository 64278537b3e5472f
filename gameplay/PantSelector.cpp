/*
 * Adds the trouser index and list to the bindings inherited from the variant selector.
 */
#include "gameplay/PantSelector.h"

namespace gameplay {

void PantSelector::RegisterBindings(engine::BindingBuilder<PantSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Pant", &PantSelector::Pant);
    b.Field("Pants", &PantSelector::Pants);
}

}  // namespace gameplay
