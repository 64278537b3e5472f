// The analytics run state: the managers' handles, the play time counted so far and the minute
// events, as a new run starts with them. Every header that keeps some includes this one, so
// the reset is registered wherever the state is used and runs whenever a world is built.
#pragma once

#include "engine/core/RunState.h"

namespace analytics {

void ResetRunState();

inline const bool kRunStateRegistered = engine::AddRunStateReset(&ResetRunState);

}  // namespace analytics
