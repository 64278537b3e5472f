/*
 * Reads and writes blend shape weights by index or by name. The index routes share Has, which
 * checks the range and logs the warning, while the name route searches first and warns by itself.
 * Weights are stored as given, so keeping them within range is up to the caller.
 */
#include "engine/render/SkinnedMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool SkinnedMesh::Has(int index) const {
    if (index >= 0 && index < blendShapeCount()) return true;
    LogWarning("SkinnedMesh on '" + gameObject().name + "' has no blend shape " +
               std::to_string(index) + " (it has " + std::to_string(blendShapes.size()) + ")");
    return false;
}

int SkinnedMesh::GetBlendShapeIndex(std::string_view name) const {
    // Searches in model order, so the first of two shapes with the same name wins.
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SkinnedMesh::GetBlendShapeName(int index) const {
    static const std::string none;
    // Tests the range without Has, so a bad index gives an empty name and no warning.
    return index >= 0 && index < blendShapeCount() ? blendShapes[static_cast<size_t>(index)].name
                                                   : none;
}

float SkinnedMesh::GetBlendShapeWeight(int index) const {
    return Has(index) ? blendShapes[static_cast<size_t>(index)].weight : 0.0f;
}

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
    if (Has(index)) blendShapes[static_cast<size_t>(index)].weight = weight;
}

void SkinnedMesh::SetBlendShapeWeight(std::string_view name, float weight) {
    const int index = GetBlendShapeIndex(name);
    if (index < 0) {
        LogWarning("SkinnedMesh on '" + gameObject().name + "' has no blend shape '" +
                   std::string(name) + "'");
        return;
    }
    blendShapes[static_cast<size_t>(index)].weight = weight;
}

void SkinnedMesh::RegisterBindings(BindingBuilder<SkinnedMesh>& b) {
    Renderer::RegisterBindings(b);
    b.Get("blendShapes", [](const SkinnedMesh& m) {
        nlohmann::json shapes = nlohmann::json::object();
        // Keyed by name: of two shapes sharing one, the later weight is what shows.
        for (const auto& s : m.blendShapes) shapes[s.name] = s.weight;
        return shapes;
    });
}

}  // namespace engine
