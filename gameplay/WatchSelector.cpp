/*
 * Binds the watch index and list for the designer, after the base's shared fields.
 */
#include "gameplay/WatchSelector.h"

namespace gameplay {

void WatchSelector::RegisterBindings(engine::BindingBuilder<WatchSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Watch", &WatchSelector::Watch);
    b.Field("Watches", &WatchSelector::Watches);
}

}  // namespace gameplay
