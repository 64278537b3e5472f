/*
 * Binds the jacket index and list by name, after the base selector's own bindings.
 */
#include "gameplay/JacketSelector.h"

namespace gameplay {

void JacketSelector::RegisterBindings(engine::BindingBuilder<JacketSelector>& b) {
    VariantSelector::RegisterBindings(b);
    b.Field("Jacket", &JacketSelector::Jacket);
    b.Field("Jackets", &JacketSelector::Jackets);
}

}  // namespace gameplay
