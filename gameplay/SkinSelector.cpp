#include "gameplay/SkinSelector.h"

#include "engine/Inspect.h"

namespace gameplay {

void SkinSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "Skin", Skin);
    engine::Field(f, "Skins", Skins);
}

}  // namespace gameplay
