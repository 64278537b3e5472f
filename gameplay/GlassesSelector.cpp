/*
 * Exposes the glasses index and list to the engine's bindings, on top of what the base class
 * registers.
 */
#include "gameplay/GlassesSelector.h"

#include "gameplay/AI_Info.h"

namespace gameplay {

void GlassesSelector::RegisterBindings(engine::BindingBuilder<GlassesSelector>& b) {
    ClientVariantSelector::RegisterBindings(b);
    b.Field("Glass", &GlassesSelector::Glass);
    b.Field("Glasses", &GlassesSelector::Glasses);
}

}  // namespace gameplay
