/*
 * Binds the hat index and list by name, after the client-driven base selector's bindings.
 */
#include "gameplay/HatSelector.h"

#include "gameplay/AI_Info.h"

namespace gameplay {

void HatSelector::RegisterBindings(engine::BindingBuilder<HatSelector>& b) {
    ClientVariantSelector::RegisterBindings(b);
    b.Field("Hat", &HatSelector::Hat);
    b.Field("Hats", &HatSelector::Hats);
}

}  // namespace gameplay
