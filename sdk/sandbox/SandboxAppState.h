// The sandbox app-state notifier: reports the app going to the background and coming back, as
// the world's application pause tells (SandboxAppStateListener passes it on).
#pragma once

#include "sdk/AppStateNotifier.h"

namespace sdk {

class SandboxAppState : public AppStateNotifier {
  public:
    AppState state() const override { return state_; }
    // The app was paused (true) or resumed.
    void Paused(bool paused);

  private:
    AppState state_ = AppState::Foreground;
};

}  // namespace sdk
