#include "gameplay/HairSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void HairSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Hairstyle", Hairstyle);
    engine::Field(f, "Hairstyles", Hairstyles);
}

}  // namespace gameplay
