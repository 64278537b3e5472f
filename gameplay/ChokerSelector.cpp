/*
 * Binds Choker and Chokers by name, after whatever the base selector binds for itself.
 */
#include "gameplay/ChokerSelector.h"

namespace gameplay {

void ChokerSelector::RegisterBindings(engine::BindingBuilder<ChokerSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Choker", &ChokerSelector::Choker);
    b.Field("Chokers", &ChokerSelector::Chokers);
}

}  // namespace gameplay
