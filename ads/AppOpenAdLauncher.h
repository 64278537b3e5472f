// Starts the app-open ads once the second network is ready, asks the facade for the first-start
// one, and decides on every return to the foreground whether one may show: never on the return
// from another full-screen ad. It lives for the whole run.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/GenericSingletonClass.h"
#include "engine/core/StaticEvent.h"
#include "sdk/Event.h"

namespace ads {

class AppOpenAdLauncher : public engine::GenericSingletonClass<AppOpenAdLauncher> {
    CHECKPOINT_COMPONENT(AppOpenAdLauncher)
  public:
    enum class AppOpenShowCallStyle { AppState = 0, AppPause = 1, AppFocus = 2 };

    // --- designer-set
    bool showShowOpenAdOnOpen = false;
    bool shouldShowAoaAfterInter = false;
    AppOpenShowCallStyle callStyle = AppOpenShowCallStyle::AppState;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // The network is ready.
    void LoadAd();
    // The return-to-foreground decision.
    void ShowAOAAd();

    static void RegisterBindings(engine::BindingBuilder<AppOpenAdLauncher>& b);

  private:
    engine::StaticEvent<>::Id initListener_ = 0;
    sdk::Listener appState_;
};

}  // namespace ads
