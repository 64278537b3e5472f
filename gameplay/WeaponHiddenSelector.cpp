/*
 * Binds the hidden-weapon fields and records the entry at `rnd` once the base Setup has run.
 */
#include "gameplay/WeaponHiddenSelector.h"

#include "gameplay/AI_Info.h"

namespace gameplay {

void WeaponHiddenSelector::Setup() {
    ClientVariantSelector::Setup();
    // Cleared first, so a repeated Setup with `have` false keeps no earlier weapon.
    selectedObject.reset();
    if (have && rnd >= 0 && rnd < static_cast<int>(WeaponsHidden.size()))
        selectedObject = WeaponsHidden[static_cast<size_t>(rnd)];
}

void WeaponHiddenSelector::RegisterBindings(engine::BindingBuilder<WeaponHiddenSelector>& b) {
    ClientVariantSelector::RegisterBindings(b);
    b.Field("WeaponsHidden", &WeaponHiddenSelector::WeaponsHidden);
    b.Field("selectedObject", &WeaponHiddenSelector::selectedObject);
}

}  // namespace gameplay
