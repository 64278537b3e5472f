// The store's in-app review, as the rating prompt asks for it: request the review flow, then
// launch it with what came back. An error on the way ends it silently.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "sdk/Event.h"
#include "sdk/ReviewSdk.h"

namespace ads {

class InappReviewManager : public engine::Component {
    CHECKPOINT_COMPONENT(InappReviewManager)
  public:
    // Asked for by the facade on every fifth judged client.
    void showRateMenu();
    // The review sequence itself.
    void requireRate();

    static void RegisterBindings(engine::BindingBuilder<InappReviewManager>& b);

  private:
    engine::Sequence Review();
    sdk::Listener pending_, launch_;
    bool reviewing_ = false;
};

}  // namespace ads
