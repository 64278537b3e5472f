#include "gameplay/HeadphoneSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void HeadphoneSelector::InspectFields(nlohmann::json& f) const {
    ClientVariantSelector::InspectFields(f);
    engine::Field(f, "Headphone", Headphone);
    engine::Field(f, "Headphones", Headphones);
}

}  // namespace gameplay
