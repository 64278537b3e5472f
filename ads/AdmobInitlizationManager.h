// Starts the second ad network a second time, a second after it is created (and not before the
// consent step has finished), and tells the second-network controller and the app-open
// launcher, which start loading then. It lives for the whole run.
#pragma once

#include "ads/RunState.h"
#include "engine/core/GenericSingletonClass.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticEvent.h"
#include "sdk/Event.h"

namespace ads {

class AdmobInitlizationManager : public engine::GenericSingletonClass<AdmobInitlizationManager> {
    CHECKPOINT_COMPONENT(AdmobInitlizationManager)
  public:
    // Raised when the network reports it has started, whatever its status says.
    static inline engine::StaticEvent<> admobSdkInitializationAddition;

    void Start() override;
    void InitializeGoogleMobileAds();

  private:
    engine::Sequence StartLater();
    sdk::Listener pendingInit_;
};

}  // namespace ads
