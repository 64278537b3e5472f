// The sandbox ad networks, consent, store review and app-state notifier of one world, as an
// engine system: it answers them from the frame loop, beats the not-responding supervisor's
// heart at the end of every frame, and installs them as the run's advertising services for
// as long as it lives.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "sdk/sandbox/SandboxAppState.h"

namespace sdk {

class SandboxCore;
class SandboxMediation;
class SandboxDirect;
class SandboxConsent;
class SandboxReview;

class SandboxServices : public engine::EngineSystem {
  public:
    explicit SandboxServices(engine::World& world);
    ~SandboxServices() override;

    // The sandbox of `world`, added to it and installed on first use.
    static SandboxServices& Of(engine::World& world);

    void AfterUpdate() override;
    void AfterLateUpdate() override;

    SandboxCore& core() { return *core_; }
    SandboxMediation& mediation() { return *mediation_; }
    SandboxDirect& direct() { return *direct_; }
    SandboxConsent& consent() { return *consent_; }
    SandboxReview& review() { return *review_; }
    SandboxAppState& appState() { return appState_; }

  private:
    engine::World& world_;
    std::shared_ptr<SandboxCore> core_;
    std::shared_ptr<SandboxMediation> mediation_;
    std::shared_ptr<SandboxDirect> direct_;
    std::unique_ptr<SandboxConsent> consent_;
    std::unique_ptr<SandboxReview> review_;
    SandboxAppState appState_;
    engine::Ref<engine::GameObject> listener_;
};

}  // namespace sdk
