#include "gameplay/SkirtSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void SkirtSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Skirt", Skirt);
    engine::Field(f, "Skirts", Skirts);
}

}  // namespace gameplay
