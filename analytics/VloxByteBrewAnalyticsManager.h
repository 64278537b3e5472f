// The place of one more analytics service in the start-up scene; the game calls none yet.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace analytics {

class VloxByteBrewAnalyticsManager : public engine::Component {
    CHECKPOINT_COMPONENT(VloxByteBrewAnalyticsManager)
  public:
    static void RegisterBindings(engine::BindingBuilder<VloxByteBrewAnalyticsManager>&) {}
};

}  // namespace analytics
