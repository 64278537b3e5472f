#include "gameplay/BriefcaseSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void BriefcaseSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Briefcase", Briefcase);
    engine::Field(f, "Briefcases", Briefcases);
}

}  // namespace gameplay
