/*
 * Publishes the skin index and skin list by name, after VariantSelector's shared bindings.
 */
#include "gameplay/SkinSelector.h"

namespace gameplay {

void SkinSelector::RegisterBindings(engine::BindingBuilder<SkinSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Skin", &SkinSelector::Skin);
    b.Field("Skins", &SkinSelector::Skins);
}

}  // namespace gameplay
