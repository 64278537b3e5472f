/*
 * Binds the weapon fields and, after the base Setup, keeps the entry at `rnd`.
 */
#include "gameplay/WeaponSelector.h"

#include "gameplay/AI_Info.h"

namespace gameplay {

void WeaponSelector::RegisterBindings(engine::BindingBuilder<WeaponSelector>& b) {
    ClientVariantSelector::RegisterBindings(b);
    b.Field("Weapon", &WeaponSelector::Weapon);
    b.Field("Weapons", &WeaponSelector::Weapons);
    b.Field("selectedObject", &WeaponSelector::selectedObject);
}

void WeaponSelector::Setup() {
    ClientVariantSelector::Setup();
    // With 20 weapons, an `rnd` of 20 or -1 fails the check below and leaves this empty.
    selectedObject.reset();
    if (have && rnd >= 0 && rnd < static_cast<int>(Weapons.size()))
        selectedObject = Weapons[static_cast<size_t>(rnd)];
}

}  // namespace gameplay
