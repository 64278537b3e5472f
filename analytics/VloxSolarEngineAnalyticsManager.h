// The start-up of a further attribution service. The game calls no such service yet: this holds
// its entry points and the start-up retry, so the scene and the revenue call points stay as
// they are when one is filled in.
#pragma once

#include "analytics/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/DirectAdsSdk.h"
#include "sdk/MediationSdk.h"

namespace analytics {

class VloxSolarEngineAnalyticsManager : public engine::Component {
    CHECKPOINT_COMPONENT(VloxSolarEngineAnalyticsManager)
  public:
    static inline engine::Ref<VloxSolarEngineAnalyticsManager> instance;

    // The service's start-up call: no service is called.
    void InitSolarEngine() {}
    // The start-up's answer: complete, or a cause that is retried 10 s later.
    void onInitCallback(int code);
    // Revenue reports, taking what the analytics manager's take: no service is called.
    void PaidAdAnalytics(const sdk::ImpressionData*) {}
    void PaidAdAnalytics(const std::string&, const sdk::ResponseInfo*, const sdk::AdValue*) {}

    void Awake() override { instance = engine::RefOf(*this); }
    static void RegisterBindings(engine::BindingBuilder<VloxSolarEngineAnalyticsManager>& b);
};

}  // namespace analytics
