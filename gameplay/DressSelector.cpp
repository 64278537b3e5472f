#include "gameplay/DressSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void DressSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Dress", Dress);
    engine::Field(f, "Dresses", Dresses);
}

}  // namespace gameplay
