// The renderer of a rigid model: a desk tool, an item of clothing, a shop button.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    CHECKPOINT_COMPONENT(MeshRenderer)
};

}  // namespace engine
