// The advertising run state: the switches and flags of AdConstants, the controllers' events and
// manager handles, the app-open slots and the consent start-up, as a new run starts with them.
// Every header that keeps some includes this one, so the reset is registered wherever the
// state is used and runs whenever a world is built.
#pragma once

#include "engine/core/RunState.h"

namespace ads {

void ResetRunState();

inline const bool kRunStateRegistered = engine::AddRunStateReset(&ResetRunState);

}  // namespace ads
