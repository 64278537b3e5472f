// A full-screen ad of a sandbox network on screen: which network, unit and kind, a countdown on
// real time, and the close button ("AdCloseBtn") once the ad may be closed. A rewarded ad may
// be closed at once, but only a viewer who stays to the end has watched it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "sdk/sandbox/SandboxCore.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace sdk {

class SandboxOverlay : public engine::Component {
    CHECKPOINT_COMPONENT(SandboxOverlay)
  public:
    // Builds the overlay's elements under this object.
    void Setup(std::weak_ptr<SandboxCore> core, const SandboxCore::FullScreen& shown);

    // The ad has run its full length (a rewarded video is complete).
    std::function<void()> onRan;
    // The player closed it; `ran` tells whether it had run its full length.
    std::function<void(bool ran)> onClosed;

    // The close button: gives the game back, takes the overlay down, then tells `onClosed`.
    void Close();
    // Taken down by the network (its ad object went away): the game is given back, nothing
    // more is told.
    void Dismiss();

    bool ran() const { return left_ <= 0; }
    double secondsLeft() const { return left_; }
    const SandboxCore::FullScreen& shown() const { return shown_; }

    // `inspect` and `expect` read which ad is up and how long it still runs.
    static void RegisterBindings(engine::BindingBuilder<SandboxOverlay>& b);

    void Update() override;
    void OnDestroy() override;

  private:
    void ShowCountdown();
    void ReportRan();

    std::weak_ptr<SandboxCore> core_;
    SandboxCore::FullScreen shown_;
    double left_ = 0;
    bool done_ = false;
    bool ranReported_ = false;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Text> caption_;
};

}  // namespace sdk
