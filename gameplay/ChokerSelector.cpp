#include "gameplay/ChokerSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void ChokerSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Choker", Choker);
    engine::Field(f, "Chokers", Chokers);
}

}  // namespace gameplay
