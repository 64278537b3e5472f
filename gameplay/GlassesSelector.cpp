#include "gameplay/GlassesSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void GlassesSelector::InspectFields(nlohmann::json& f) const {
    ClientVariantSelector::InspectFields(f);
    engine::Field(f, "Glass", Glass);
    engine::Field(f, "Glasses", Glasses);
}

}  // namespace gameplay
