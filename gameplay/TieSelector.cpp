/*
 * Adds the tie index and tie list to the bindings inherited from the base selector.
 */
#include "gameplay/TieSelector.h"

namespace gameplay {

void TieSelector::RegisterBindings(engine::BindingBuilder<TieSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Tie", &TieSelector::Tie);
    b.Field("Ties", &TieSelector::Ties);
}

}  // namespace gameplay
