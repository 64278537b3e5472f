/*
 * Looks up the client component on the selector's own game object.
 */
#include "gameplay/ClientVariantSelector.h"

#include "engine/core/GameObject.h"
#include "gameplay/AI_Info.h"

namespace gameplay {

void ClientVariantSelector::Prepare() {
    auto* ai = gameObject().GetComponent<AI_Info>();
    // With no client there, any earlier reference is cleared.
    aI_Info = ai ? engine::RefOf(*ai) : engine::Ref<AI_Info>();
}

}  // namespace gameplay
