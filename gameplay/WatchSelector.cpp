#include "gameplay/WatchSelector.h"

namespace gameplay {

void WatchSelector::RegisterBindings(engine::BindingBuilder<WatchSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Watch", &WatchSelector::Watch).Field("Watches", &WatchSelector::Watches);
}

}  // namespace gameplay
