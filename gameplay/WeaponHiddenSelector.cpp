#include "gameplay/WeaponHiddenSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void WeaponHiddenSelector::Setup() {
    ClientVariantSelector::Setup();
    selectedObject.reset();
    if (have && rnd >= 0 && rnd < static_cast<int>(WeaponsHidden.size()))
        selectedObject = WeaponsHidden[static_cast<size_t>(rnd)];
}

void WeaponHiddenSelector::InspectFields(nlohmann::json& f) const {
    ClientVariantSelector::InspectFields(f);
    engine::Field(f, "WeaponsHidden", WeaponsHidden);
    engine::Field(f, "selectedObject", selectedObject);
}

}  // namespace gameplay
