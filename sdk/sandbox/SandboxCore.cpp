#include "sdk/sandbox/SandboxCore.h"

#include <exception>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "sdk/ServiceSettings.h"
#include "sdk/sandbox/SandboxNames.h"
#include "sdk/sandbox/SandboxOverlay.h"

namespace sdk {

namespace {

// The sandbox draws from a stream of its own, derived from the run's seed but never the
// world's, so whether ads run changes nothing the level draws.
constexpr uint64_t kStreamSalt = 0x5a4d'b0a7'c3e1'9f27ull;

}  // namespace

SandboxCore::SandboxCore(engine::World& world)
    : world_(world), random_(world.random().seed() ^ kStreamSalt) {}

void SandboxCore::Reseed(uint64_t runSeed) { random_.Seed(runSeed ^ kStreamSalt); }

const ServiceSettings& SandboxCore::settings() const { return ServiceSettings::Current(); }

SandboxKind SandboxCore::Kind(const std::string& network, const std::string& kind) const {
    return SandboxKind::Read(settings(), network, kind);
}

bool SandboxCore::reachable() const {
    // Asked every frame; read again only when the settings changed.
    const ServiceSettings& s = settings();
    if (reachableRead_.version != s.version())
        reachableRead_ = {s.version(), SandboxFlag(s, "reachable")};
    return reachableRead_.value;
}

bool SandboxCore::Chance(double p) {
    // Always one draw, so a chance of 0 or 1 keeps the stream where a chance between would.
    const double v = random_.Value();
    return p >= 1 || v < p;
}

double SandboxCore::Between(std::pair<double, double> range) {
    return random_.Range(static_cast<float>(range.first), static_cast<float>(range.second));
}

double SandboxCore::now() const { return world_.time().unscaledTime; }

Listener SandboxCore::After(double seconds, std::function<void()> fn) {
    if (shutDown_) return {};
    auto live = std::make_shared<bool>(true);
    pending_.emplace(std::make_pair(now() + std::max(0.0, seconds), nextOrder_++),
                     Pending{std::move(fn), live});
    return Listener([weak = std::weak_ptr<bool>(live)] {
        if (auto l = weak.lock()) *l = false;
    });
}

void SandboxCore::Later(double seconds, std::function<void()> fn) {
    if (shutDown_) return;
    pending_.emplace(std::make_pair(now() + std::max(0.0, seconds), nextOrder_++),
                     Pending{std::move(fn), std::make_shared<bool>(true)});
}

void SandboxCore::SyncReachability() {
    engine::DeviceServices::SetReachabilityOverride(
        reachable() ? engine::NetworkReachability::ViaLocalAreaNetwork
                    : engine::NetworkReachability::NotReachable);
}

void SandboxCore::Frame() {
    if (shutDown_) return;
    SyncReachability();
    for (auto& g : std::exchange(discarded_, {}))
        if (auto* o = g.get()) world_.Destroy(*o);
    if (auto* o = overlayDiscarded_.get()) o->Dismiss();
    overlayDiscarded_.reset();
    if (restorePending_) {
        restorePending_ = false;
        GiveGameBack();
    }
    // Answers due by now, in the order they were given; one that adds another due at once
    // sees it run next frame.
    const double t = now();
    std::vector<Pending> due;
    while (!pending_.empty() && pending_.begin()->first.first <= t) {
        due.push_back(std::move(pending_.begin()->second));
        pending_.erase(pending_.begin());
    }
    auto keep = shared_from_this();  // an answer may end the world's sandbox
    for (auto& p : due) {
        if (!*p.live || shutDown_) continue;
        try {
            p.fn();
        } catch (const std::exception& e) {
            engine::LogError(std::string("sandbox ad network: an answer's handler failed: ") +
                             e.what());
        }
    }
}

void SandboxCore::Trace(const std::string& event, nlohmann::json fields) const {
    world_.Trace(event, std::move(fields));
}

SandboxOverlay* SandboxCore::overlay() const { return overlay_.get(); }

SandboxOverlay* SandboxCore::OpenOverlay(const FullScreen& shown) {
    if (overlay_ || shutDown_) return nullptr;
    auto& root = world_.CreateObject(sandbox_names::kAdOverlay);
    world_.DontDestroyOnLoad(root);
    auto& overlay = root.AddComponent<SandboxOverlay>();
    overlay.Setup(weak_from_this(), shown);
    overlay_ = engine::RefOf(overlay);
    if (shown.pauseGame) {
        gameTaken_ = true;
        timeScaleBefore_ = world_.time().timeScale;
        world_.time().timeScale = 0;
        engine::DeviceServices::Current().NotifyApplicationPause(true);
    }
    return &overlay;
}

void SandboxCore::GiveGameBack() {
    if (!gameTaken_) return;
    gameTaken_ = false;
    world_.time().timeScale = timeScaleBefore_;
    engine::DeviceServices::Current().NotifyApplicationPause(false);
}

void SandboxCore::OverlayLost() {
    if (gameTaken_) restorePending_ = true;
}

glm::vec2 SandboxCore::SafeAreaOffset(glm::vec2 anchor) const {
    // Move in from each screen edge by what the safe area leaves out there.
    const auto& screen = engine::Screen::Of(world_);
    const engine::Rect safe = screen.safeArea();
    const glm::vec2 low{safe.x, safe.y};
    const glm::vec2 high{static_cast<float>(screen.width()) - safe.x - safe.width,
                         static_cast<float>(screen.height()) - safe.y - safe.height};
    return {anchor.x == 0   ? low.x
            : anchor.x == 1 ? -high.x
                            : 0,
            anchor.y == 0   ? low.y
            : anchor.y == 1 ? -high.y
                            : 0};
}

engine::GameObject& SandboxCore::CreateBannerRect(const std::string& name, glm::vec2 size,
                                                  glm::vec2 anchor, bool respectSafeArea,
                                                  const std::string& caption) {
    auto& g = world_.CreateObject(name);
    world_.DontDestroyOnLoad(g);
    auto& rt = g.AddComponent<engine::RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(respectSafeArea ? SafeAreaOffset(anchor) : glm::vec2(0, 0));
    rt.SetSizeDelta(size);
    g.AddComponent<engine::Image>().color = {0.95f, 0.85f, 0.3f, 1};
    auto& label = world_.CreateObject("Caption", &g);
    auto& lrt = label.AddComponent<engine::RectTransform>();
    lrt.SetAnchors({0, 0}, {1, 1});
    lrt.SetSizeDelta({0, 0});
    auto& text = label.AddComponent<engine::Text>();
    text.text = caption;
    text.fontSize = 20;
    text.color = {0, 0, 0, 1};
    return g;
}

void SandboxCore::Discard(engine::Ref<engine::GameObject> g) {
    if (g) discarded_.push_back(std::move(g));
}

void SandboxCore::DiscardOverlay(SandboxOverlay* overlay) {
    if (!overlay) return;
    // The ad that put it up is gone: nothing may call back into it.
    overlay->onRan = nullptr;
    overlay->onClosed = nullptr;
    overlayDiscarded_ = engine::RefOf(*overlay);
}

void SandboxCore::Shutdown() {
    shutDown_ = true;
    pending_.clear();
    engine::DeviceServices::SetReachabilityOverride(std::nullopt);
}

}  // namespace sdk
