#include "gameplay/EarringSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void EarringSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Earring", Earring);
    engine::Field(f, "Earrings", Earrings);
}

}  // namespace gameplay
