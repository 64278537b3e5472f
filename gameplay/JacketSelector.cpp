#include "gameplay/JacketSelector.h"

namespace gameplay {

void JacketSelector::RegisterBindings(engine::BindingBuilder<JacketSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Jacket", &JacketSelector::Jacket).Field("Jackets", &JacketSelector::Jackets);
}

}  // namespace gameplay
