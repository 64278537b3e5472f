// The menus' run state: the handles of the menu managers, as a new run starts with them. Every
// header that keeps one includes this one, so the reset is registered wherever it is used and
// runs whenever a world is built.
#pragma once

#include "engine/core/RunState.h"

namespace menus {

void ResetRunState();

inline const bool kRunStateRegistered = engine::AddRunStateReset(&ResetRunState);

}  // namespace menus
