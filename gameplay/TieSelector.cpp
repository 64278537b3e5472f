#include "gameplay/TieSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void TieSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Tie", Tie);
    engine::Field(f, "Ties", Ties);
}

}  // namespace gameplay
