// The close button of the two dialogs of a rewarded request that found no ad (no internet, no
// ad ready): it lets the next request through, reports this one as failed and closes the dialog.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"

namespace ads {

class RewardedAdAvailability : public engine::Component {
    CHECKPOINT_COMPONENT(RewardedAdAvailability)
  public:
    void DestroyGameobject();

    static void RegisterBindings(engine::BindingBuilder<RewardedAdAvailability>& b);
};

}  // namespace ads
