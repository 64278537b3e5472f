/*
 * Builds one outbox row per call from the caller's name and parameters plus the clocks, session
 * and version in the options, and hands it to the outbox. Only a row the outbox has numbered goes
 * on: it is counted, then the uploader is nudged or, with none set, the oldest rows are trimmed,
 * and last the trace callback sees it. A broken rule flags a row but does not stop it.
 */
#include "sdk/outbox/EventRecorder.h"

#include <chrono>

#include "engine/core/Log.h"
#include "sdk/outbox/EventOutbox.h"
#include "sdk/outbox/EventRules.h"
#include "sdk/outbox/EventUploader.h"

namespace sdk {

// Starts from an empty object, so no parameters give {} and not null. A value that is not text
// must be a double, or std::get throws.
nlohmann::json ParametersJson(const EventParameters& parameters) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        if (const auto* text = std::get_if<std::string>(&value)) {
            j[key] = *text;
        } else {
            j[key] = std::get<double>(value);
        }
    }
    return j;
}

// Rows left by earlier runs count towards the limit too, so the tally starts from the outbox.
EventRecorder::EventRecorder(EventOutbox& outbox, Options options)
    : outbox_(outbox), options_(std::move(options)), rows_(outbox.Count()) {}

int64_t EventRecorder::Record(std::string_view service, std::string_view name,
                              const nlohmann::json& parameters, bool checkRules,
                              const EventParameters* typed) {
    OutboxEvent e;
    e.service = service;
    e.name = name;
    e.parameters = parameters;
    e.virtualTime = Now();
    e.wallTime =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    e.session = options_.session;
    e.appVersion = options_.appVersion;
    if (checkRules) {
        // Without `typed` only the name is judged; the JSON parameters are not looked at.
        const auto problems = EventRules::Check(name, typed ? *typed : EventParameters{});
        e.flagged = !problems.empty();
        if (e.flagged && warnedNames_.insert(std::string(name)).second) {
            std::string message =
                "analytics: event '" + std::string(name) + "' breaks the service's rules (";
            for (size_t i = 0; i < problems.size(); ++i) message += (i ? "; " : "") + problems[i];
            engine::LogWarning(message + "); it is stored, flagged");
        }
    }
    e.seq = outbox_.Append(e);
    if (e.seq == 0) return 0;
    ++rows_;
    if (uploader_) {
        uploader_->Notify();
        if (auto problem = uploader_->TakeProblem(); !problem.empty())
            engine::LogWarning("analytics: the collector: " + problem +
                               "; the events stay in the outbox and are sent again");
    } else if (rows_ > options_.maxEvents) {
        // Trimmed a tenth at a time, so the warning comes now and then, not on every event.
        const int64_t keep = options_.maxEvents - options_.maxEvents / 10;
        // With the default limit of 10000, the 10001st row sets keep to 9000 and 1001 rows go, so
        // a thousand more fit before the next trim.
        const int64_t dropped = outbox_.DropOldest(keep);
        rows_ = outbox_.Count();
        if (dropped > 0)
            engine::LogWarning("analytics: no collector is set; dropped the " +
                               std::to_string(dropped) + " oldest events to keep the outbox at " +
                               std::to_string(options_.maxEvents));
    }
    if (onRecorded) onRecorded(e);
    return e.seq;
}

}  // namespace sdk
