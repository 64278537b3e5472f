// What the sandbox ad networks share: the clock they answer on (real time, so a paused game
// still hears from them), their own random stream seeded from the run's seed (so switching
// ads on or off changes nothing the level draws), their settings, the trace, the one
// full-screen ad that may be up at a time and the banner rectangles on screen. Every answer
// runs on the main thread from the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "sdk/Event.h"
#include "sdk/SandboxKind.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace sdk {

class ServiceSettings;
class SandboxOverlay;

class SandboxCore : public std::enable_shared_from_this<SandboxCore> {
  public:
    explicit SandboxCore(engine::World& world);
    SandboxCore(const SandboxCore&) = delete;
    SandboxCore& operator=(const SandboxCore&) = delete;

    engine::World& world() const { return world_; }
    engine::Random& random() { return random_; }
    // Starts the sandbox's own stream again for a new run seed.
    void Reseed(uint64_t runSeed);
    const ServiceSettings& settings() const;
    SandboxKind Kind(const std::string& network, const std::string& kind) const;
    // Whether the network can be reached, as "sandbox.reachable" says.
    bool reachable() const;
    // True with chance `p`.
    bool Chance(double p);
    double Between(std::pair<double, double> range);

    // Runs `fn` once `seconds` of real time have passed, from the frame loop; never at once.
    // Dropped when the listener goes.
    [[nodiscard]] Listener After(double seconds, std::function<void()> fn);
    // The same for the networks' own answers, which last as long as the sandbox does.
    void Later(double seconds, std::function<void()> fn);
    // Has the device report the network as the settings present it.
    void SyncReachability();
    // The frame loop: due answers, the device's reachability, an overlay that went missing.
    void Frame();
    double now() const;

    void Trace(const std::string& event, nlohmann::json fields) const;

    // The full-screen ad on screen, if any; only one may be up at a time.
    SandboxOverlay* overlay() const;
    struct FullScreen {
        std::string network, unit, kind;
        double adSeconds = 5;
        bool skippable = false;  // rewarded: may be closed early, forfeiting the reward
        bool pauseGame = true;
    };
    // Puts a full-screen ad up (null when one is up already).
    SandboxOverlay* OpenOverlay(const FullScreen& shown);
    // The game is given back as it was before the ad: its time scale, and the app resumes.
    void GiveGameBack();
    // An overlay was taken down without being closed: the game is given back next frame.
    void OverlayLost();

    // How far in from `anchor` of the screen (its corners, edges or middle) a thing pinned
    // there moves to keep clear of the notch and the home bar the safe area leaves out.
    glm::vec2 SafeAreaOffset(glm::vec2 anchor) const;
    // A banner rectangle of `size` pixels at `anchor` of the screen (or of its safe area).
    engine::GameObject& CreateBannerRect(const std::string& name, glm::vec2 size, glm::vec2 anchor,
                                         bool respectSafeArea, const std::string& caption);

    // Takes `g` (a banner rectangle) or the overlay off the screen at the next frame: what an
    // ad object going away asks for, since it may go while the world itself is torn down.
    void Discard(engine::Ref<engine::GameObject> g);
    void DiscardOverlay(SandboxOverlay* overlay);

    // Ends everything pending (the world is going away).
    void Shutdown();

  private:
    struct Pending {
        std::function<void()> fn;
        std::shared_ptr<bool> live;
    };

    engine::World& world_;
    engine::Random random_;
    std::map<std::pair<double, uint64_t>, Pending> pending_;
    uint64_t nextOrder_ = 0;
    struct FlagRead {
        uint64_t version = 0;  // of the settings it was read from; 0: never read
        bool value = false;
    };
    mutable FlagRead reachableRead_;
    engine::Ref<SandboxOverlay> overlay_;
    // What a full-screen ad took from the game.
    bool gameTaken_ = false;
    float timeScaleBefore_ = 1;
    bool restorePending_ = false;
    std::vector<engine::Ref<engine::GameObject>> discarded_;
    engine::Ref<SandboxOverlay> overlayDiscarded_;
    bool shutDown_ = false;
};

}  // namespace sdk
