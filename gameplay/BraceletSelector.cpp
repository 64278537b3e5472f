#include "gameplay/BraceletSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void BraceletSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Bracelet", Bracelet);
    engine::Field(f, "Bracelets", Bracelets);
}

}  // namespace gameplay
