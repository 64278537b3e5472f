#include "gameplay/ClientVariantSelector.h"

#include "engine/GameObject.h"
#include "engine/Inspect.h"
#include "gameplay/AI_Info.h"

namespace gameplay {

void ClientVariantSelector::Prepare() {
    auto* ai = gameObject().GetComponent<AI_Info>();
    aI_Info = ai ? engine::RefOf(*ai) : engine::Ref<AI_Info>();
}

void ClientVariantSelector::InspectFields(nlohmann::json& f) const {
    VariantSelector::InspectFields(f);
    engine::Field(f, "aI_Info", aI_Info);
}

}  // namespace gameplay
