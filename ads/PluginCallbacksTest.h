// The ads test listener: logs the controller's reward results, opens the five-star dialog when
// asked to, and probes one remote value. It lives for the whole run; no game flow uses it.
#pragma once

#include <string>

#include "ads/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticEvent.h"
#include "engine/core/World.h"

namespace ads {

class PluginCallbacksTest : public engine::Component {
    CHECKPOINT_COMPONENT(PluginCallbacksTest)
  public:
    static inline engine::Ref<PluginCallbacksTest> instance;
    // The live listener; logs an error when there is none.
    static PluginCallbacksTest* Instance();

    std::string dummyRemoteKey;
    int dummyDefaultRemoteValue = 0;
    // The five-star dialog, for a landscape and for a portrait screen.
    engine::ObjectTemplate rateDialog, portraitRateDialog;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void promptReviewDialog();
    void OnRemoteDataFetched(const nlohmann::json& values);

    static void RegisterBindings(engine::BindingBuilder<PluginCallbacksTest>& b);

  private:
    engine::StaticEvent<>::Id earned_ = 0, noVideo_ = 0, cancelled_ = 0, review_ = 0;
    engine::StaticEvent<const nlohmann::json&>::Id remote_ = 0;
};

}  // namespace ads
