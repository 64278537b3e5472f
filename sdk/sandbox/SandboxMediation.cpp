/*
 * Plays a mediation network on top of the sandbox core. Init moves the sdk from Starting to Ready
 * or Failed, and StartLoad uses that state to run, hold or refuse the loads of interstitials and
 * banners, which are objects owned by the caller. Rewarded video has no such object: the sdk loads
 * it by itself, retries, and loads the next one after each showing. Load outcomes are drawn when a
 * load begins and told later from the core's loop. Impression prices a showing and reports its
 * revenue, while Info describes an ad without a price.
 */
#include "sdk/sandbox/SandboxMediation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "sdk/ServiceSettings.h"
#include "sdk/sandbox/SandboxNames.h"
#include "sdk/sandbox/SandboxOverlay.h"

namespace sdk {

namespace {

constexpr const char* kNetwork = "mediation";

// The errors a mediation network reports.
const MediationError kNoFill{509, "No fill"};
// Also used by Init when the start fails for want of a connection.
const MediationError kNoInternet{520, "No internet connection"};
const MediationError kNotStarted{510, "Load called before the SDK was initialised"};
const MediationError kNotReady{1023, "Show called while no ad is ready"};
const MediationError kAlreadyShowing{1036, "An ad is already showing"};
const MediationError kShowFailed{1022, "Show failed: the ad could not be displayed"};

// The common part of the traces about one ad; the unit is whatever id the ad was created with, as
// this network does not check it against the settings.
nlohmann::json Fields(const std::string& kind, const std::string& unit) {
    return {{"network", kNetwork}, {"unit", unit}, {"kind", kind}};
}

nlohmann::json Failure(const std::string& kind, const std::string& unit, const MediationError& e) {
    auto f = Fields(kind, unit);
    f["error"] = e.message;
    return f;
}

// Where a banner of the network sits on the screen.
glm::vec2 Anchor(BannerPosition p) {
    // Fractions of the screen, with {0, 0} at the bottom left and {1, 1} at the top right. A value
    // outside the enum falls through to the bottom centre.
    switch (p) {
        case BannerPosition::TopLeft:
            return {0, 1};
        case BannerPosition::TopCenter:
            return {0.5f, 1};
        case BannerPosition::TopRight:
            return {1, 1};
        case BannerPosition::CenterLeft:
            return {0, 0.5f};
        case BannerPosition::Centered:
            return {0.5f, 0.5f};
        case BannerPosition::CenterRight:
            return {1, 0.5f};
        case BannerPosition::BottomLeft:
            return {0, 0};
        case BannerPosition::BottomCenter:
            return {0.5f, 0};
        case BannerPosition::BottomRight:
            return {1, 0};
    }
    return {0.5f, 0};
}

// An interstitial that is loaded and shown in turns for as long as the object lives. loading_
// covers the time from Load to its answer and ready_ the time from a fill to the Show that uses it
// up.
class Interstitial : public MediationInterstitial {
  public:
    Interstitial(std::shared_ptr<SandboxMediation> sdk, std::string unit)
        : sdk_(sdk), core_(sdk->core().shared_from_this()), unit_(std::move(unit)) {}
    ~Interstitial() override {
        // The overlay's onClosed refers to this object, so an overlay still open goes with it. The
        // core is held apart from the sdk because it can outlive it.
        if (auto core = core_.lock()) core->DiscardOverlay(overlay_.get());
    }

    const std::string& adUnitId() const override { return unit_; }
    bool IsReady() const override { return ready_; }

    void Load() override {
        auto sdk = sdk_.lock();
        // One load at a time, and none while its own ad is on screen. Such calls are dropped
        // without an event.
        if (!sdk || loading_ || overlay_) return;
        loading_ = true;
        auto& core = sdk->core();
        core.Trace("ad_load", Fields("interstitial", unit_));
        if (ready_) {  // already loaded: the network says so again
            // Goes through Loaded without a new draw, so an ad in hand is not lost to a no fill.
            // loading_ stays set until then, which keeps further calls from queuing more answers.
            answer_ = core.After(0, [this] { Loaded(); });
            return;
        }
        sdk->StartLoad(
            answer_, alive_, [this] { Fill(); }, [this] { Failed(kNotStarted); });
    }

    void Show(const std::string& placement) override {
        auto sdk = sdk_.lock();
        if (!sdk) return;
        auto& core = sdk->core();
        // Made before the outcome is known, for the failure event. It has no revenue, as nothing
        // has been earned yet.
        const auto info = sdk->Info("interstitial", unit_, placement);
        const auto fail = [&](const MediationError& e) {
            core.Trace("ad_show_failed", Failure("interstitial", unit_, e));
            // Raised from the loop, so the handler does not run inside the caller's Show; the
            // error and info are copied because Show has returned by then.
            showAnswer_ = core.After(0, [this, e, info] { displayFailed.Raise(e, info); });
        };
        if (!ready_) return fail(kNotReady);
        // Looks at whatever overlay the core has open, not just this ad's. It comes before ready_
        // is cleared, so the ad stays loaded for a later Show.
        if (core.overlay()) return fail(kAlreadyShowing);
        ready_ = false;  // a shown ad is used up, whether it shows or not
        const auto kind = core.Kind(kNetwork, "interstitial");
        if (core.Chance(kind.showFail)) return fail(kShowFailed);
        auto* overlay = core.OpenOverlay(
            {kNetwork, unit_, "interstitial", kind.adSeconds, false, sdk->pauseGame()});
        overlay_ = engine::RefOf(*overlay);
        core.Trace("ad_show", Fields("interstitial", unit_));
        // Draws the revenue once; the displayed and closed events both carry this same info.
        const auto shown = sdk->Impression("interstitial", unit_, placement);
        overlay->onClosed = [this, shown](bool) {
            // Cleared before closed is raised, because Load returns early while overlay_ is set
            // and a handler of closed may want to load the next ad straight away.
            overlay_.reset();
            if (auto s = sdk_.lock()) s->core().Trace("ad_closed", Fields("interstitial", unit_));
            closed.Raise(shown);
        };
        displayed.Raise(shown);  // up at once: a close cannot come before it
    }

  private:
    void Fill() {
        auto sdk = sdk_.lock();
        if (!sdk) return;
        auto& core = sdk->core();
        const auto kind = core.Kind(kNetwork, "interstitial");
        // Drawn when the load begins, while the connection is tested when it ends, so going
        // offline meanwhile fails even a load that was due to fill.
        const bool filled = core.Chance(kind.fill);
        answer_ = core.After(core.Between(kind.loadSeconds), [this, filled] {
            auto s = sdk_.lock();
            if (!s) return;
            if (!s->core().reachable()) return Failed(kNoInternet);
            if (!filled) return Failed(kNoFill);
            ready_ = true;
            Loaded();
        });
    }
    void Loaded() {
        // Cleared before the event, so that a handler may call Load again. The same holds for
        // Failed.
        loading_ = false;
        if (auto s = sdk_.lock()) s->core().Trace("ad_loaded", Fields("interstitial", unit_));
        if (auto s = sdk_.lock()) loaded.Raise(s->Info("interstitial", unit_));
    }
    void Failed(const MediationError& e) {
        loading_ = false;
        if (auto s = sdk_.lock())
            s->core().Trace("ad_load_failed", Failure("interstitial", unit_, e));
        loadFailed.Raise(e);
    }

    std::weak_ptr<SandboxMediation> sdk_;
    std::weak_ptr<SandboxCore> core_;
    std::string unit_;
    bool loading_ = false;
    bool ready_ = false;
    engine::Ref<SandboxOverlay> overlay_;
    Listener answer_;
    // Separate from answer_: a Show refused during a load must not overwrite the pending load
    // answer, which is what clears loading_.
    Listener showAnswer_;
    // Lives exactly as long as this object. StartLoad keeps a weak pointer to it for a load held
    // until the start is over, since no Listener covers that wait.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A banner with one rectangle that is made at the first fill and reused by later loads. wantShown_
// holds the latest wish and may be set before anything has loaded; Display acts once wish and
// rectangle are both there.
class Banner : public MediationBanner {
  public:
    Banner(std::shared_ptr<SandboxMediation> sdk, std::string unit, MediationBannerConfig config)
        : sdk_(sdk),
          core_(sdk->core().shared_from_this()),
          unit_(std::move(unit)),
          config_(std::move(config)),
          wantShown_(config_.displayOnLoad) {}
    ~Banner() override {
        if (auto core = core_.lock()) core->Discard(rect_);
    }

    const std::string& adUnitId() const override { return unit_; }
    bool visible() const override {
        auto* g = rect_.get();
        return g && g->activeSelf();
    }

    void Load() override {
        auto sdk = sdk_.lock();
        // A second call during a load, or while one is held for the start, is dropped without an
        // event.
        if (!sdk || loading_) return;
        loading_ = true;
        auto& core = sdk->core();
        core.Trace("ad_load", Fields("banner", unit_));
        sdk->StartLoad(
            answer_, alive_, [this] { Fill(); }, [this] { Failed(kNotStarted); });
    }
    void Show() override {
        // Recorded even when nothing is loaded yet; the next successful load then puts the banner
        // up.
        wantShown_ = true;
        Display();
    }
    void Hide() override {
        wantShown_ = false;
        if (auto* g = rect_.get()) g->SetActive(false);
    }

  private:
    void Fill() {
        auto sdk = sdk_.lock();
        if (!sdk) return;
        auto& core = sdk->core();
        const auto kind = core.Kind(kNetwork, "banner");
        const bool filled = core.Chance(kind.fill);
        answer_ = core.After(core.Between(kind.loadSeconds), [this, filled] {
            auto s = sdk_.lock();
            if (!s) return;
            // Cleared before either event is raised, so a handler can start the next load.
            loading_ = false;
            auto& c = s->core();
            // Being offline is reported ahead of no fill. The pointer leads to constants of the
            // namespace, so it stays valid for the event.
            const MediationError* e = !c.reachable() ? &kNoInternet : !filled ? &kNoFill : nullptr;
            if (e) {
                c.Trace("ad_load_failed", Failure("banner", unit_, *e));
                loadFailed.Raise(*e);
                return;
            }
            c.Trace("ad_loaded", Fields("banner", unit_));
            if (!rect_) {
                auto& g = c.CreateBannerRect(
                    std::string(sandbox_names::kBannerPrefix) + kNetwork + "_banner", Size(c),
                    Anchor(config_.position), config_.respectSafeArea, "Ad: mediation banner");
                // Starts inactive because Display skips an active rectangle and would otherwise
                // never count the first showing.
                g.SetActive(false);
                rect_ = engine::RefOf(g);
            }
            impressed_ = false;  // a fresh ad in the view
            // Raised before Display, so a handler can still call Hide to keep the banner off the
            // screen.
            loaded.Raise(s->Info("banner", unit_, config_.placement));
            Display();
        });
    }
    // Puts a loaded banner on screen; its first showing is its impression.
    void Display() {
        auto* g = rect_.get();
        auto sdk = sdk_.lock();
        if (!g || !sdk || !wantShown_ || g->activeSelf()) return;
        g->SetActive(true);
        auto& core = sdk->core();
        core.Trace("ad_show", Fields("banner", unit_));
        // A banner shown again after a Hide still raises displayed, but with an info that has no
        // revenue. Just the first showing after a load is priced and reported as an impression.
        const auto info = impressed_ ? sdk->Info("banner", unit_, config_.placement)
                                     : sdk->Impression("banner", unit_, config_.placement);
        impressed_ = true;
        displayed.Raise(info);
    }
    glm::vec2 Size(SandboxCore& core) const {
        if (!config_.size.adaptive)
            return {static_cast<float>(config_.size.width),
                    static_cast<float>(config_.size.height)};
        const int screen = engine::Screen::Of(core.world()).width();
        const float width =
            static_cast<float>(config_.size.width > 0 ? config_.size.width : screen);
        // Keeps the proportions of a 320 by 50 banner between 50 and 90 high: a width of 400 gives
        // 62.5, while 640 would give 100 and is cut to 90. A configured width of zero or less
        // means the full screen width.
        return {width, std::clamp(width / 320 * 50, 50.0f, 90.0f)};
    }
    void Failed(const MediationError& e) {
        loading_ = false;
        if (auto s = sdk_.lock()) s->core().Trace("ad_load_failed", Failure("banner", unit_, e));
        loadFailed.Raise(e);
    }

    std::weak_ptr<SandboxMediation> sdk_;
    std::weak_ptr<SandboxCore> core_;
    std::string unit_;
    MediationBannerConfig config_;
    bool wantShown_;
    bool loading_ = false;
    bool impressed_ = false;
    engine::Ref<engine::GameObject> rect_;
    Listener answer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

SandboxMediation::SandboxMediation(std::shared_ptr<SandboxCore> core) : core_(std::move(core)) {}

void SandboxMediation::ValidateIntegration() {
    engine::LogInfo("sandbox mediation: integration is valid (" + Version() + ")");
}

void SandboxMediation::Init(const std::string& appKey,
                            const std::vector<MediationAdFormat>& preload) {
    // The wish for rewarded video is only ever switched on here, so a later Init without the
    // format does not withdraw it.
    if (std::find(preload.begin(), preload.end(), MediationAdFormat::RewardedVideo) !=
        preload.end())
        preloadRewarded_ = true;
    // Lets a later Init add rewarded video to a network that has already started. During Starting
    // the flag alone is enough, as the end of the start reads it.
    if (state_ == State::Ready && preloadRewarded_) LoadRewarded();
    // A repeated Init changes nothing more and its key is ignored. After a failed start it goes on
    // and tries again with the new key.
    if (state_ == State::Starting || state_ == State::Ready) return;
    appKey_ = appKey;
    state_ = State::Starting;
    const bool fails = core_->Chance(SandboxChance(core_->settings(), "mediation.initFail"));
    core_->Later(core_->Between({0.2, 0.8}), [this, fails] {
        // The failure was drawn before the delay, but the connection is tested at the end of it,
        // so going offline during the start makes it fail.
        const bool ok = !fails && core_->reachable() && !appKey_.empty();
        // Set before the events, so a handler of initializationCompleted that calls Load has its
        // load begin at once instead of being held.
        state_ = ok ? State::Ready : State::Failed;
        core_->Trace("ad_init", {{"network", kNetwork}, {"ok", ok}});
        if (ok) {
            initializationCompleted.Raise({appKey_});
            if (preloadRewarded_) LoadRewarded();
        } else {
            // The most specific cause wins: a missing key is named even when offline, and the
            // general error is left for a start that failed by the draw.
            initializationFailed.Raise(appKey_.empty() ? MediationError{501, "Missing app key"}
                                       : !core_->reachable() ? kNoInternet
                                                             : MediationError{508, "Init failed"});
        }
        // The list is emptied before its entries run, so one that causes a new entry does not
        // change the list being walked.
        for (auto& then : std::exchange(whenStarted_, {})) then();
    });
}

void SandboxMediation::Init(const std::string& appKey) { Init(appKey, {}); }

void SandboxMediation::SetMetaData(const std::string& key, const std::string& value) {
    // Keys are unique: setting one again replaces its value in place, and a new one goes to the
    // end.
    for (auto& [k, v] : metaData_)
        if (k == key) {
            v = value;
            return;
        }
    metaData_.emplace_back(key, value);
}

const std::string* SandboxMediation::metaData(const std::string& key) const {
    // The result points into metaData_, so it should be read before the next SetMetaData. A key
    // that was not set gives null.
    for (auto& [k, v] : metaData_)
        if (k == key) return &v;
    return nullptr;
}

// The gate each interstitial and banner load passes. Ready runs fill within the call, Starting
// holds it until the start is over, and any other state sends refuse through the caller's own
// Listener.
void SandboxMediation::StartLoad(Listener& answer, std::weak_ptr<bool> alive,
                                 std::function<void()> fill, std::function<void()> refuse) {
    switch (state_) {
        case State::Ready:
            fill();
            return;
        case State::Starting:
            // The caller may be destroyed during the wait, and fill refers to it, so the held
            // entry runs only if the alive token still exists. Holding the token weakly is what
            // lets it expire with its owner.
            whenStarted_.push_back([alive = std::move(alive), fill = std::move(fill)] {
                if (alive.lock()) fill();
            });
            return;
        default:
            // Refused from the loop, so loadFailed is not raised while the caller is still inside
            // Load.
            answer = core_->After(0, std::move(refuse));
    }
}

MediationAdInfo SandboxMediation::Info(const std::string& kind, const std::string& unit,
                                       const std::string& placement) const {
    MediationAdInfo info;
    info.adNetwork = "sandbox";
    info.adUnit = unit;
    // Only the format is renamed for rewarded video; the instance name keeps the short kind, as in
    // "sandbox-rewarded".
    info.adFormat = kind == "rewarded" ? "rewarded_video" : kind;
    info.instanceName = "sandbox-" + kind;
    info.placement = placement;
    return info;
}

MediationAdInfo SandboxMediation::Impression(const std::string& kind, const std::string& unit,
                                             const std::string& placement) {
    auto info = Info(kind, unit, placement);
    // The ecpm is the price of a thousand impressions, so an ecpm of 12 makes this one worth 0.012
    // dollars. Each call draws anew and reports revenue, so it must be called once per impression.
    info.revenue = core_->Between(core_->Kind(kNetwork, kind).ecpm) / 1000;
    auto paid = Fields(kind, unit);
    paid["value"] = *info.revenue;
    paid["currency"] = "USD";
    core_->Trace("ad_paid", paid);
    ImpressionData data{info.adNetwork, unit,         info.adFormat, info.instanceName,
                        placement,      info.revenue, "USD"};
    // After the ad's own events, as a network reports revenue.
    core_->Later(0, [this, data] { impressionDataReady.Raise(data); });
    return info;
}

void SandboxMediation::LoadRewarded() {
    if (rewardedLoading_ || rewardedReady_) return;  // one load (or wait to retry) at a time
    // Stays set through a failed load and the wait after it, so that an Init or a failed Show in
    // the meantime does not start a second chain of retries.
    rewardedLoading_ = true;
    const std::string unit = RewardedUnit();
    core_->Trace("ad_load", Fields("rewarded", unit));
    const auto kind = core_->Kind(kNetwork, "rewarded");
    const bool filled = core_->Chance(kind.fill);
    core_->Later(core_->Between(kind.loadSeconds), [this, filled, unit] {
        // A failure is traced but raises no event, since the sdk goes on trying by itself.
        const MediationError* e = !core_->reachable() ? &kNoInternet : !filled ? &kNoFill : nullptr;
        if (e) {
            core_->Trace("ad_load_failed", Failure("rewarded", unit, *e));
            // The network keeps trying by itself, backing off up to a minute.
            ++rewardedFailures_;
            // Counted before use, so the waits run 2, 4, 8, 16 and 32 seconds and then stay at 64.
            // A fill sets the count back to zero.
            const double wait = std::pow(2.0, std::min(rewardedFailures_, 6));
            core_->Later(wait, [this] {
                // Has to be cleared first, or the guard at the top of LoadRewarded would end the
                // retries here.
                rewardedLoading_ = false;
                LoadRewarded();
            });
            return;
        }
        rewardedLoading_ = false;
        rewardedFailures_ = 0;
        rewardedReady_ = true;
        core_->Trace("ad_loaded", Fields("rewarded", unit));
        rewardedAvailable.Raise(Info("rewarded", unit));
    });
}

std::string SandboxMediation::RewardedUnit() const {
    // The game does not hand the network its rewarded unit; the network knows it as the app's.
    const auto* id = core_->settings().Find("ids.RewardedAdUnitId");
    // Falls back to the plain name when the setting is missing or not a string, so traces and
    // infos still carry a unit.
    return id && id->is_string() ? id->get<std::string>() : "rewarded";
}

void SandboxMediation::ShowRewardedVideo(const std::string& placement) {
    const std::string unit = RewardedUnit();
    // Keeps the placement as it was passed, even when empty; only the reward below gets a default
    // name.
    const auto info = Info("rewarded", unit, placement);
    const auto fail = [&](const MediationError& e) {
        core_->Trace("ad_show_failed", Failure("rewarded", unit, e));
        core_->Later(0, [this, e, info] { rewardedShowFailed.Raise(e, info); });
    };
    if (!rewardedReady_) return fail(kNotReady);
    // Tested before the ad is used up, so it stays ready for a later call.
    if (core_->overlay()) return fail(kAlreadyShowing);
    rewardedReady_ = false;
    // Raised as soon as the ad is taken, before it is known whether it will show, so it also comes
    // ahead of a failed showing.
    rewardedUnavailable.Raise();
    const auto kind = core_->Kind(kNetwork, "rewarded");
    // Drawn now, in a fixed order, so a seed replays the same outcomes whenever the player
    // closes the ad.
    const bool failsToShow = core_->Chance(kind.showFail);
    const bool earns = core_->Chance(kind.earn);
    const bool rewardAfterClose = core_->Chance(kind.closedBeforeReward);
    if (failsToShow) {
        fail(kShowFailed);
        // A failed showing uses up the ad too, so the next one is requested here; after a good
        // showing the close does it.
        LoadRewarded();
        return;
    }
    auto* overlay =
        core_->OpenOverlay({kNetwork, unit, "rewarded", kind.adSeconds, true, pauseGame_});
    core_->Trace("ad_show", Fields("rewarded", unit));
    const auto shown = Impression("rewarded", unit, placement);
    const RewardedPlacement reward{placement.empty() ? "DefaultRewardedVideo" : placement, "Reward",
                                   1};
    // Holds its own copies because it can run long after this call has returned, from the overlay
    // or from the loop. Exactly one of the two callbacks below can grant, as they test
    // rewardAfterClose in opposite ways.
    const auto grant = [this, reward, shown, unit] {
        core_->Trace("ad_reward", Fields("rewarded", unit));
        rewarded.Raise(reward, shown);
    };
    // The usual order: an ad that earns and does not delay its reward grants it when it has run,
    // before the close.
    overlay->onRan = [earns, rewardAfterClose, grant] {
        if (earns && !rewardAfterClose) grant();
    };
    // Closing an ad that has not run to its end gives no reward here, whatever was drawn. If it
    // has run, earns and rewardAfterClose were both drawn, the reward follows 0.1 seconds after
    // rewardedClosed, so the game must not take the close as the final word.
    overlay->onClosed = [this, earns, rewardAfterClose, grant, shown, unit](bool ran) {
        auto closedFields = Fields("rewarded", unit);
        closedFields["watched"] = ran;
        core_->Trace("ad_closed", closedFields);
        rewardedClosed.Raise(shown);
        // Some networks report the reward only after the close.
        if (ran && earns && rewardAfterClose) core_->Later(0.1, grant);
        LoadRewarded();
    };
    rewardedOpened.Raise(shown);  // up at once: a close cannot come before it
}

std::unique_ptr<MediationInterstitial> SandboxMediation::CreateInterstitial(
    const std::string& adUnitId) {
    // The object keeps only weak pointers, so it does not hold the sdk alive; shared_from_this
    // needs the sdk itself to be owned by a shared_ptr.
    return std::make_unique<Interstitial>(shared_from_this(), adUnitId);
}

std::unique_ptr<MediationBanner> SandboxMediation::CreateBanner(
    const std::string& adUnitId, const MediationBannerConfig& config) {
    return std::make_unique<Banner>(shared_from_this(), adUnitId, config);
}

}  // namespace sdk
