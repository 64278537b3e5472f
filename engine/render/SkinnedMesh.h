// The renderer of a deformable body such as a client: besides its materials it has blend
// shapes, named deformations weighted from 0 (none) to 100 (full), which make a client thin
// or fat.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/render/Renderer.h"

namespace engine {

struct BlendShape {
    std::string name{};
    float weight = 0;
};

class SkinnedMesh : public Renderer {
    CHECKPOINT_COMPONENT(SkinnedMesh)
  public:
    std::vector<BlendShape> blendShapes;  // the model's shapes, in the model's order

    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    int GetBlendShapeIndex(std::string_view name) const;  // -1 when the model has none of that name
    // Empty for an index the model does not have.
    const std::string& GetBlendShapeName(int index) const;
    // 0, with a warning, for an index the model does not have.
    float GetBlendShapeWeight(int index) const;
    // An index or name the model does not have is refused with a warning.
    void SetBlendShapeWeight(int index, float weight);
    void SetBlendShapeWeight(std::string_view name, float weight);

    static void RegisterBindings(BindingBuilder<SkinnedMesh>& b);

  private:
    bool Has(int index) const;
};

}  // namespace engine
