#include "gameplay/WeaponSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void WeaponSelector::InspectFields(nlohmann::json& f) const {
    ClientVariantSelector::InspectFields(f);
    engine::Field(f, "Weapon", Weapon);
    engine::Field(f, "Weapons", Weapons);
    engine::Field(f, "selectedObject", selectedObject);
}

void WeaponSelector::Setup() {
    ClientVariantSelector::Setup();
    selectedObject.reset();
    if (have && rnd >= 0 && rnd < static_cast<int>(Weapons.size()))
        selectedObject = Weapons[static_cast<size_t>(rnd)];
}

}  // namespace gameplay
