// Marks a hazard of a stage scene that was meant to fail the level when the player runs
// into it; it does nothing yet (the players it would tell apart are "Player", "PlayerT" and
// "PlayerC").
#pragma once

#include "engine/core/Component.h"

namespace stage {

class LEvelFail : public engine::Component {
    CHECKPOINT_COMPONENT(LEvelFail)
};

}  // namespace stage
