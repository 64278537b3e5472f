// Ad services whose every answer the test gives by hand: the mediation network's rewarded video
// and interstitials, the second network's loads, consent and the store review. Each records
// what the game asked of it, so a test can play any order of events a real network might send
// and check what reached the game.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/AdServices.h"
#include "sdk/ConsentSdk.h"
#include "sdk/DirectAdsSdk.h"
#include "sdk/MediationSdk.h"
#include "sdk/ReviewSdk.h"

namespace scripted {

// A pending answer the test gives later; dropped when the game lets go of its listener.
template <class F>
struct Pending {
    std::shared_ptr<bool> live = std::make_shared<bool>(true);
    F answer;
    bool pending() const { return *live; }
};

// Queues an answer and returns the listener that can withdraw it. Letting go of the listener turns
// live to false; the entry stays in the list, and whoever answers must check pending() and skip
// it.
template <class F>
sdk::Listener Keep(std::deque<Pending<F>>& list, F answer) {
    list.push_back({std::make_shared<bool>(true), std::move(answer)});
    // Weak, because an entry may be answered and popped while the listener lives on; lock() then
    // gives null and the cleanup does nothing.
    std::weak_ptr<bool> live = list.back().live;
    return sdk::Listener([live] {
        if (auto l = live.lock()) *l = false;
    });
}

// Stands for one ad of the mediation network. Load() only counts: the test sets ready and raises
// loaded, loadFailed or closed itself, so no ad arrives on its own.
class Interstitial : public sdk::MediationInterstitial {
  public:
    explicit Interstitial(std::string unit) : unit_(std::move(unit)) {}
    void Load() override { ++loads; }
    bool IsReady() const override { return ready; }
    void Show(const std::string& = {}) override {
        ++shows;
        ready = false;
    }
    const std::string& adUnitId() const override { return unit_; }

    bool ready = false;
    int loads = 0;
    int shows = 0;

  private:
    std::string unit_;
};

class Banner : public sdk::MediationBanner {
  public:
    explicit Banner(std::string unit) : unit_(std::move(unit)) {}
    void Load() override { ++loads; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    bool visible() const override { return shown; }
    const std::string& adUnitId() const override { return unit_; }
    int loads = 0;
    bool shown = false;

  private:
    std::string unit_;
};

// Records the game's calls and sends rewarded-video events only when the test calls Rewarded,
// Closed or ShowFailed. Those check no state, so a test may send them twice, in an odd order or
// after the request has ended.
class Mediation : public sdk::MediationSdk {
  public:
    void ValidateIntegration() override {}
    std::string Version() const override { return "scripted"; }
    void Init(const std::string&, const std::vector<sdk::MediationAdFormat>&) override { ++inits; }
    // Does not raise inits, so initialized() stays false after this form alone.
    void Init(const std::string&) override {}
    bool initialized() const override { return inits > 0; }
    void SetMetaData(const std::string& key, const std::string& value) override {
        metadata.push_back(key + "=" + value);
    }
    void SetConsent(bool c) override { consent = c; }
    void SetPauseGame(bool p) override { pause = p; }
    bool pauseGame() const override { return pause; }
    void OnApplicationPause(bool) override {}
    std::unique_ptr<sdk::MediationInterstitial> CreateInterstitial(
        const std::string& unit) override {
        auto i = std::make_unique<Interstitial>(unit);
        // The game owns the ad; this keeps a plain pointer for the test. Entries are not removed,
        // so the size counts every interstitial created so far, which the mediation back-off test
        // uses as its count of loads.
        interstitials.push_back(i.get());
        return i;
    }
    std::unique_ptr<sdk::MediationBanner> CreateBanner(const std::string& unit,
                                                       const sdk::MediationBannerConfig&) override {
        auto b = std::make_unique<Banner>(unit);
        banners.push_back(b.get());
        return b;
    }
    bool IsRewardedVideoAvailable() const override { return rewardedReady; }
    void ShowRewardedVideo(const std::string& = {}) override {
        ++rewardedShows;
        // The next request finds no video until the test sets this again.
        rewardedReady = false;
    }

    // What a network sends, by hand.
    void Rewarded() { rewarded.Raise({"DefaultRewardedVideo", "coins", 1}, {}); }
    void Closed() { rewardedClosed.Raise({}); }
    void ShowFailed() { rewardedShowFailed.Raise({1, "Show failed"}, {}); }
    // The interstitial created last.
    Interstitial* interstitial() const {
        return interstitials.empty() ? nullptr : interstitials.back();
    }

    bool rewardedReady = true;
    int rewardedShows = 0;
    int inits = 0;
    bool consent = false;
    bool pause = false;
    std::vector<std::string> metadata;
    std::vector<Interstitial*> interstitials;  // owned by the game; valid while it keeps them
    std::vector<Banner*> banners;
};

// The second network's interstitial, good for one show: Show() clears canShow, while Destroy()
// only notes the call and frees nothing.
class FullScreen : public sdk::InterstitialAd {
  public:
    bool CanShowAd() const override { return canShow; }
    void Show() override {
        ++shows;
        canShow = false;
    }
    void Destroy() override { destroyed = true; }
    std::optional<sdk::ResponseInfo> GetResponseInfo() const override { return std::nullopt; }
    const std::string& adUnitId() const override { return unit; }
    bool canShow = true;
    int shows = 0;
    bool destroyed = false;
    std::string unit;
};

// Show() leaves canShow as it was, unlike FullScreen, so the test changes it by hand.
class AppOpen : public sdk::AppOpenAd {
  public:
    bool CanShowAd() const override { return canShow; }
    void Show() override { ++shows; }
    void Destroy() override {}
    std::optional<sdk::ResponseInfo> GetResponseInfo() const override { return std::nullopt; }
    const std::string& adUnitId() const override { return unit; }
    bool canShow = true;
    int shows = 0;
    std::string unit;
};

// Enters itself in the list it is given and leaves on destruction, so the list holds just the
// views alive now. It keeps a reference, so the list must outlive each view.
class BannerView : public sdk::BannerView {
  public:
    explicit BannerView(std::string unit, std::vector<BannerView*>& live)
        : unit_(std::move(unit)), live_(live) {
        live_.push_back(this);
    }
    ~BannerView() override { std::erase(live_, this); }
    void LoadAd(const sdk::AdRequest&) override { ++loads; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Destroy() override { shown = false; }
    bool visible() const override { return shown; }
    std::optional<sdk::ResponseInfo> GetResponseInfo() const override { return std::nullopt; }
    const std::string& adUnitId() const override { return unit_; }
    int loads = 0;
    bool shown = false;

  private:
    std::string unit_;
    std::vector<BannerView*>& live_;
};

// Loads are answered in two steps: the request records the unit and queues the callback, and a
// later FillInterstitial or FillAppOpen runs it. Until then the game is left waiting, as with a
// slow network.
class Direct : public sdk::DirectAdsSdk {
  public:
    using InterstitialDone = LoadCallback<sdk::InterstitialAd>;
    using AppOpenDone = LoadCallback<sdk::AppOpenAd>;

    void SetIOSAppPauseOnBackground(bool) override {}
    void SetRaiseAdEventsOnMainThread(bool) override {}
    void SetRequestConfiguration(const sdk::RequestConfiguration& c) override {
        testDevices = c.testDeviceIds;
    }
    sdk::Listener Initialize(InitCallback done) override { return Keep(inits, std::move(done)); }
    sdk::Listener LoadInterstitial(const std::string& unit, const sdk::AdRequest&,
                                   InterstitialDone done) override {
        interstitialUnits.push_back(unit);
        return Keep(interstitialLoads, std::move(done));
    }
    sdk::Listener LoadAppOpen(const std::string& unit, const sdk::AdRequest&,
                              AppOpenDone done) override {
        appOpenUnits.push_back(unit);
        return Keep(appOpenLoads, std::move(done));
    }
    std::unique_ptr<sdk::BannerView> CreateBannerView(const std::string& unit, const sdk::AdSize&,
                                                      sdk::AdPosition) override {
        ++bannerViewsCreated;
        return std::make_unique<BannerView>(unit, bannerViews);
    }
    std::vector<BannerView*> bannerViews;  // the views the game holds now
    int bannerViewsCreated = 0;

    // Answers the oldest interstitial load still wanted: with an ad (returned) or "No fill".
    FullScreen* FillInterstitial(bool fill) {
        // Loads the game has withdrawn are thrown away first. Both interstitial units share this
        // queue, so with several loads open the test must know which came first.
        while (!interstitialLoads.empty() && !interstitialLoads.front().pending())
            interstitialLoads.pop_front();
        // Null also comes back after a "No fill" answer, so the result alone does not tell the two
        // apart.
        if (interstitialLoads.empty()) return nullptr;
        auto done = std::move(interstitialLoads.front().answer);
        // Taken off before the callback runs, so that a load asked for inside it joins a queue
        // that no longer holds this one.
        interstitialLoads.pop_front();
        if (!fill) {
            done(nullptr, sdk::AdError{3, "direct", "No fill.", std::nullopt});
            return nullptr;
        }
        auto ad = std::make_unique<FullScreen>();
        // Taken before the ad moves to the game, and valid only as long as the game keeps it.
        FullScreen* raw = ad.get();
        done(std::move(ad), std::nullopt);
        return raw;
    }
    AppOpen* FillAppOpen(bool fill) {
        while (!appOpenLoads.empty() && !appOpenLoads.front().pending()) appOpenLoads.pop_front();
        if (appOpenLoads.empty()) return nullptr;
        auto done = std::move(appOpenLoads.front().answer);
        appOpenLoads.pop_front();
        if (!fill) {
            done(nullptr, sdk::AdError{3, "direct", "No fill.", std::nullopt});
            return nullptr;
        }
        auto ad = std::make_unique<AppOpen>();
        AppOpen* raw = ad.get();
        done(std::move(ad), std::nullopt);
        return raw;
    }
    int PendingInterstitialLoads() const {
        int n = 0;
        // pending() adds 0 or 1, so withdrawn loads still in the queue are left out: three entries
        // with one withdrawn give 2.
        for (auto& p : interstitialLoads) n += p.pending();
        return n;
    }

    std::deque<Pending<InitCallback>> inits;
    std::deque<Pending<InterstitialDone>> interstitialLoads;
    std::deque<Pending<AppOpenDone>> appOpenLoads;
    std::vector<std::string> interstitialUnits, appOpenUnits, testDevices;
};

class Consent : public sdk::ConsentSdk {
  public:
    sdk::Listener Update(const sdk::ConsentRequestParameters& p, Callback done) override {
        params = p;
        return Keep(updates, std::move(done));
    }
    sdk::Listener LoadAndShowConsentFormIfRequired(Callback done) override {
        return Keep(forms, std::move(done));
    }
    sdk::ConsentStatus consentStatus() const override { return status; }
    bool CanRequestAds() const override { return canRequestAds; }

    // Gives the oldest live answer in the list, which is updates or forms, and drops withdrawn
    // ones on the way: with withdrawn, live, live, the second is answered and the third stays.
    // Leaving out the error reports success. It leaves status and canRequestAds alone, so a test
    // that needs them changed sets them itself.
    void Answer(std::deque<Pending<Callback>>& list,
                std::optional<sdk::FormError> error = std::nullopt) {
        while (!list.empty()) {
            // Moved out whole, flag included, so pending() can still be asked after the entry has
            // left the list.
            auto p = std::move(list.front());
            list.pop_front();
            if (p.pending()) {
                p.answer(error);
                return;
            }
        }
    }

    sdk::ConsentRequestParameters params;
    std::deque<Pending<Callback>> updates, forms;
    sdk::ConsentStatus status = sdk::ConsentStatus::Unknown;
    bool canRequestAds = false;
};

// Answers inside the call, unlike the queued answers of Direct and Consent, so there is nothing to
// withdraw and the listener returned is empty.
class Review : public sdk::ReviewSdk {
  public:
    sdk::Listener RequestReviewFlow(RequestCallback done) override {
        ++requests;
        // The review info goes along only with NoError; any other requestError gives the caller
        // the code and no info.
        done(requestError, requestError == sdk::ReviewErrorCode::NoError
                               ? std::optional<sdk::ReviewInfo>(sdk::ReviewInfo{"token"})
                               : std::nullopt);
        return {};
    }
    sdk::Listener LaunchReviewFlow(const sdk::ReviewInfo&, LaunchCallback done) override {
        ++launches;
        done(sdk::ReviewErrorCode::NoError);
        return {};
    }
    sdk::ReviewErrorCode requestError = sdk::ReviewErrorCode::NoError;
    int requests = 0, launches = 0;
};

// All four, installed while it lives.
struct Services {
    Mediation mediation;
    Direct direct;
    Consent consent;
    Review review;
    // The members are constructed before this body runs, so the pointers handed over are to
    // finished objects.
    Services() { sdk::AdServices::Install({&mediation, &direct, &consent, &review, nullptr}); }
    // Runs before the members are destroyed, so the services are uninstalled while their pointers
    // are still valid.
    ~Services() { sdk::AdServices::Uninstall(); }
};

}  // namespace scripted
