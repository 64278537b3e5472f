// The "AD BREAK IN 3, 2, 1" countdown the facade puts up before every interstitial it asks for.
// It asks for the interstitial once (of the network and unit it was set to), moves the timed
// interstitials on to their next interval when the play-time timer brought it, and goes away
// five seconds later. It outlives a scene change on the way.
#pragma once

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"

namespace ads {

class ShowAd : public engine::Component {
    CHECKPOINT_COMPONENT(ShowAd)
  public:
    bool adCalled = false;
    engine::Ref<engine::Text> showAdText;
    bool timerAd = false;
    bool admobAd = false;
    bool admobAd_2nd = false;

    void OnEnable() override;
    void SHOWAD();

    static void RegisterBindings(engine::BindingBuilder<ShowAd>& b);

  private:
    engine::Sequence Countdown();
};

}  // namespace ads
