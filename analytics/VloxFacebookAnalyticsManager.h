// The place of a further analytics service in the start-up scene; the game calls none yet.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace analytics {

class VloxFacebookAnalyticsManager : public engine::Component {
    CHECKPOINT_COMPONENT(VloxFacebookAnalyticsManager)
  public:
    static void RegisterBindings(engine::BindingBuilder<VloxFacebookAnalyticsManager>&) {}
};

}  // namespace analytics
