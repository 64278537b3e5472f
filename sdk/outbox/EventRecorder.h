// Writes what the outside services are told into the outbox, stamped with the game's clock, the
// wall clock, the session and the app version; flags (and warns once per name about) events
// that break the service's rules; keeps the outbox within its limit while no collector takes
// its rows; and nudges the uploader. Shared by the analytics and attribution services.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "sdk/AnalyticsTypes.h"

namespace sdk {

class EventOutbox;
class EventUploader;
struct OutboxEvent;

class EventRecorder {
  public:
    struct Options {
        std::function<double()> clock;  // the game's clock; 0 when not given
        int64_t session = 0;
        std::string appVersion;
        int64_t maxEvents = 10000;  // kept while no collector takes them
    };

    EventRecorder(EventOutbox& outbox, Options options);

    // Records one row; returns its sequence number, 0 when it could not be stored.
    int64_t Record(std::string_view service, std::string_view name,
                   const nlohmann::json& parameters, bool checkRules,
                   const EventParameters* typed = nullptr);

    // With an uploader the outbox is emptied by the collector, not trimmed.
    void SetUploader(EventUploader* uploader) { uploader_ = uploader; }
    double Now() const { return options_.clock ? options_.clock() : 0.0; }

    // Every recorded row, for the trace.
    std::function<void(const OutboxEvent&)> onRecorded;

  private:
    EventOutbox& outbox_;
    Options options_;
    EventUploader* uploader_ = nullptr;
    std::set<std::string, std::less<>> warnedNames_;
    int64_t rows_ = 0;  // rows in the outbox, as far as this run knows
};

// Parameters as the outbox stores them: an object of text and numbers.
nlohmann::json ParametersJson(const EventParameters& parameters);

}  // namespace sdk
