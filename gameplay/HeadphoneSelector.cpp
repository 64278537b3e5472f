/*
 * Binds the headphone index and list by name, once the client-driven base selector has registered
 * its own bindings.
 */
#include "gameplay/HeadphoneSelector.h"

#include "gameplay/AI_Info.h"

namespace gameplay {

void HeadphoneSelector::RegisterBindings(engine::BindingBuilder<HeadphoneSelector>& b) {
    ClientVariantSelector::RegisterBindings(b);
    b.Field("Headphone", &HeadphoneSelector::Headphone);
    b.Field("Headphones", &HeadphoneSelector::Headphones);
}

}  // namespace gameplay
