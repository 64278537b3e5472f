#include "gameplay/HatSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void HatSelector::InspectFields(nlohmann::json& f) const {
    ClientVariantSelector::InspectFields(f);
    engine::Field(f, "Hat", Hat);
    engine::Field(f, "Hats", Hats);
}

}  // namespace gameplay
