/*
 * Registers the base selector's bindings first, then Earring and Earrings under their own names.
 */
#include "gameplay/EarringSelector.h"

namespace gameplay {

void EarringSelector::RegisterBindings(engine::BindingBuilder<EarringSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Earring", &EarringSelector::Earring);
    b.Field("Earrings", &EarringSelector::Earrings);
}

}  // namespace gameplay
