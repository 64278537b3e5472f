// The autoplay bot's hands for the ads: it accepts the consent form when one is shown and closes
// every full-screen ad as a player would, a rewarded one only once it has run its full length
// (so the help it was watched for is earned). It lives for the whole run.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace app {

class AutoplayAds : public engine::Component {
    CHECKPOINT_COMPONENT(AutoplayAds)
  public:
    // How often (real seconds) it looks for a form or an ad to close.
    static constexpr float kLookEvery = 0.25f;

    // Puts one on the run's world.
    static AutoplayAds& Start(engine::World& world);

    int formsAccepted = 0;
    int adsClosed = 0;

    void Update() override;

  private:
    float sinceLook_ = 0;
};

}  // namespace app
