// Marks the object a stage scene loads its level from; it holds nothing yet.
#pragma once

#include "engine/core/Component.h"

namespace stage {

class LevelLoader : public engine::Component {
    CHECKPOINT_COMPONENT(LevelLoader)
};

}  // namespace stage
