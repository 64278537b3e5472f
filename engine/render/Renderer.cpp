/*
 * Guards access to the material slots: a write replaces an existing slot and never grows the list.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Renderer::SetMaterial(int index, std::string material) {
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        LogWarning(std::string(TypeName()) + " on '" + gameObject().name +
                   "' has no material slot " + std::to_string(index) + " (it has " +
                   std::to_string(materials.size()) + ")");
        return;
    }
    materials[static_cast<size_t>(index)] = std::move(material);
}

const std::string& Renderer::material() const {
    // The static string outlives the call, so the returned reference stays valid when there are no
    // slots.
    static const std::string none;
    return materials.empty() ? none : materials.front();
}

}  // namespace engine
