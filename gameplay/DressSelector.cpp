/*
 * Adds Dress and Dresses to the named fields once the base selector has bound its own.
 */
#include "gameplay/DressSelector.h"

namespace gameplay {

void DressSelector::RegisterBindings(engine::BindingBuilder<DressSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Dress", &DressSelector::Dress);
    b.Field("Dresses", &DressSelector::Dresses);
}

}  // namespace gameplay
