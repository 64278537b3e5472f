#include "gameplay/WatchSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void WatchSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Watch", Watch);
    engine::Field(f, "Watches", Watches);
}

}  // namespace gameplay
