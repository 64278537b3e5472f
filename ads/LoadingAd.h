// A menu ad slot: a panel that shows the medium rectangle, after three seconds asks for an
// interstitial of the network the remote settings name for its slot (when that slot is on),
// and closes itself two seconds later.
#pragma once

#include <array>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace ads {

class LoadingAd : public engine::Component {
    CHECKPOINT_COMPONENT(LoadingAd)
  public:
    // Which of the six menu ad slots this panel stands for (designer-set).
    bool FirstAd = false, SecondAd = false, thirdAd = false, forthAd = false, fifthAd = false,
         sixthAd = false;

    void OnEnable() override;

    static void RegisterBindings(engine::BindingBuilder<LoadingAd>& b);

  private:
    engine::Sequence Run();
};

}  // namespace ads
