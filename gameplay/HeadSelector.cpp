/*
 * Binds the head index and list by name, after those of the client-driven base selector.
 */
#include "gameplay/HeadSelector.h"

#include "gameplay/AI_Info.h"

namespace gameplay {

void HeadSelector::RegisterBindings(engine::BindingBuilder<HeadSelector>& b) {
    ClientVariantSelector::RegisterBindings(b);
    b.Field("Head", &HeadSelector::Head);
    b.Field("Heads", &HeadSelector::Heads);
}

}  // namespace gameplay
