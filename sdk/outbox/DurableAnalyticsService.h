// Our analytics, remote-configuration and crash-reporting service: every event goes to the
// outbox (and from there to the collector), error lines of the game's log become crash-report
// rows, and remote values are read from an address or a file, with the latency, failure and
// throttling the settings ask for so every path of the game's start-up can be played.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "sdk/AnalyticsService.h"
#include "sdk/outbox/HttpLink.h"

namespace sdk {

class EventRecorder;
class ServiceSettings;

class DurableAnalyticsService : public AnalyticsService {
  public:
    struct Options {
        bool dependenciesAvailable = true;
        std::string remoteUrl;             // when set, the values come from here
        std::filesystem::path remoteFile;  // else from here, when the file exists
        double fetchLatencySeconds = 0;    // on the game's clock
        bool fetchFails = false;
        double throttledForSeconds = 0;  // fetches in this first span are throttled
        double fetchTimeoutSeconds = 5;

        // The "analytics" and "remoteConfig" settings; a relative file is in `dataDir`.
        static Options FromSettings(const ServiceSettings& settings,
                                    const std::filesystem::path& dataDir);
    };

    // Without a recorder (a tool that only reads the remote values) events go nowhere.
    DurableAnalyticsService(EventRecorder* recorder, Options options);
    ~DurableAnalyticsService() override;

    void SetConsent(const ConsentSettings& consent) override;
    std::shared_ptr<Pending<DependencyStatus>> CheckAndFixDependencies() override;
    void SetCrashCollectionEnabled(bool on) override;
    void LogEvent(std::string_view name, const EventParameters& parameters) override;

    void SetDefaults(const ConfigValues& defaults) override;
    std::shared_ptr<Pending<bool>> Fetch() override;
    FetchInfo LastFetchInfo() const override;
    std::shared_ptr<Pending<bool>> Activate() override;
    ConfigValues AllValues() const override;

    // A crash report (an exception or an error line) as the crash-reporting service keeps it.
    void RecordCrash(const std::string& message);

    // Every fetch that has finished: its status and the keys it brought (the trace).
    std::function<void(const FetchInfo&, const std::vector<std::string>& keys)> onFetched;

  private:
    struct FetchResult {
        FetchInfo info;
        std::map<std::string, std::string> values;
        ValueSource source = ValueSource::Default;
    };
    void Publish();  // takes up a finished fetch on the game's thread

    EventRecorder* recorder_;
    double Now() const;
    Options options_;
    const double startedAt_;
    ConsentSettings consent_;
    bool crashCollection_ = true;
    bool deniedReported_ = false;
    engine::Log::SubscriberId logId_ = 0;

    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    ValueSource activeSource_ = ValueSource::Default;
    std::optional<HttpLink::Address> remoteAddress_;  // the usable remote address
    std::string remoteProblem_;                       // else why it cannot be used
    std::shared_ptr<HttpLink> link_;                  // of the fetch running, cut off at exit
    std::shared_ptr<Pending<bool>> fetch_;
    std::future<FetchResult> work_;
    FetchResult last_;  // the fetch taken up last
    bool haveFetched_ = false;
    std::string sourceProblem_;  // the unusable file or answer warned about last
};

}  // namespace sdk
