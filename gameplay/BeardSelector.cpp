#include "gameplay/BeardSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void BeardSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Beard", Beard);
    engine::Field(f, "Beards", Beards);
}

}  // namespace gameplay
