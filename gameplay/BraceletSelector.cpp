#include "gameplay/BraceletSelector.h"

namespace gameplay {

void BraceletSelector::RegisterBindings(engine::BindingBuilder<BraceletSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Bracelet", &BraceletSelector::Bracelet)
        .Field("Bracelets", &BraceletSelector::Bracelets);
}

}  // namespace gameplay
