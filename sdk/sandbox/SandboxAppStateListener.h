// Sits on the sandbox's long-lived object and passes the world's application pause on to the
// app-state notifier.
#pragma once

#include "engine/core/Component.h"
#include "sdk/sandbox/SandboxAppState.h"

namespace sdk {

class SandboxAppStateListener : public engine::Component {
    CHECKPOINT_COMPONENT(SandboxAppStateListener)
  public:
    SandboxAppState* notifier = nullptr;
    void OnApplicationPause(bool paused) override {
        if (notifier) notifier->Paused(paused);
    }
};

}  // namespace sdk
