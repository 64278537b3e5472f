/*
 * Publishes the shoe index and shoe list by name, after VariantSelector's shared bindings.
 */
#include "gameplay/ShoeSelector.h"

namespace gameplay {

void ShoeSelector::RegisterBindings(engine::BindingBuilder<ShoeSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Shoe", &ShoeSelector::Shoe);
    b.Field("Shoes", &ShoeSelector::Shoes);
}

}  // namespace gameplay
