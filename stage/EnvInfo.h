// Marks the environment root of a stage scene; it holds nothing yet.
#pragma once

#include "engine/core/Component.h"

namespace stage {

class EnvInfo : public engine::Component {
    CHECKPOINT_COMPONENT(EnvInfo)
};

}  // namespace stage
