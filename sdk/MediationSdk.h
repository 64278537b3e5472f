// The ad mediation service as the game's advertising code sees it: start-up with an app key,
// privacy metadata and consent, the pause-the-game switch, interstitial and banner objects,
// the rewarded video the service preloads on its own, and impression records with revenue.
// Every answer arrives later, on the main thread, through the events below.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Event.h"

namespace sdk {

// What the network says about the ad an event is about.
struct MediationAdInfo {
    std::string adNetwork;          // the network that served it
    std::string adUnit;             // the unit id it was asked for
    std::string adFormat;           // "interstitial", "rewarded_video", "banner"
    std::string instanceName;       // the network's name for the ad source
    std::string placement;          // the placement name given to show, or empty
    std::optional<double> revenue;  // US dollars, once the ad has been shown
    std::string ToString() const;
};

struct MediationError {
    int code = 0;
    std::string message;  // e.g. "No fill"
    std::string ToString() const;
};

// One shown impression and what it earned; the network always reports US dollars.
struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string adFormat;
    std::string instanceName;
    std::string placement;
    std::optional<double> revenue;
    std::string currency = "USD";
};

// The reward a rewarded placement grants.
struct RewardedPlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

struct MediationConfiguration {
    std::string appKey;
};

enum class MediationAdFormat { Interstitial, RewardedVideo, Banner };

struct BannerSize {
    int width = 320;  // points; 0 with adaptive: the full screen width
    int height = 50;
    bool adaptive = false;
    static BannerSize Standard() { return {}; }
    // The adaptive banner for a screen `widthPixels` wide.
    static BannerSize Adaptive(int widthPixels) { return {widthPixels, 50, true}; }
};

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

class MediationInterstitial {
  public:
    virtual ~MediationInterstitial() = default;
    // Destroying the object drops whatever answer is pending; one on screen is closed.
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void Show(const std::string& placement = {}) = 0;
    virtual const std::string& adUnitId() const = 0;

    Event<const MediationAdInfo&> loaded;
    Event<const MediationError&> loadFailed;
    Event<const MediationAdInfo&> displayed;
    Event<const MediationError&, const MediationAdInfo&> displayFailed;
    Event<const MediationAdInfo&> clicked;
    Event<const MediationAdInfo&> closed;
    Event<const MediationAdInfo&> infoChanged;
};

struct MediationBannerConfig {
    BannerSize size;
    BannerPosition position = BannerPosition::BottomCenter;
    std::string placement;
    bool displayOnLoad = false;
    bool respectSafeArea = false;  // keep clear of the notch and rounded corners
};

class MediationBanner {
  public:
    virtual ~MediationBanner() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool visible() const = 0;
    virtual const std::string& adUnitId() const = 0;

    Event<const MediationAdInfo&> loaded;
    Event<const MediationError&> loadFailed;
    Event<const MediationAdInfo&> displayed;
    Event<const MediationError&, const MediationAdInfo&> displayFailed;
    Event<const MediationAdInfo&> clicked;
    Event<const MediationAdInfo&> collapsed;
    Event<const MediationAdInfo&> leftApplication;
    Event<const MediationAdInfo&> expanded;
};

class MediationSdk {
  public:
    virtual ~MediationSdk() = default;

    virtual void ValidateIntegration() = 0;
    virtual std::string Version() const = 0;
    // Starts the service; `initializationCompleted` or `initializationFailed` follows once.
    // Formats in `preload` are loaded and kept loaded by the service itself.
    virtual void Init(const std::string& appKey, const std::vector<MediationAdFormat>& preload) = 0;
    // The older entry point: starts the service once, with no preloaded formats.
    virtual void Init(const std::string& appKey) = 0;
    virtual bool initialized() const = 0;

    // Privacy and network settings ("do_not_sell" = "false", ...).
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void SetConsent(bool consent) = 0;
    // The game is paused (time scale 0 and an application pause) while a full-screen ad is up.
    virtual void SetPauseGame(bool pause) = 0;
    virtual bool pauseGame() const = 0;
    // The app went to the background (true) or came back.
    virtual void OnApplicationPause(bool paused) = 0;

    virtual std::unique_ptr<MediationInterstitial> CreateInterstitial(
        const std::string& adUnitId) = 0;
    virtual std::unique_ptr<MediationBanner> CreateBanner(const std::string& adUnitId,
                                                          const MediationBannerConfig& config) = 0;

    // The preloaded rewarded video.
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement = {}) = 0;

    Event<const MediationConfiguration&> initializationCompleted;
    Event<const MediationError&> initializationFailed;
    Event<const ImpressionData&> impressionDataReady;

    Event<const MediationAdInfo&> rewardedOpened;
    Event<const MediationAdInfo&> rewardedClosed;
    Event<const MediationAdInfo&> rewardedAvailable;
    Event<> rewardedUnavailable;
    Event<const MediationError&, const MediationAdInfo&> rewardedShowFailed;
    // Normally before `rewardedClosed`; a network may send it after (then it is too late).
    Event<const RewardedPlacement&, const MediationAdInfo&> rewarded;
    Event<const RewardedPlacement&, const MediationAdInfo&> rewardedClicked;
};

}  // namespace sdk
