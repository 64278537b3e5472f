/*
 * Generates a binding function for each row of the selector table, and spells out the two weapon
 * selectors, which also bind `selectedObject`. Their Setup runs the base Setup first and then
 * stores what Chosen returns.
 */
#include "gameplay/VariantSelectors.h"

#include "gameplay/AI_Info.h"

namespace gameplay {

// The field names double as the bound names: HatSelector binds "Hat" and "Hats", so renaming a
// column entry renames its binding. MAX and N are accepted only to match the row's six columns.
#define CHECKPOINT_BIND_VARIANT_SELECTOR(T, Base, MAX, N, Index, List) \
    void T::RegisterBindings(engine::BindingBuilder<T>& b) {           \
        Base::RegisterBindings(b);                                     \
        b.Field(#Index, &T::Index);                                    \
        b.Field(#List, &T::List);                                      \
    }

CHECKPOINT_VARIANT_SELECTORS(CHECKPOINT_BIND_VARIANT_SELECTOR)

void WeaponSelector::RegisterBindings(engine::BindingBuilder<WeaponSelector>& b) {
    ClientVariantSelector::RegisterBindings(b);
    b.Field("Weapon", &WeaponSelector::Weapon);
    b.Field("Weapons", &WeaponSelector::Weapons);
    b.Field("selectedObject", &WeaponSelector::selectedObject);
}

void WeaponSelector::Setup() {
    ClientVariantSelector::Setup();
    selectedObject = Chosen();
}

void WeaponHiddenSelector::RegisterBindings(engine::BindingBuilder<WeaponHiddenSelector>& b) {
    ClientVariantSelector::RegisterBindings(b);
    b.Field("WeaponsHidden", &WeaponHiddenSelector::WeaponsHidden);
    b.Field("selectedObject", &WeaponHiddenSelector::selectedObject);
}

void WeaponHiddenSelector::Setup() {
    ClientVariantSelector::Setup();
    selectedObject = Chosen();
}

}  // namespace gameplay
