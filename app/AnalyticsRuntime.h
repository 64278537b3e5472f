// The outside analytics services of one run of the game: the outbox in the data directory, the
// analytics and attribution services that write into it, and the uploader when the settings
// name a collector. Installs the services for game code while it lives; when it goes, the
// uploader gets its last bounded chance to send what is left.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/outbox/DurableAnalyticsService.h"
#include "sdk/outbox/DurableAttributionService.h"
#include "sdk/outbox/EventOutbox.h"
#include "sdk/outbox/EventRecorder.h"
#include "sdk/outbox/EventUploader.h"

namespace app {

class AnalyticsRuntime {
  public:
    using Trace = std::function<void(const std::string& event, nlohmann::json fields)>;

    // `clock` is the game's clock; `trace` receives "analytics_event" and "remote_config".
    AnalyticsRuntime(const std::filesystem::path& dataDir, std::function<double()> clock,
                     Trace trace);
    ~AnalyticsRuntime();

    sdk::EventOutbox& outbox() { return *outbox_; }
    sdk::DurableAnalyticsService& analytics() { return *analytics_; }
    sdk::EventUploader* uploader() { return uploader_.get(); }

    // The remote values' sources as the settings give them.
    static sdk::DurableAnalyticsService::Options RemoteOptions(
        const std::filesystem::path& dataDir);

  private:
    std::unique_ptr<sdk::EventOutbox> outbox_;
    std::unique_ptr<sdk::EventRecorder> recorder_;
    std::unique_ptr<sdk::DurableAnalyticsService> analytics_;
    std::unique_ptr<sdk::DurableAttributionService> attribution_;
    std::unique_ptr<sdk::EventUploader> uploader_;
};

}  // namespace app
