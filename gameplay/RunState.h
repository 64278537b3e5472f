// The gameplay run state: the process-wide flags of StaticVariables, the characters unlocked in
// memory and the managers' handles, as a new run starts with them. Every header that keeps some
// includes this one, so the reset is registered wherever the state is used and runs whenever a
// world is built.
#pragma once

#include "engine/core/RunState.h"

namespace gameplay {

void ResetRunState();

inline const bool kRunStateRegistered = engine::AddRunStateReset(&ResetRunState);

}  // namespace gameplay
