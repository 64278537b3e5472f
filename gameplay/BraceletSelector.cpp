/*
 * Binds by name the bracelet index and list that indexField() and variants() hand the base
 * selector.
 */
#include "gameplay/BraceletSelector.h"

namespace gameplay {

void BraceletSelector::RegisterBindings(engine::BindingBuilder<BraceletSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Bracelet", &BraceletSelector::Bracelet);
    b.Field("Bracelets", &BraceletSelector::Bracelets);
}

}  // namespace gameplay
