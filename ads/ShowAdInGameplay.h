// The level's "SHOW AD IN 5" countdown: five seconds, then it raises `countdownOver` (the level
// controller restarts its ad-after-time timer on it) and puts itself away. It asks for no ad
// itself.
#pragma once

#include "ads/RunState.h"
#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/Text.h"

namespace ads {

class ShowAdInGameplay : public engine::Component {
    CHECKPOINT_COMPONENT(ShowAdInGameplay)
  public:
    engine::Ref<engine::Text> secondsText;
    static inline engine::StaticEvent<> countdownOver;

    void OnEnable() override;
    void SHOWAD();

    static void RegisterBindings(engine::BindingBuilder<ShowAdInGameplay>& b);

  private:
    engine::Sequence Countdown();
};

}  // namespace ads
