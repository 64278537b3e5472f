/*
 * Drives three banner views and two interstitial units through the direct ads SDK. Start only
 * subscribes to the network's start event; once that is raised, LoadAd requests the two standard
 * banners at once and queues the interstitials. An interstitial unit goes round LoadUnit,
 * RegisterHandlers, ShowUnit and ScheduleLoad, and its loading and showing flags keep a second
 * load or show out. Two reward flags, one shared through AdConstants, mark an interstitial that
 * stands in for a rewarded video, so its close, its failure or its absence must also settle that
 * reward.
 */
#include "ads/AdmobAdController.h"

#include <algorithm>
#include <cmath>

#include "ads/AdConstants.h"
#include "ads/AdmobInitlizationManager.h"
#include "ads/AdsIds.h"
#include "ads/MyAdsFunctions.h"
#include "analytics/VloxAnalysisManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceServices.h"
#include "sdk/AdServices.h"

namespace ads {

namespace {

// Carries its own leading space so that it can be joined straight to a word: unit 2 logs
// "interstitial ad 2nd Opened", unit 1 "interstitial ad Opened".
const char* Suffix(int unit) { return unit == 1 ? "" : " 2nd"; }

void LogAdsOff(AdController::AdType t) {
    engine::LogInfo(std::string("Ads are switched off: ") + AdController::Name(t) +
                    " cannot be shown");
}

}  // namespace

// Looked up afresh at each use and possibly null, so callers test the result before using it.
sdk::DirectAdsSdk* AdmobAdController::Sdk() const { return sdk::AdServices::Current().direct; }

void AdmobAdController::Awake() {
    // The first instance stays. A later one marks itself before asking to be destroyed, so that
    // its Start does not subscribe and its OnDestroy leaves alone the listener and Instance it
    // never set.
    if (Instance && Instance.get() != this) {
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    Instance = engine::RefOf(*this);
}

void AdmobAdController::Start() {
    if (duplicate_) return;
    // The event is static and can outlive this component, hence the captured Ref that is tested
    // before use, on top of the removal in OnDestroy.
    initListener_ =
        AdmobInitlizationManager::admobSdkInitializationAddition.Add([self = engine::RefOf(*this)] {
            if (self) self->LoadAd();
        });
}

void AdmobAdController::OnDestroy() {
    if (duplicate_) return;
    AdmobInitlizationManager::admobSdkInitializationAddition.Remove(initListener_);
    for (auto* v : {&bannerView, &bannerView_2nd, &mrecBannerView}) DestroyView(*v);
    for (auto* u : {&unit1, &unit2}) {
        // The load callback captures this and the unit, so its listener is dropped before the ad
        // and the component go.
        u->pendingLoad.Reset();
        if (u->ad) u->ad->Destroy();
        u->ad.reset();
    }
    if (Instance.get() == this) Instance.reset();
}

void AdmobAdController::LoadAd() {
    // The banners go out at once. With both flags on, unit 1 starts loading after 2 seconds and
    // unit 2 after 3, so the two interstitial loads do not begin together.
    RequestBannerAd();
    RequestBannerAd_2nd();
    if (shouldLoadIntersititialOnInitilization) ScheduleLoad(unit1, 2);
    if (shouldLoadIntersititialOnInitilization_2nd) ScheduleLoad(unit2, 3);
}

// --- dispatch

void AdmobAdController::showAd(AdType ad, bool shouldUseAdBreak) {
    const bool on = AdConstants::shouldDisplayAds();
    // The interstitial standing in for a rewarded video is shown even with ads off, as the
    // mediation one is; otherwise its request would never end and its reward would go to
    // whatever interstitial closes next.
    const bool reward = AdConstants::isShowingLPIntersititialReward;
    switch (ad) {
        case AdType::OPEN_AD:
        // This controller holds no ad of these two types, so a show request ends in a log line.
        case AdType::STATIC_ADMOB:
            if (on)
                engine::LogInfo("Ad not enable");
            else
                LogAdsOff(ad);
            break;
        case AdType::INTERSTITIAL_ADMOB:
            if (on || reward)
                showAdmobInterstitialAd(shouldUseAdBreak);
            else
                LogAdsOff(ad);
            break;
        case AdType::INTERSTITIAL_ADMOB_2nd:
            if (on || reward)
                showAdmobInterstitialAd_2nd(shouldUseAdBreak);
            else
                LogAdsOff(ad);
            break;
        case AdType::REWARDED_INTERSTITIAL_ADMOB:
        case AdType::REWARD_ADMOB:
            // No rewarded ad is held here, so the mediation controller is told that none is
            // available. The reward fallbacks below rely on this: they call showAd with
            // REWARD_ADMOB to get their request ended.
            if (AdController* c = AdController::instance.get()) c->NoAdAvailable();
            engine::LogInfo("Ad not enable");
            break;
        default:
            break;
    }
}

void AdmobAdController::loadAd(AdType type) {
    const bool on = AdConstants::shouldDisplayAds();
    switch (type) {
        case AdType::OPEN_AD:
        case AdType::STATIC_ADMOB:
            if (on)
                engine::LogInfo("Ad not enable");
            else
                LogAdsOff(type);
            break;
        case AdType::INTERSTITIAL_ADMOB:
            if (on)
                LoadAdmobInterstitialAd();
            else
                LogAdsOff(type);
            break;
        case AdType::INTERSTITIAL_ADMOB_2nd:
            if (on)
                LoadAdmobInterstitialAd_2nd();
            else
                LogAdsOff(type);
            break;
        case AdType::REWARDED_INTERSTITIAL_ADMOB:
        case AdType::REWARD_ADMOB:
            engine::LogInfo("Ad not enable");
            break;
        default:
            break;
    }
}

// --- banners

void AdmobAdController::ShowBannerAd(BannerAdTypes type) {
    if (!AdConstants::shouldDisplayAds()) return;
    // RequestView can leave the view empty, for instance with no SDK, an empty unit id or the
    // native banner switched off, so the pointer is tested again before Show.
    auto show = [this](std::unique_ptr<sdk::BannerView>& view, int which) {
        if (!view) RequestView(which);
        // A view requested here is asked to show once it has loaded; one requested at start-up
        // waits for its first show.
        if (view) view->Show();
    };
    if (type == BannerAdTypes::BANNER_ADMOB) show(bannerView, 1);
    if (type == BannerAdTypes::BANNER_ADMOB_2nd) show(bannerView_2nd, 2);
    if (type == BannerAdTypes::MREC_ADMOB) show(mrecBannerView, 3);
}

// Hiding destroys the view instead of keeping it for later. The availability check turns false,
// and the next ShowBannerAd has to request and load a new banner.
void AdmobAdController::HideBannerAd(BannerAdTypes type) {
    if (type == BannerAdTypes::MREC_ADMOB) DestroyView(mrecBannerView);
    if (type == BannerAdTypes::BANNER_ADMOB_2nd) {
        engine::LogInfo("------ ADMOB BANNER 2nd HIDE AD  -------");
        DestroyView(bannerView_2nd);
    }
    if (type == BannerAdTypes::BANNER_ADMOB) {
        engine::LogInfo("------ ADMOB BANNER HIDE AD  -------");
        DestroyView(bannerView);
    }
}

void AdmobAdController::DestroyBannerAd(BannerAdTypes type) {
    if (type == BannerAdTypes::MREC_ADMOB) DestroyView(mrecBannerView);
    if (type == BannerAdTypes::BANNER_ADMOB_2nd) DestroyView(bannerView_2nd);
    if (type == BannerAdTypes::BANNER_ADMOB) DestroyView(bannerView);
}

// Takes the member itself by reference because the address tells which request flag to clear; a
// view held in a local variable would be destroyed but leave the flags as they are. An empty view
// is a no-op, so callers need not check first.
void AdmobAdController::DestroyView(std::unique_ptr<sdk::BannerView>& view) {
    if (!view) return;
    view->Destroy();
    view.reset();
    // A request that was out for this view ends with it.
    if (&view == &bannerView) isBannerAdBeingRequested = false;
    if (&view == &bannerView_2nd) isBannerAdBeingRequested_2nd = false;
    if (&view == &mrecBannerView) isMrecBannerAdBeingRequested = false;
}

void AdmobAdController::RequestBannerAd() { RequestView(1); }
void AdmobAdController::RequestBannerAd_2nd() { RequestView(2); }
void AdmobAdController::RequestNativeBannerAd() { RequestView(3); }

// Serves all three banners: `which` selects the view, its request flag, its unit id and its
// position together, so that they cannot be mixed up between banners.
void AdmobAdController::RequestView(int which) {
    const bool mrec = which == 3;
    std::unique_ptr<sdk::BannerView>& view = which == 1   ? bannerView
                                             : which == 2 ? bannerView_2nd
                                                          : mrecBannerView;
    bool& requested = which == 1   ? isBannerAdBeingRequested
                      : which == 2 ? isBannerAdBeingRequested_2nd
                                   : isMrecBannerAdBeingRequested;
    const std::string unit = which == 1   ? AdsIds::BannerAdUnitIdAdmob()
                             : which == 2 ? AdsIds::BannerAdUnitIdAdmob_2nd()
                                          : AdsIds::MrecAdUnitIdAdmob();
    sdk::DirectAdsSdk* s = Sdk();
    // While a request is out, a second call does nothing. The flag is cleared by the loaded,
    // failed and opened handlers and by DestroyView; if it stayed set, this banner could not be
    // requested again.
    if (!s || unit.empty() || requested) return;
    if (!AdConstants::shouldDisplayAds()) {
        engine::LogInfo("Ads are switched off: no second-network banner is requested");
        return;
    }
    const std::string second = which == 2 ? " 2nd" : "";
    if (mrec) {
        if (!AdConstants::showNativeBannerAd) return;
        // The medium rectangle is replaced on each request that gets this far, while an existing
        // standard banner is kept and shown.
        DestroyView(view);
        engine::LogInfo("------ REQUESTING ADMOB NATIVE BANNER AD -------");
    } else {
        // A standard banner that already exists is only shown, so calling RequestBannerAd twice
        // does not load twice. To get a fresh ad the view must be destroyed first.
        if (view) {
            engine::LogInfo("------ADMOB BANNER AD LOADED -------");
            view->Show();
            return;
        }
        engine::LogInfo("------ ADMOB REQUESTING BANNER AD -------");
    }
    // The medium rectangle never counts as adaptive: for 3 the expression falls to `which == 2 &&
    // ...`, which is false. Banner 2 follows its own flag, not that of banner 1.
    const bool adaptive = which == 1 ? isAdaptiveBanner : which == 2 && isAdaptiveBanner_2nd;
    const sdk::AdSize size = mrec ? sdk::AdSize::MediumRectangle()
                             : adaptive
                                 ? sdk::AdSize::LandscapeAnchoredAdaptive(sdk::AdSize::kFullWidth)
                                 : sdk::AdSize::Banner();
    const sdk::AdPosition position = which == 1   ? banner_Position
                                     : which == 2 ? banner_Position_2nd
                                                  : mrec_banner_Position;
    view = s->CreateBannerView(unit, size, position);
    sdk::BannerView* v = view.get();
    // The request flag is still false at this point, so a view that could not be created does not
    // block the next attempt.
    if (!v) return;
    // The label under which revenue is reported, copied into the paid handler. Banner 2 with its
    // adaptive flag on gives "ADAPTIVE_ADMOB_2nd", with it off "BANNER_ADMOB_2nd".
    const std::string paidType = mrec       ? "MREC_ADMOB"
                                 : adaptive ? (which == 1 ? "ADAPTIVE_ADMOB" : "ADAPTIVE_ADMOB_2nd")
                                            : (which == 1 ? "BANNER_ADMOB" : "BANNER_ADMOB_2nd");
    // `requested` and `view` are references to members, so the handlers may capture them by
    // reference and use them after this method has returned. Locals such as `mrec` and `second`
    // are copied for the same reason.
    v->loaded.Bind([&requested, mrec, which, second] {
        if (auto* a = analytics::VloxAnalysisManager::Instance.get())
            a->AdAnalysis(mrec         ? BannerAdTypes::MREC_ADMOB
                          : which == 1 ? BannerAdTypes::BANNER_ADMOB
                                       : BannerAdTypes::BANNER_ADMOB_2nd);
        engine::LogInfo(mrec ? "------ ADMOB NATIVE BANNER AD LOADED -------"
                             : "------ ADMOB BANNER" + second + " AD LOADED -------");
        requested = false;
    });
    // A failed banner is removed, so it no longer counts as available and the next show requests a
    // new one. No retry is scheduled here, unlike for interstitials.
    v->loadFailed.Bind([this, &view, &requested, mrec, second](const sdk::AdError& e) {
        engine::LogInfo(mrec ? "------ LOAD FAILED ADMOB NATIVE BANNER AD Reason " + e.message +
                                   " -------"
                             : "------ ADMOB LOAD FAILED BANNER AD" + second + " Reason " +
                                   e.message + " -------");
        requested = false;
        DestroyView(view);
    });
    v->fullScreenContentOpened.Bind([&requested, mrec, second] {
        if (auto* a = analytics::VloxAnalysisManager::Instance.get(); a && mrec)
            a->AdAnalysis(BannerAdTypes::Mrec);
        engine::LogInfo(mrec ? "------ SHOWING ADMOB NATIVE BANNER AD -------"
                             : "------ SHOWING BANNER AD" + second + " -------");
        requested = false;
    });
    // The response info is optional: when there is none, analytics gets a null pointer and the
    // value is still reported.
    v->paid.Bind([&view, paidType](const sdk::AdValue& value) {
        auto* a = analytics::VloxAnalysisManager::Instance.get();
        if (a && view) {
            const auto response = view->GetResponseInfo();
            a->PaidAdAnalytics(paidType, response ? &*response : nullptr, &value);
        }
        engine::LogInfo("admob banner paid " + std::to_string(value.valueMicros) + " " +
                        value.currencyCode + " (" + paidType + ")");
    });
    // Set before LoadAd, so that an answer arriving during the call clears the flag instead of
    // being overwritten by it.
    requested = true;
    v->LoadAd(sdk::AdRequest{});
}

// --- interstitials

bool AdmobAdController::Available(const InterstitialUnit& u) { return u.ad && u.ad->CanShowAd(); }

std::string AdmobAdController::GetCurrentaAdmobInterstitialAdID() const {
    return AdsIds::InterstitialAdUnitIdAdmob();
}

std::string AdmobAdController::GetCurrentaAdmobInterstitialAdID_2nd() const {
    return AdsIds::InterstitialAdUnitIdAdmob_2nd();
}

void AdmobAdController::ScheduleLoad(InterstitialUnit& u, float seconds) {
    // One reload waits per unit: a failed show and a close in a row must not start two loads.
    StopSequence(u.reload);
    u.reload = StartSequence(LoadAfter(&u, seconds));
}

engine::Sequence AdmobAdController::LoadAfter(InterstitialUnit* u, float seconds) {
    co_await engine::Wait(seconds);
    // A load asked for meanwhile may have filled: a reload would throw that ad away.
    if (!Available(*u)) LoadUnit(*u);
}

void AdmobAdController::LoadUnit(InterstitialUnit& u) {
    // The limit itself counts as low: with lowMemoryLimit 2048, a device reporting 2048 loads
    // nothing and one reporting 3072 goes on.
    const int memory = engine::DeviceServices::Current().totalMemoryMB();
    // A device that cannot tell its memory (0) is not taken for a small one.
    if (memory > 0 && lowMemoryLimit >= memory) {
        engine::LogInfo("---Stoping Admob Interstitial load Low memory");
        return;
    }
    const std::string unit = u.number == 1 ? AdsIds::InterstitialAdUnitIdAdmob()
                                           : AdsIds::InterstitialAdUnitIdAdmob_2nd();
    engine::LogInfo((u.number == 1 ? "AdMob_ID : " : "AdMob_ID_2nd : ") + unit);
    if (!AdConstants::shouldDisplayAds()) {
        LogAdsOff(u.number == 1 ? AdType::INTERSTITIAL_ADMOB : AdType::INTERSTITIAL_ADMOB_2nd);
        return;
    }
    sdk::DirectAdsSdk* s = Sdk();
    // One load at a time: a second would drop the answer of the first.
    if (!s || unit.empty() || u.loading || u.showing) return;
    // Whatever ad the unit still holds is given up here, even one that is ready. LoadAfter checks
    // Available first for that reason; a direct call to LoadAdmobInterstitialAd does not. An ad on
    // screen is spared by the showing test above.
    if (u.ad) u.ad->Destroy();
    u.ad.reset();
    engine::LogInfo("Loading the admob interstitial ad.");
    // Raised before the request, so that a callback running inside LoadInterstitial leaves it
    // false in the end.
    u.loading = true;
    u.pendingLoad = s->LoadInterstitial(
        unit, sdk::AdRequest{},
        [this, &u](std::unique_ptr<sdk::InterstitialAd> ad, std::optional<sdk::AdError> error) {
            // Cleared for success and failure alike, since LoadUnit and ShowUnit both turn away
            // while it is set.
            u.loading = false;
            if (ad && !error) {
                engine::LogInfo(
                    "admob interstitial ad loaded with response : " +
                    (ad->GetResponseInfo() ? ad->GetResponseInfo()->ToString() : std::string()));
                u.retryAttempt = 0;
                u.ad = std::move(ad);
                RegisterHandlers(u);
                return;
            }
            engine::LogInfo("admob interstitial ad failed to load an ad with error : " +
                            (error ? error->message : std::string("no ad")));
            // The delay is 2 to the power of the failure count, held at the unit's cap: 2, 4, 8
            // seconds and so on, up to 64 for unit 1 (cap 6) and 256 for unit 2 (cap 8). The bound
            // on the counter only keeps it from overflowing; it lies far above both caps.
            u.retryAttempt = std::min(u.retryAttempt + 1, 1 << 20);
            ScheduleLoad(
                u, static_cast<float>(std::ldexp(1.0, std::min(u.backoffCap, u.retryAttempt))));
        });
}

// Must run after the ad has been moved into the unit, as it binds to `*u.ad`. The handlers belong
// to that one ad, so each newly loaded ad needs them bound again.
void AdmobAdController::RegisterHandlers(InterstitialUnit& u) {
    sdk::InterstitialAd& ad = *u.ad;
    const std::string s = Suffix(u.number);
    const std::string type = u.number == 1 ? "INTERSTITIAL_ADMOB" : "INTERSTITIAL_ADMOB_2nd";
    ad.paid.Bind([&ad, type](const sdk::AdValue& v) {
        engine::LogInfo("admob interstitial ad paid " + std::to_string(v.valueMicros) + " " +
                        v.currencyCode + ".");
        if (auto* a = analytics::VloxAnalysisManager::Instance.get()) {
            const auto response = ad.GetResponseInfo();
            a->PaidAdAnalytics(type, response ? &*response : nullptr, &v);
        }
    });
    ad.impressionRecorded.Bind(
        [s] { engine::LogInfo("-------- interstitial ad" + s + " Imprasseioned --------"); });
    ad.clicked.Bind(
        [s] { engine::LogInfo("a-------- interstitial ad" + s + " Clicked --------"); });
    ad.fullScreenContentOpened.Bind(
        [s] { engine::LogInfo("-------- interstitial ad" + s + " Opened --------"); });
    ad.fullScreenContentClosed.Bind([s] {
        engine::LogInfo("-------- interstitial ad" + s + " Closed --------");
        if (MyAdsFunctions* f = MyAdsFunctions::instance.get()) f->ShowAppOpenAfterInterstitial();
    });
    // The reload handlers.
    ad.fullScreenContentClosed.Bind([this, &u] {
        // Must be cleared before the reload runs, because LoadUnit refuses a unit whose ad is on
        // screen.
        u.showing = false;
        engine::LogInfo("admob interstitial Ad full screen content closed.");
        AdConstants::IsAdWasShowing = true;
        AdController* c = AdController::instance.get();
        // The flag that switches on the delay check in ShowUnit also decides whether closing this
        // unit's ad resets the controller's interstitial time.
        if ((u.number == 1 ? shouldAdDelay : shouldAdDelay_2nd) && c) c->ResetInterstitialTime();
        if (AdConstants::isShowingLPIntersititialReward || isShowingIntersitialReward) {
            AdConstants::sawRewarded = true;
            AdConstants::isShowingLPIntersititialReward = isShowingIntersitialReward = false;
            if (c) c->DecideForReward();
        }
        ScheduleLoad(u, 2);
    });
    ad.fullScreenContentFailed.Bind([this, &u](const sdk::AdError& e) {
        u.showing = false;
        engine::LogInfo("admob interstitial ad failed to open full screen content with error : " +
                        e.message);
        // Takes back the true that ShowUnit set just before Show, as no ad came up.
        AdConstants::SetResumeFromAds(false);
        if (isShowingIntersitialReward) {
            isShowingIntersitialReward = false;
            if (AdController* c = AdController::instance.get()) c->NoAdAvailable();
        }
        if (AdConstants::isShowingLPIntersititialReward) {
            AdConstants::isShowingLPIntersititialReward = false;
            showAd(AdType::REWARD_ADMOB, true);
        } else if (u.number == 1 ? shouldCallStaticOnFail : shouldCallStaticOnFail_2nd) {
            showAd(AdType::STATIC_ADMOB, true);
        }
        // Uses the load back-off without raising the counter. A loaded ad has set retryAttempt to
        // 0, so the reload normally follows after 2^0 = 1 second.
        ScheduleLoad(u,
                     static_cast<float>(std::ldexp(1.0, std::min(u.backoffCap, u.retryAttempt))));
    });
}

// When the unit is on screen, loading or empty, control falls through to
// EndRewardFallbackWithoutAd, so that a waiting reward does not hang. Once an ad is shown the
// method returns, and the closed or failed handler settles the reward.
void AdmobAdController::ShowUnit(InterstitialUnit& u, bool shouldUseAdDelayCheck) {
    bool& lp = AdConstants::isShowingLPIntersititialReward;
    if (u.showing) {
        // One full-screen ad at a time: the one on screen stays up until it is closed.
        engine::LogInfo("Admob Intersititial already on screen show call cancel");
    } else if (u.loading) {
        engine::LogInfo("Admob Intersititial already loading show call cancel");
    } else if (u.ad) {
        // showAd has tested this already, but showAdmobInterstitialAd can be called directly.
        // Neither reward flag is set on this path, so there is no request to end before returning.
        if (!lp && !isShowingIntersitialReward && !AdConstants::shouldDisplayAds()) {
            engine::LogInfo("Remove ad done interstitial call cancel");
            return;
        }
        AdController* c = AdController::instance.get();
        // The end of the delay is still too early: with currentTime_Interstitial at 100 and an
        // adDelay of 30, a show at 130 is refused and one just after it passes. Without a
        // mediation controller the check is skipped.
        if (shouldUseAdDelayCheck && (u.number == 1 ? shouldAdDelay : shouldAdDelay_2nd) && c &&
            world().time().unscaledTime <= c->currentTime_Interstitial + AdConstants::adDelay) {
            engine::LogInfo("-------- Admob Interstitial Ad retur due to ad delay --------");
            return;
        }
        AdConstants::IsAdWasShowing = true;
        if (auto* a = analytics::VloxAnalysisManager::Instance.get())
            a->AdAnalysis(lp              ? AdType::REWARDED_INTERSTITIAL_ADMOB
                          : u.number == 1 ? AdType::INTERSTITIAL_ADMOB
                                          : AdType::INTERSTITIAL_ADMOB_2nd);
        // This and the showing flag are set before Show, so that a failure reported during the
        // call can undo both.
        AdConstants::SetResumeFromAds(true);
        u.showing = true;
        u.ad->Show();
        engine::LogInfo("------ Showing admob interstitial AD: -------");
        return;
    } else {
        engine::LogInfo("-------admob interstitial AD IS NOT READY YET ------- ");
        // Loads for a later call: the ad is not shown by itself once it arrives.
        LoadUnit(u);
    }
    EndRewardFallbackWithoutAd();
}

// Does nothing for an ordinary interstitial, where neither flag is set. Each flag is cleared
// before the controller is told, and both ways end in NoAdAvailable, the first by way of showAd.
void AdmobAdController::EndRewardFallbackWithoutAd() {
    bool& lp = AdConstants::isShowingLPIntersititialReward;
    if (lp && AdController::instance) {
        lp = false;
        showAd(AdType::REWARD_ADMOB, true);
    } else if (isShowingIntersitialReward) {
        isShowingIntersitialReward = false;
        if (AdController* c = AdController::instance.get()) c->NoAdAvailable();
    }
}

void AdmobAdController::RegisterBindings(engine::BindingBuilder<AdmobAdController>& b) {
    // The strings are separate from the member pointers: renaming a method or field in C++ does
    // not change the name it is bound under.
    b.Op("RequestBannerAd", &AdmobAdController::RequestBannerAd)
        .Op("RequestBannerAd_2nd", &AdmobAdController::RequestBannerAd_2nd)
        .Op("LoadAdmobInterstitialAd", &AdmobAdController::LoadAdmobInterstitialAd)
        .Op("LoadAdmobInterstitialAd_2nd", &AdmobAdController::LoadAdmobInterstitialAd_2nd);
    // These turn true as soon as a view exists, which is before its ad has loaded, and false again
    // once the view is destroyed.
    b.Get("IsAdmobBannerAvailable", &AdmobAdController::IsAdmobBannerAvailable)
        .Get("IsAdmobBannerAvailable_2nd", &AdmobAdController::IsAdmobBannerAvailable_2nd)
        .Get("IsAdmobNativeBannerAvailable", &AdmobAdController::IsAdmobNativeBannerAvailable);
    b.Field("lowMemoryLimit", &AdmobAdController::lowMemoryLimit)
        .Field("isAdaptiveBanner", &AdmobAdController::isAdaptiveBanner)
        .Field("shouldAdDelay", &AdmobAdController::shouldAdDelay)
        .Field("shouldAdDelay_2nd", &AdmobAdController::shouldAdDelay_2nd)
        .Field("shouldCallStaticOnFail", &AdmobAdController::shouldCallStaticOnFail)
        .Field("isBannerAdBeingRequested", &AdmobAdController::isBannerAdBeingRequested)
        .Field("isBannerAdBeingRequested_2nd", &AdmobAdController::isBannerAdBeingRequested_2nd)
        .Field("isMrecBannerAdBeingRequested", &AdmobAdController::isMrecBannerAdBeingRequested);
}

}  // namespace ads
