// The analytics, remote-configuration and crash-reporting service as the game sees it. Its
// asynchronous operations answer through a Pending the caller polls from the main thread, so
// every result is taken up there.
#pragma once

#include <memory>
#include <string_view>

#include "sdk/AnalyticsTypes.h"
#include "sdk/Pending.h"

namespace sdk {

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    virtual void SetConsent(const ConsentSettings& consent) = 0;
    // Checks (and would repair) what the service needs on the device.
    virtual std::shared_ptr<Pending<DependencyStatus>> CheckAndFixDependencies() = 0;
    virtual void SetCrashCollectionEnabled(bool on) = 0;

    virtual void LogEvent(std::string_view name, const EventParameters& parameters = {}) = 0;

    // Remote configuration: the local defaults, a fetch that always asks the source (the game
    // never caches), the activation that makes fetched values the active ones, and the active
    // values (defaults where nothing was fetched).
    virtual void SetDefaults(const ConfigValues& defaults) = 0;
    virtual std::shared_ptr<Pending<bool>> Fetch() = 0;
    virtual FetchInfo LastFetchInfo() const = 0;
    virtual std::shared_ptr<Pending<bool>> Activate() = 0;
    virtual ConfigValues AllValues() const = 0;
};

}  // namespace sdk
