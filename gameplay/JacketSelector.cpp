#include "gameplay/JacketSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void JacketSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Jacket", Jacket);
    engine::Field(f, "Jackets", Jackets);
}

}  // namespace gameplay
