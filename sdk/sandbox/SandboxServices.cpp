/*
 * Builds one world's sandbox services around a shared core, installs them globally and drives them
 * from the frame loop. Of finds or adds the system, AfterUpdate runs the core's frame, and
 * AfterLateUpdate sends the heartbeat. The destructor undoes the installation and shuts the core
 * down.
 */
#include "sdk/sandbox/SandboxServices.h"

#include "sdk/ANRSupervisor.h"
#include "sdk/AdServices.h"
#include "sdk/sandbox/SandboxAppStateListener.h"
#include "sdk/sandbox/SandboxConsent.h"
#include "sdk/sandbox/SandboxCore.h"
#include "sdk/sandbox/SandboxDirect.h"
#include "sdk/sandbox/SandboxMediation.h"
#include "sdk/sandbox/SandboxReview.h"

namespace sdk {

SandboxServices::SandboxServices(engine::World& world)
    : world_(world),
      core_(std::make_shared<SandboxCore>(world)),
      mediation_(std::make_shared<SandboxMediation>(core_)),
      direct_(std::make_shared<SandboxDirect>(core_)),
      consent_(std::make_unique<SandboxConsent>(core_)),
      review_(std::make_unique<SandboxReview>(core_)) {
    AdServices::Install(
        {mediation_.get(), direct_.get(), consent_.get(), review_.get(), &appState_});
    core_->SyncReachability();
    // The stall listener is global, so it holds the core weakly and does not keep it alive past
    // this system.
    ANRSupervisor::SetStallListener([core = std::weak_ptr<SandboxCore>(core_)](double seconds) {
        if (auto c = core.lock()) c->Trace("anr", {{"seconds", seconds}});
    });
}

SandboxServices::~SandboxServices() {
    // Another world's sandbox may have been installed since; its services and supervisor must then
    // be left alone, and only this core is shut down.
    if (AdServices::Current().mediation == mediation_.get()) {
        AdServices::Uninstall();
        ANRSupervisor::SetStallListener(nullptr);
        ANRSupervisor::stop();
    }
    core_->Shutdown();
}

SandboxServices& SandboxServices::Of(engine::World& world) {
    if (auto* s = world.GetSystem<SandboxServices>()) return *s;
    return world.AddSystem<SandboxServices>(world);
}

void SandboxServices::AfterUpdate() {
    // The object that hears the app's pause; made again should a script destroy it.
    if (!listener_) {
        auto& g = world_.CreateObject("AdSandbox");
        // Survives scene loads, so pause news keeps reaching `appState_` without a new object for
        // each scene.
        world_.DontDestroyOnLoad(g);
        g.AddComponent<SandboxAppStateListener>().notifier = &appState_;
        listener_ = engine::RefOf(g);
    }
    core_->Frame();
}

void SandboxServices::AfterLateUpdate() { ANRSupervisor::Heartbeat(); }

}  // namespace sdk
