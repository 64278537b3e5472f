// The start-up of an audio-advertising service: one live copy that asks for the service's
// start-up 2 s after it is created. The game calls no such service yet.
#pragma once

#include <string>

#include "analytics/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace analytics {

class OdeeManager : public engine::Component {
    CHECKPOINT_COMPONENT(OdeeManager)
  public:
    static inline engine::Ref<OdeeManager> Instance;

    void InitializeOdeeSDK() {}
    void ShowIconAd() {}
    void RemoveAd() {}
    void OnInitializationFinished() {}
    void OnInitializationFailed(int, std::string) {}
    void SubscribePlacement(std::string) {}

    void Awake() override;
    static void RegisterBindings(engine::BindingBuilder<OdeeManager>& b);
};

}  // namespace analytics
