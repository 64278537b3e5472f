// Marks the player's car in a stage scene; it holds nothing yet.
#pragma once

#include "engine/core/Component.h"

namespace stage {

class PlayerCarInfo : public engine::Component {
    CHECKPOINT_COMPONENT(PlayerCarInfo)
};

}  // namespace stage
