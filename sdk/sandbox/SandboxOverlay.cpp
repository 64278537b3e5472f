/*
 * Builds a full-screen ad's elements in code, counts its seconds down and tells the owner how it
 * ended. Setup copies the ad's data and draws the first countdown; Update then moves the clock,
 * reports a full run and refreshes the texts. The overlay ends through Close, Dismiss or
 * destruction from elsewhere, and `done_` lets only the first of these act. The core is held
 * weakly, so its calls are skipped once it has gone.
 */
#include "sdk/sandbox/SandboxOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/sandbox/SandboxNames.h"

namespace sdk {

namespace {

engine::Text& Words(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                    glm::vec2 pos, const std::string& text, int fontSize) {
    auto& t =
        engine::CreateUiElement(name, parent, anchor, pos, {1200, 80}).AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    return t;
}

const char* KindTitle(const std::string& kind) {
    if (kind == "rewarded") return "Rewarded ad";
    if (kind == "appOpen") return "App-open ad";
    return "Interstitial ad";
}

}  // namespace

void SandboxOverlay::Setup(std::weak_ptr<SandboxCore> core, const SandboxCore::FullScreen& shown) {
    core_ = std::move(core);
    shown_ = shown;
    left_ = shown.adSeconds;
    auto& root = gameObject();
    auto& rt = root.AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the overlay cover its whole parent.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    root.AddComponent<engine::Image>().color = {0.05f, 0.05f, 0.08f, 1};
    Words("AdTitle", root, {0.5f, 0.7f}, {0, 0}, KindTitle(shown.kind), 64);
    Words("AdSource", root, {0.5f, 0.6f}, {0, 0}, shown.network + " network, unit " + shown.unit,
          32);
    countdown_ =
        engine::RefOf(Words(sandbox_names::kAdCountdown, root, {0.5f, 0.45f}, {0, 0}, "", 48));
    // In the top-right corner of the safe area, out of a phone's notch band.
    auto live = core_.lock();
    const glm::vec2 inset = live ? live->SafeAreaOffset({1, 1}) : glm::vec2(0, 0);
    auto& button = engine::CreateUiElement(sandbox_names::kAdCloseButton, root, {1, 1},
                                           inset + glm::vec2(-40, -40), {160, 80});
    button.AddComponent<engine::Image>().color = {0.9f, 0.9f, 0.9f, 1};
    auto& caption = Words("Caption", button, {0.5f, 0.5f}, {0, 0}, "", 36);
    caption.color = {0, 0, 0, 1};
    caption_ = engine::RefOf(caption);
    auto& b = button.AddComponent<engine::Button>();
    b.onClick.AddListener([this] { Close(); });
    close_ = engine::RefOf(b);
    // Comes last because it writes through the references set above, so the texts and the button's
    // visibility fit the ad before the first Update.
    ShowCountdown();
}

void SandboxOverlay::RegisterBindings(engine::BindingBuilder<SandboxOverlay>& b) {
    b.Get("network", [](const SandboxOverlay& o) { return o.shown_.network; });
    b.Get("unit", [](const SandboxOverlay& o) { return o.shown_.unit; });
    b.Get("kind", [](const SandboxOverlay& o) { return o.shown_.kind; });
    b.Get("secondsLeft", &SandboxOverlay::secondsLeft);
    b.Get("ran", &SandboxOverlay::ran);
}

void SandboxOverlay::Update() {
    if (done_) return;
    // Unscaled time keeps the ad running while the game's time is stopped. The clamp ends at 0:
    // 0.01 s left less a 0.016 s frame gives 0, not -0.006.
    if (left_ > 0) left_ = std::max(0.0, left_ - world().time().unscaledDeltaTime);
    if (left_ <= 0) ReportRan();
    ShowCountdown();
}

void SandboxOverlay::ReportRan() {
    if (ranReported_) return;
    // Set before the call, so an `onRan` that closes the overlay does not get reported to again.
    ranReported_ = true;
    if (onRan) onRan();
}

void SandboxOverlay::ShowCountdown() {
    // Rounded up: 4.2 s left reads 5 and 0.3 s reads 1, so 0 is not shown while the ad runs.
    const int seconds = static_cast<int>(std::ceil(left_));
    const bool rewarded = shown_.kind == "rewarded";
    if (auto* t = countdown_.get()) {
        if (left_ > 0)
            t->text = (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds);
        else
            t->text = rewarded ? "Reward earned" : "Ad over";
    }
    if (auto* b = close_.get()) {
        b->gameObject().SetActive(left_ <= 0 || shown_.skippable);
    }
    if (auto* t = caption_.get())
        t->text = left_ > 0 ? sandbox_names::kSkipCaption : sandbox_names::kCloseCaption;
}

void SandboxOverlay::Close() {
    if (done_) return;
    const bool watched = ran();
    if (watched) ReportRan();  // an ad that has just run out is over before it is closed
    // Set before Destroy so that OnDestroy returns at once; otherwise it would report the overlay
    // lost and call `onClosed` a second time.
    done_ = true;
    if (auto core = core_.lock()) core->GiveGameBack();
    world().Destroy(gameObject());
    if (onClosed) onClosed(watched);
}

void SandboxOverlay::Dismiss() {
    if (done_) return;
    done_ = true;
    if (auto core = core_.lock()) core->OverlayLost();
    world().Destroy(gameObject());
}

void SandboxOverlay::OnDestroy() {
    // Still unset only if something other than Close or Dismiss destroyed the object; the owner
    // then hears `onClosed` too, with false if seconds were left.
    if (done_) return;
    done_ = true;
    if (auto core = core_.lock()) core->OverlayLost();
    if (onClosed) onClosed(ran());
}

}  // namespace sdk
