/*
 * Builds the chain that events travel: services hand them to the recorder, the recorder writes to
 * the outbox, and an uploader, when configured, sends them on from there. Construction follows
 * that dependency from the outbox up, and the services are installed for game code last. The
 * destructor withdraws them first, then stops the uploader while the outbox still exists.
 */
#include "app/AnalyticsRuntime.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/GameSession.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "sdk/AnalyticsServices.h"
#include "sdk/ServiceSettings.h"
#include "sdk/outbox/HttpLink.h"

namespace app {

namespace {

// Without a default case, a compiler can warn when a new status is not handled here.
const char* StatusName(sdk::FetchStatus s) {
    switch (s) {
        case sdk::FetchStatus::Success:
            return "success";
        case sdk::FetchStatus::Failure:
            return "failure";
        case sdk::FetchStatus::Pending:
            break;
    }
    return "pending";
}

// A count or a span of seconds from the settings: finite and at least `least`, else the
// built-in default, with a warning (a negative outbox size would drop every event).
double AtLeast(const sdk::ServiceSettings& settings, const char* path, double least) {
    // `path` must have a numeric built-in default, as both lookups are dereferenced on the
    // fallback path. With a `least` of 0, a setting of -5 gives the default.
    const double v = settings.Number(path);
    if (std::isfinite(v) && v >= least) return v;
    const double fallback = settings.FindDefault(path)->get<double>();
    engine::LogWarning(std::string("settings: '") + path + "' is " + settings.Find(path)->dump() +
                       ", less than " + engine::JsonLine(least) + "; the default " +
                       engine::JsonLine(fallback) + " stands");
    return fallback;
}

}  // namespace

// Shared with the remote-config command, so tool and game start from the same sources. The
// settings must be installed before this is called.
sdk::DurableAnalyticsService::Options AnalyticsRuntime::RemoteOptions(
    const std::filesystem::path& dataDir) {
    return sdk::DurableAnalyticsService::Options::FromSettings(sdk::ServiceSettings::Current(),
                                                               dataDir);
}

AnalyticsRuntime::AnalyticsRuntime(const std::filesystem::path& dataDir,
                                   std::function<double()> clock, Trace trace) {
    const auto& settings = sdk::ServiceSettings::Current();
    outbox_ = std::make_unique<sdk::EventOutbox>(dataDir / kOutboxFileName, engine::Log::Main());
    sdk::EventRecorder::Options options;
    options.clock = std::move(clock);
    // The session is started before the recorder exists, so its events carry the number from the
    // first one on.
    options.session = outbox_->StartSession();
    options.appVersion = CHECKPOINT_VERSION;
    // The cap keeps the conversion from double within int64_t.
    options.maxEvents =
        static_cast<int64_t>(std::min(AtLeast(settings, "analytics.outboxMaxEvents", 0), 1e12));
    recorder_ = std::make_unique<sdk::EventRecorder>(*outbox_, std::move(options));
    if (trace) {
        // The hook holds its own copy of `trace`, as the parameter is gone once the constructor
        // returns.
        recorder_->onRecorded = [trace](const sdk::OutboxEvent& e) {
            trace("analytics_event",
                  {{"service", e.service}, {"name", e.name}, {"parameters", e.parameters}});
        };
    }
    analytics_ =
        std::make_unique<sdk::DurableAnalyticsService>(recorder_.get(), RemoteOptions(dataDir));
    if (trace) {
        analytics_->onFetched = [trace](const sdk::FetchInfo& info,
                                        const std::vector<std::string>& keys) {
            nlohmann::json j = {{"status", StatusName(info.status)}, {"keys", keys}};
            if (!info.error.empty()) j["error"] = info.error;
            trace("remote_config", std::move(j));
        };
    }
    attribution_ = std::make_unique<sdk::DurableAttributionService>(*recorder_);

    const std::string url = settings.Text("analytics.collectorUrl");
    if (!url.empty()) {
        // A malformed address costs only the upload: the game starts and recording goes on.
        if (std::string problem; !sdk::HttpLink::Parse(url, problem)) {
            engine::LogWarning("settings: analytics.collectorUrl: " + problem +
                               "; events stay in the outbox");
        } else if (outbox_->durable()) {
            // Without a durable outbox no uploader is made, even for a valid address.
            sdk::EventUploader::Options u;
            u.url = url;
            u.batchSize = static_cast<size_t>(
                std::min(AtLeast(settings, "analytics.uploadBatchSize", 1), 1e6));
            u.backoffCapSeconds =
                std::min(AtLeast(settings, "analytics.backoffCapSeconds", 1), 86400.0);
            u.timeoutSeconds =
                std::min(AtLeast(settings, "analytics.uploadTimeoutSeconds", 0.1), 600.0);
            uploader_ = std::make_unique<sdk::EventUploader>(*outbox_, u);
            recorder_->SetUploader(uploader_.get());
        }
    }
    // Installed only when everything behind them is ready, so game code cannot reach a half-built
    // service.
    sdk::AnalyticsServices::Install(analytics_.get(), attribution_.get());
}

// The order matters: game code loses the services first, the uploader then gets its bounded
// shutdown, and the recorder drops its pointer before the uploader is destroyed. Members go in
// reverse order of declaration, so the outbox outlives all its users.
AnalyticsRuntime::~AnalyticsRuntime() {
    sdk::AnalyticsServices::Install(nullptr, nullptr);
    if (uploader_) uploader_->Shutdown(2);
    recorder_->SetUploader(nullptr);
}

}  // namespace app
