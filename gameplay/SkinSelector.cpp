#include "gameplay/SkinSelector.h"

namespace gameplay {

void SkinSelector::RegisterBindings(engine::BindingBuilder<SkinSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Skin", &SkinSelector::Skin).Field("Skins", &SkinSelector::Skins);
}

}  // namespace gameplay
