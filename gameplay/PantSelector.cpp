#include "gameplay/PantSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void PantSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Pant", Pant);
    engine::Field(f, "Pants", Pants);
}

}  // namespace gameplay
