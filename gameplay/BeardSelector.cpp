/*
 * Exposes the beard index and list by name, after the base selector's own bindings.
 */
#include "gameplay/BeardSelector.h"

namespace gameplay {

void BeardSelector::RegisterBindings(engine::BindingBuilder<BeardSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Beard", &BeardSelector::Beard);
    b.Field("Beards", &BeardSelector::Beards);
}

}  // namespace gameplay
