#include "gameplay/ShirtSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void ShirtSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Shirt", Shirt);
    engine::Field(f, "Shirts", Shirts);
}

}  // namespace gameplay
