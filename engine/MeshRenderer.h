// The renderer of a rigid model: a desk tool, an item of clothing, a shop button.
#pragma once

#include "engine/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    CHECKPOINT_COMPONENT(MeshRenderer)
};

}  // namespace engine
