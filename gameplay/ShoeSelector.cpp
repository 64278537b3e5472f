#include "gameplay/ShoeSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void ShoeSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Shoe", Shoe);
    engine::Field(f, "Shoes", Shoes);
}

}  // namespace gameplay
