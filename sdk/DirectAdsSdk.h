// The direct ad network as the game's advertising code sees it: start-up with per-adapter
// status, test devices, banner views (standard, adaptive and medium rectangle), interstitials
// and app-open ads loaded through a completion callback, and paid events in millionths of
// the currency unit with the currency code. Answers arrive later, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Event.h"

namespace sdk {

enum class AdValuePrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
const char* PrecisionName(AdValuePrecision p);  // "Unknown", "Estimated", ...

// What one impression earned: `valueMicros` millionths of `currencyCode`.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    AdValuePrecision precision = AdValuePrecision::Unknown;
};

// The ad source that filled a request.
struct AdapterResponseInfo {
    std::string adSourceName;
    std::string adSourceId;
    std::string adSourceInstanceName;
    std::string adSourceInstanceId;
    std::string adapterClassName;
    int64_t latencyMillis = 0;
};

struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    AdapterResponseInfo loadedAdapterResponseInfo;
    std::string ToString() const;
};

struct AdError {
    int code = 0;
    std::string domain;
    std::string message;  // e.g. "No fill."
    std::optional<ResponseInfo> responseInfo;
    std::string ToString() const;
};

// An ad request; the game sends empty ones.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = 320;
    int height = 50;
    bool adaptive = false;
    static AdSize Banner() { return {320, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, false}; }
    // The landscape-anchored adaptive banner `width` points wide (kFullWidth: the screen).
    static AdSize LandscapeAnchoredAdaptive(int width) { return {width, 50, true}; }
};

enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    // A view is on screen only once it has been asked to show (before or after it loaded) and
    // has not been hidden since.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Takes the view off the screen for good; nothing more is heard from it.
    virtual void Destroy() = 0;
    virtual bool visible() const = 0;
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;
    virtual const std::string& adUnitId() const = 0;

    Event<> loaded;
    Event<const AdError&> loadFailed;
    Event<> fullScreenContentOpened;
    Event<const AdValue&> paid;
};

// A loaded full-screen ad (interstitial or app-open): show it once.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    // Drops the ad; one on screen is closed without its closed event.
    virtual void Destroy() = 0;
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;
    virtual const std::string& adUnitId() const = 0;

    Event<const AdValue&> paid;
    Event<> impressionRecorded;
    Event<> clicked;
    Event<> fullScreenContentOpened;
    Event<> fullScreenContentClosed;
    Event<const AdError&> fullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {};
class AppOpenAd : public FullScreenAd {};

enum class AdapterState { NotReady = 0, Ready = 1 };
const char* AdapterStateName(AdapterState s);  // "NotReady", "Ready"

struct AdapterStatus {
    AdapterState initializationState = AdapterState::NotReady;
    std::string description;
    int latencyMillis = 0;
};

// Adapter class name → its status.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

class DirectAdsSdk {
  public:
    // The answer of a load: an ad, or the error (never both).
    template <class Ad>
    using LoadCallback = std::function<void(std::unique_ptr<Ad>, std::optional<AdError>)>;
    using InitCallback = std::function<void(const std::optional<InitializationStatus>&)>;

    virtual ~DirectAdsSdk() = default;

    // On the other mobile platform: pause the app while it is in the background.
    virtual void SetIOSAppPauseOnBackground(bool pause) = 0;
    // Answers and ad events come on the game's main thread.
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;

    // Every asynchronous call answers only while the returned listener is kept: an object that
    // keeps it as a field never hears an answer after it has gone. The status is empty when
    // the start-up failed.
    [[nodiscard]] virtual Listener Initialize(InitCallback done) = 0;
    [[nodiscard]] virtual Listener LoadInterstitial(const std::string& adUnitId,
                                                    const AdRequest& request,
                                                    LoadCallback<InterstitialAd> done) = 0;
    [[nodiscard]] virtual Listener LoadAppOpen(const std::string& adUnitId,
                                               const AdRequest& request,
                                               LoadCallback<AppOpenAd> done) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId,
                                                         const AdSize& size,
                                                         AdPosition position) = 0;
};

}  // namespace sdk
