/*
 * Plays a direct ad network on top of the sandbox core, which supplies the clock, the draws, the
 * trace and the overlay. A load finds the unit's kind in the settings, draws whether it fills and
 * how long it takes, and answers later from the core's loop with an ad or an error. A full-screen
 * ad can then be shown once before it expires, while a banner view keeps one rectangle across its
 * loads. Ads hold the sdk weakly and do nothing when shown after it is gone. SandboxDirect must be
 * owned by a shared_ptr, because it hands itself to the ads it makes.
 */
#include "sdk/sandbox/SandboxDirect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "sdk/ServiceSettings.h"
#include "sdk/sandbox/SandboxNames.h"
#include "sdk/sandbox/SandboxOverlay.h"

namespace sdk {

namespace {

constexpr const char* kNetwork = "direct";
constexpr const char* kDomain = "sandbox.direct";

AdError Error(int code, const std::string& message) { return {code, kDomain, message, {}}; }

// The errors the direct network reports.
const AdError kNoFill = Error(3, "No fill.");
const AdError kNetworkError = Error(2, "Network error.");
// Showing and loading number their errors apart: code 2 is a network error from a load but a
// used-up ad from a Show, so a code means something only together with the event that carries it.
const AdError kAlreadyShowing = Error(5, "Another full-screen ad is already showing.");
const AdError kShowFailed = Error(1, "The ad failed to show.");
const AdError kUsed = Error(2, "The ad has already been shown.");
const AdError kExpired = Error(4, "The ad has expired.");

// The common part of the traces about one ad; Failure and Paid add their own keys to it.
nlohmann::json Fields(const std::string& kind, const std::string& unit) {
    return {{"network", kNetwork}, {"unit", unit}, {"kind", kind}};
}

nlohmann::json Failure(const std::string& kind, const std::string& unit, const AdError& e) {
    auto f = Fields(kind, unit);
    f["error"] = e.message;
    return f;
}

// Which setting names which unit, and what kind of ad the unit serves.
struct Unit {
    const char* setting;
    const char* kind;
};
// KindOfUnit takes the first row whose setting holds the id, so the order decides if two settings
// share one. The app-open tiers differ only in their id and share the "appOpen" behaviour
// settings.
constexpr Unit kUnits[] = {
    {"ids.InterstitialAdUnitIdAdmob", "interstitial"},
    {"ids.InterstitialAdUnitIdAdmob_2nd", "interstitial2"},
    {"ids.BannerAdUnitIdAdmob", "banner"},
    {"ids.BannerAdUnitIdAdmob_2nd", "banner2"},
    {"ids.MrecAdUnitIdAdmob", "mrec"},
    {"ids.AppOpenAdTier1", "appOpen"},
    {"ids.AppOpenAdTier2", "appOpen"},
    {"ids.AppOpenAdTier3", "appOpen"},
};

// The family of ad formats a kind belongs to.
std::string Family(const std::string& kind) {
    // A prefix test, so that "interstitial2" falls in the same family as "interstitial".
    if (kind.starts_with("interstitial")) return "interstitial";
    if (kind == "appOpen") return "appOpen";
    // An empty kind also ends up here, so callers that accept banners have to test for an unknown
    // unit separately.
    return "banner";
}

// Fractions of the screen, with {0, 0} at the bottom left and {1, 1} at the top right. A value
// outside the enum falls through to the top centre.
glm::vec2 Anchor(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 1};
}

// A loaded interstitial or app-open ad: shown once, within its time.
template <class Base>
class FullScreen : public Base {
  public:
    // The response is built from kind_, not from the parameter, which has been moved from by then.
    // This needs kind_ to stay declared before response_, since members are initialised in the
    // order of their declaration.
    FullScreen(std::shared_ptr<SandboxDirect> sdk, std::string unit, std::string kind)
        : sdk_(sdk),
          core_(sdk->core().shared_from_this()),
          unit_(std::move(unit)),
          kind_(std::move(kind)),
          response_(sdk->Response(kind_)),
          loadedAt_(sdk->core().now()) {}
    ~FullScreen() override {
        // The core is held by its own weak pointer because it can outlive the sdk, and an overlay
        // still open has to be discarded even then: its onClosed refers to this ad.
        if (auto core = core_.lock()) core->DiscardOverlay(overlay_.get());
    }

    // Does not look for an open overlay, so Show can still fail with kAlreadyShowing after this
    // returned true.
    bool CanShowAd() const override {
        auto sdk = sdk_.lock();
        return sdk && !used_ && !Expired(*sdk);
    }
    void Show() override {
        auto sdk = sdk_.lock();
        if (!sdk || destroyed_) return;
        auto& core = sdk->core();
        // The failure is traced at once but raised from the loop, so the caller's handler does not
        // run inside its own call to Show. The inner lambda copies the error because it runs after
        // Show has returned.
        const auto fail = [&](const AdError& e) {
            core.Trace("ad_show_failed", Failure(kind_, unit_, e));
            answer_ = core.After(0, [this, e] { this->fullScreenContentFailed.Raise(e); });
        };
        if (used_) return fail(kUsed);
        if (Expired(*sdk)) return fail(kExpired);
        // Tested before used_ is set, so an ad refused because another one is up can still be
        // shown later.
        if (core.overlay()) return fail(kAlreadyShowing);
        // Set before the draw: an ad that fails to show is used up as well, and a second Show
        // reports kUsed.
        used_ = true;
        const auto kind = core.Kind(kNetwork, kind_);
        if (core.Chance(kind.showFail)) return fail(kShowFailed);
        // The last argument makes the overlay pause the game, which this network does for each
        // full-screen ad.
        auto* overlay = core.OpenOverlay({kNetwork, unit_, kind_, kind.adSeconds, false, true});
        overlay_ = engine::RefOf(*overlay);
        core.Trace("ad_show", Fields(kind_, unit_));
        // The value is drawn and traced here, in step with the showing; just the paid event waits
        // for the loop.
        const AdValue value = sdk->Paid(kind_, unit_);
        // Set before the opened event is raised, so a handler that closes the overlay straight
        // away is still reported. The overlay reference is cleared first, and the event is raised
        // last, when the lambda no longer needs the ad.
        overlay->onClosed = [this](bool) {
            overlay_.reset();
            if (auto s = sdk_.lock()) s->core().Trace("ad_closed", Fields(kind_, unit_));
            this->fullScreenContentClosed.Raise();
        };
        // Up at once, so a close cannot come before it; the worth follows from the loop.
        this->fullScreenContentOpened.Raise();
        this->impressionRecorded.Raise();
        answer_ = core.After(0, [this, value] { this->paid.Raise(value); });
    }
    void Destroy() override {
        destroyed_ = true;
        // CanShowAd looks at used_ and not at destroyed_, so this is what makes it return false.
        // Show tests destroyed_ first and then returns without raising an error.
        used_ = true;
        answer_.Reset();
        if (auto* o = overlay_.get()) o->Dismiss();
        overlay_.reset();
    }
    std::optional<ResponseInfo> GetResponseInfo() const override { return response_; }
    const std::string& adUnitId() const override { return unit_; }

  private:
    bool Expired(SandboxDirect& sdk) const {
        // The comparison is strict and the limit is read anew at each call. With expireSeconds of
        // 3600, an ad loaded at 100 can be shown up to and including 3700.
        return sdk.core().now() - loadedAt_ > sdk.core().Kind(kNetwork, kind_).expireSeconds;
    }

    std::weak_ptr<SandboxDirect> sdk_;
    std::weak_ptr<SandboxCore> core_;
    std::string unit_, kind_;
    ResponseInfo response_;
    double loadedAt_;
    bool used_ = false;
    bool destroyed_ = false;
    engine::Ref<SandboxOverlay> overlay_;
    Listener answer_;
};

using Interstitial = FullScreen<InterstitialAd>;
using AppOpen = FullScreen<AppOpenAd>;

// A banner view that can be loaded again and again. Loading and showing are independent: Show and
// Hide only record the wish and act on the rectangle if there is one, and Display brings the two
// together once both have happened.
class Banner : public BannerView {
  public:
    Banner(std::shared_ptr<SandboxDirect> sdk, std::string unit, AdSize size, AdPosition position)
        : sdk_(sdk),
          core_(sdk->core().shared_from_this()),
          unit_(std::move(unit)),
          size_(size),
          position_(position) {}
    ~Banner() override {
        if (auto core = core_.lock()) core->Discard(rect_);
    }

    void LoadAd(const AdRequest&) override {
        auto sdk = sdk_.lock();
        if (!sdk || destroyed_) return;
        auto& core = sdk->core();
        std::string kind = sdk->KindOfUnit(unit_);
        // A unit of another family counts as unknown. An unknown unit passes this test, as Family
        // maps the empty string to "banner", and is caught by the empty test below.
        if (Family(kind) != "banner") kind.clear();
        // The network serves a medium rectangle wherever one is asked for.
        if (!kind.empty() && size_.width == 300 && size_.height == 250) kind = "mrec";
        // The trace and the settings need some kind even for an unknown unit, so kind_ falls back
        // to "banner" while the local kind stays empty to mark the error.
        kind_ = kind.empty() ? "banner" : kind;
        core.Trace("ad_load", Fields(kind_, unit_));
        if (kind.empty()) {
            const AdError e = Error(1, "Invalid request: no banner unit '" + unit_ + "'.");
            // Answered from the loop like a real load, so loadFailed is not raised while the
            // caller is still inside LoadAd.
            answer_ = core.After(0, [this, e] { Failed(e); });
            return;
        }
        const auto behaviour = core.Kind(kNetwork, kind_);
        // Filling is drawn when the load starts, while reachability is asked when it ends. A
        // connection lost in between therefore fails the load, and being offline takes precedence
        // over no fill.
        const bool filled = core.Chance(behaviour.fill);
        answer_ = core.After(core.Between(behaviour.loadSeconds), [this, filled] {
            auto s = sdk_.lock();
            if (!s) return;
            auto& c = s->core();
            if (!c.reachable()) return Failed(kNetworkError);
            if (!filled) return Failed(kNoFill);
            response_ = s->Response(kind_);
            c.Trace("ad_loaded", Fields(kind_, unit_));
            if (!rect_) {
                auto& g = c.CreateBannerRect(
                    std::string(sandbox_names::kBannerPrefix) + kNetwork + "_" + kind_, Size(c),
                    Anchor(position_), true, "Ad: direct " + kind_);
                // Starts inactive because Display returns early for an active rectangle and would
                // otherwise skip the first showing and its impression.
                g.SetActive(false);
                rect_ = engine::RefOf(g);
            }
            impressed_ = false;
            // Raised before Display, so a handler can still decide by calling Show or Hide. If it
            // calls Show, the view goes up there and the Display below finds it active.
            loaded.Raise();
            Display();
        });
    }
    void Show() override {
        hidden_ = false;
        Display();
    }
    void Hide() override {
        hidden_ = true;
        if (auto* g = rect_.get()) g->SetActive(false);
    }
    void Destroy() override {
        destroyed_ = true;
        answer_.Reset();
        if (auto core = core_.lock()) {
            // Takes the rectangle off the screen now instead of waiting for the destructor, which
            // then finds an empty reference.
            if (auto* g = rect_.get()) core->world().Destroy(*g);
        }
        rect_.reset();
    }
    bool visible() const override {
        auto* g = rect_.get();
        return g && g->activeSelf();
    }
    std::optional<ResponseInfo> GetResponseInfo() const override { return response_; }
    const std::string& adUnitId() const override { return unit_; }

  private:
    // A loaded view shows once it has been asked to (before or after it loaded) and is not
    // hidden: a view nobody asked to show stays off the screen. Its first showing per load is
    // its impression.
    void Display() {
        auto* g = rect_.get();
        auto sdk = sdk_.lock();
        if (!g || !sdk || hidden_ || destroyed_ || g->activeSelf()) return;
        g->SetActive(true);
        sdk->core().Trace("ad_show", Fields(kind_, unit_));
        // Showing the view again after a Hide is traced, but it earns nothing until another load
        // has cleared the flag.
        if (impressed_) return;
        impressed_ = true;
        const AdValue value = sdk->Paid(kind_, unit_);
        paidAnswer_ = sdk->core().After(0, [this, value] { paid.Raise(value); });
    }
    void Failed(const AdError& e) {
        if (auto s = sdk_.lock()) s->core().Trace("ad_load_failed", Failure(kind_, unit_, e));
        loadFailed.Raise(e);
    }
    glm::vec2 Size(SandboxCore& core) const {
        const int screen = engine::Screen::Of(core.world()).width();
        const float width =
            static_cast<float>(size_.width == AdSize::kFullWidth ? screen : size_.width);
        if (!size_.adaptive) return {width, static_cast<float>(size_.height)};
        // Keeps the proportions of a 320 by 50 banner within limits: a width of 480 gives a height
        // of 75, 300 would give about 47 and is raised to 50, and 1080 would give about 169 and is
        // cut to 90.
        return {width, std::clamp(width / 320 * 50, 50.0f, 90.0f)};
    }

    std::weak_ptr<SandboxDirect> sdk_;
    std::weak_ptr<SandboxCore> core_;
    std::string unit_;
    std::string kind_ = "banner";
    AdSize size_;
    AdPosition position_;
    bool hidden_ = true;  // until its first Show
    bool destroyed_ = false;
    bool impressed_ = false;
    std::optional<ResponseInfo> response_;
    engine::Ref<engine::GameObject> rect_;
    Listener answer_;
    // Separate from answer_, which a new LoadAd overwrites while the paid event of the last
    // showing may still be waiting.
    Listener paidAnswer_;
};

}  // namespace

SandboxDirect::SandboxDirect(std::shared_ptr<SandboxCore> core) : core_(std::move(core)) {}

std::string SandboxDirect::KindOfUnit(const std::string& adUnitId) const {
    // Without this, an empty id would match a setting that is present but blank.
    if (adUnitId.empty()) return {};
    for (const auto& u : kUnits) {
        const auto* id = core_->settings().Find(u.setting);
        // A setting that is missing or not a string is passed over, so its unit is simply unknown.
        if (id && id->is_string() && id->get<std::string>() == adUnitId) return u.kind;
    }
    return {};
}

ResponseInfo SandboxDirect::Response(const std::string& kind) {
    ResponseInfo r;
    // The counter belongs to the sdk and is raised before use, so ids start at
    // "sandbox-response-1" and do not repeat within one instance.
    r.responseId = "sandbox-response-" + std::to_string(++responses_);
    r.mediationAdapterClassName = "SandboxDirectAdapter";
    r.loadedAdapterResponseInfo.adSourceName = "Sandbox Network";
    r.loadedAdapterResponseInfo.adSourceId = "sandbox";
    r.loadedAdapterResponseInfo.adSourceInstanceName = "Sandbox " + kind;
    r.loadedAdapterResponseInfo.adSourceInstanceId = "sandbox-" + kind;
    r.loadedAdapterResponseInfo.adapterClassName = "SandboxDirectAdapter";
    return r;
}

AdValue SandboxDirect::Paid(const std::string& kind, const std::string& unit) {
    // The ecpm is the price of a thousand impressions, so one impression is worth a thousandth: an
    // ecpm of 2.5 gives 0.0025 dollars, or 2500 micros.
    const double usd = core_->Between(core_->Kind(kNetwork, kind).ecpm) / 1000;
    AdValue value{static_cast<int64_t>(std::llround(usd * 1e6)), "USD", AdValuePrecision::Precise};
    auto fields = Fields(kind, unit);
    // Computed back from the rounded micros, so the trace shows exactly what the paid event
    // carries.
    fields["value"] = static_cast<double>(value.valueMicros) / 1e6;
    fields["micros"] = value.valueMicros;
    fields["currency"] = value.currencyCode;
    core_->Trace("ad_paid", fields);
    return value;
}

Listener SandboxDirect::Initialize(InitCallback done) {
    // The outcome is drawn before the delay, so the order of draws does not depend on when the
    // answer arrives.
    const bool fails = core_->Chance(SandboxChance(core_->settings(), "direct.initFail"));
    return core_->After(core_->Between({0.3, 1.0}), [this, fails, done = std::move(done)] {
        core_->Trace("ad_init", {{"network", kNetwork}, {"ok", !fails}});
        // A failed start is told by an empty status. Being offline is not such a failure: the
        // callback still gets a status, with only the bidding adapter not ready.
        if (fails) return done(std::nullopt);
        InitializationStatus status;
        status.adapters["SandboxDirectAdapter"] = {AdapterState::Ready, "Ready", 12};
        const bool online = core_->reachable();
        status.adapters["SandboxBiddingAdapter"] = {
            online ? AdapterState::Ready : AdapterState::NotReady,
            online ? "Ready" : "Network unreachable", online ? 40 : 0};
        done(status);
    });
}

template <class Ad, class Impl>
Listener SandboxDirect::Load(const std::string& adUnitId, const std::string& family,
                             LoadCallback<Ad> done) {
    std::string kind = KindOfUnit(adUnitId);
    // An id set up for another family is treated as unknown, so an app-open unit passed to
    // LoadInterstitial is an invalid request.
    if (Family(kind) != family) kind.clear();
    const std::string traced = kind.empty() ? family : kind;
    core_->Trace("ad_load", Fields(traced, adUnitId));
    // Holds its own copies of the strings and the callback because it runs from the loop, after
    // Load has returned.
    const auto fail = [this, traced, adUnitId, done](const AdError& e) {
        core_->Trace("ad_load_failed", Failure(traced, adUnitId, e));
        done(nullptr, e);
    };
    if (kind.empty()) {
        const AdError e = Error(1, "Invalid request: no " + family + " unit '" + adUnitId + "'.");
        return core_->After(0, [fail, e] { fail(e); });
    }
    const auto behaviour = core_->Kind(kNetwork, kind);
    // Drawn now, but looked at only after the network has proved reachable at the end of the load.
    const bool filled = core_->Chance(behaviour.fill);
    return core_->After(
        core_->Between(behaviour.loadSeconds), [this, kind, adUnitId, filled, fail, done] {
            if (!core_->reachable()) return fail(kNetworkError);
            if (!filled) return fail(kNoFill);
            core_->Trace("ad_loaded", Fields(kind, adUnitId));
            // The ad is made only here, so its expiry counts from the end of the load and not from
            // the request.
            done(std::make_unique<Impl>(shared_from_this(), adUnitId, kind), std::nullopt);
        });
}

Listener SandboxDirect::LoadInterstitial(const std::string& adUnitId, const AdRequest&,
                                         LoadCallback<InterstitialAd> done) {
    return Load<InterstitialAd, Interstitial>(adUnitId, "interstitial", std::move(done));
}

Listener SandboxDirect::LoadAppOpen(const std::string& adUnitId, const AdRequest&,
                                    LoadCallback<AppOpenAd> done) {
    return Load<AppOpenAd, AppOpen>(adUnitId, "appOpen", std::move(done));
}

std::unique_ptr<BannerView> SandboxDirect::CreateBannerView(const std::string& adUnitId,
                                                            const AdSize& size,
                                                            AdPosition position) {
    return std::make_unique<Banner>(shared_from_this(), adUnitId, size, position);
}

}  // namespace sdk
