#include "gameplay/HeadSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void HeadSelector::InspectFields(nlohmann::json& f) const {
    ClientVariantSelector::InspectFields(f);
    engine::Field(f, "Head", Head);
    engine::Field(f, "Heads", Heads);
}

}  // namespace gameplay
