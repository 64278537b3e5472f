#include "sdk/sandbox/SandboxAppState.h"

namespace sdk {

void SandboxAppState::Paused(bool paused) {
    const AppState now = paused ? AppState::Background : AppState::Foreground;
    if (now == state_) return;
    state_ = now;
    stateChanged.Raise(now);
}

}  // namespace sdk
