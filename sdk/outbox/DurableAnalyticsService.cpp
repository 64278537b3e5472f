/*
 * Turns analytics calls and error lines of the log into recorder events, and serves remote
 * configuration values read from an address or a file. A fetch leaves its result in work_, and
 * Publish moves it to last_ the next time Fetch, LastFetchInfo or Activate runs; Activate then
 * copies it to active_, which AllValues lays over the defaults. A network fetch runs on its own
 * thread with copies of what it needs, so the members belong to the game's thread alone. Waits and
 * throttling follow the recorder's clock, not the wall clock.
 */
#include "sdk/outbox/DurableAnalyticsService.h"

#include <algorithm>
#include <chrono>
#include <regex>

#include "engine/platform/DatabaseFiles.h"
#include "sdk/ServiceSettings.h"
#include "sdk/outbox/EventRecorder.h"
#include "sdk/outbox/RemoteConfigSource.h"

namespace sdk {

namespace {

// The engine's line for an exception caught around a component callback:
// "Type on 'object': what", or "Type.Callback on 'object': what".
const std::regex& CallbackException() {
    // For "Door.Update on 'Gate': no key" the groups are "Door", "Gate" and "no key"; the
    // callback's name is matched but not captured. The last group uses [\s\S] because a plain dot
    // stops at a line break, and exception texts may run over several lines.
    static const std::regex re(
        R"(^([A-Za-z_][A-Za-z0-9_]*)(?:\.[A-Za-z_][A-Za-z0-9_]*)? on '(.*)': ([\s\S]*)$)");
    return re;
}

}  // namespace

// Each read throws std::out_of_range when the settings lack the path or hold another type there,
// so the defaults must name all of them.
DurableAnalyticsService::Options DurableAnalyticsService::Options::FromSettings(
    const ServiceSettings& s, const std::filesystem::path& dataDir) {
    Options o;
    o.dependenciesAvailable = s.Flag("analytics.dependenciesAvailable");
    o.remoteUrl = s.Text("remoteConfig.url");
    const std::filesystem::path file = s.Text("remoteConfig.file");
    // An empty path stays empty: joined to dataDir it would name the folder itself, which exists,
    // and Fetch would try to read it.
    o.remoteFile = file.empty() || file.is_absolute() ? file : dataDir / file;
    o.fetchLatencySeconds = s.Number("remoteConfig.fetchLatencySeconds");
    o.fetchFails = s.Flag("remoteConfig.fetchFails");
    o.throttledForSeconds = s.Number("remoteConfig.throttledForSeconds");
    // A settings file may hold any number; a wait of nothing or less would never be answered.
    o.fetchTimeoutSeconds = std::max(0.1, s.Number("remoteConfig.fetchTimeoutSeconds"));
    return o;
}

// startedAt_ is the start of the throttled span. An unusable address is kept as remoteProblem_
// instead of stopping the service, and Fetch answers with that text. The log subscription comes
// last, when the members its callback reads are set.
DurableAnalyticsService::DurableAnalyticsService(EventRecorder* recorder, Options options)
    : recorder_(recorder),
      options_(std::move(options)),
      startedAt_(recorder ? recorder->Now() : 0) {
    if (!options_.remoteUrl.empty()) {
        remoteAddress_ = HttpLink::Parse(options_.remoteUrl, remoteProblem_);
        if (!remoteAddress_)
            engine::LogWarning("settings: remoteConfig.url: " + remoteProblem_ +
                               "; the remote values keep their defaults");
    }
    logId_ = engine::Log::Main().Subscribe([this](engine::LogLevel level, const std::string& line) {
        // The outbox's own troubles are warnings; an error line is never about analytics.
        if (level == engine::LogLevel::Error && crashCollection_) RecordCrash(line);
    });
}

// Unsubscribing comes first because the callback holds `this`. Cancelling comes before the wait,
// which would otherwise last as long as the network call.
DurableAnalyticsService::~DurableAnalyticsService() {
    engine::Log::Main().Unsubscribe(logId_);
    // The game is closing: a fetch still waiting on the network is of no use any more.
    if (link_) link_->Cancel();
    if (work_.valid()) work_.wait();
}

double DurableAnalyticsService::Now() const { return recorder_ ? recorder_->Now() : 0.0; }

// A new answer from the player clears the flag, so a refusal after it is warned about once more.
void DurableAnalyticsService::SetConsent(const ConsentSettings& consent) {
    consent_ = consent;
    deniedReported_ = false;
}

std::shared_ptr<Pending<DependencyStatus>> DurableAnalyticsService::CheckAndFixDependencies() {
    auto p = std::make_shared<Pending<DependencyStatus>>();
    p->Complete(options_.dependenciesAvailable ? DependencyStatus::Available
                                               : DependencyStatus::Unavailable);
    return p;
}

void DurableAnalyticsService::SetCrashCollectionEnabled(bool on) { crashCollection_ = on; }

// Without consent the event is dropped, not queued for later. Crash rows taken from the log answer
// to crashCollection_ instead.
void DurableAnalyticsService::LogEvent(std::string_view name, const EventParameters& parameters) {
    if (!consent_.analyticsStorage) {
        if (!deniedReported_) {
            deniedReported_ = true;
            engine::LogWarning(
                "analytics: the player has not granted analytics storage; events are not kept");
        }
        return;
    }
    if (recorder_)
        recorder_->Record("analytics", name, ParametersJson(parameters), true, &parameters);
}

// A line that fits the exception pattern becomes "exception", any other "error". Both carry the
// same three keys, so a reader of the rows needs no special case.
void DurableAnalyticsService::RecordCrash(const std::string& message) {
    std::smatch m;
    nlohmann::json p;
    std::string name = "error";
    if (std::regex_match(message, m, CallbackException())) {
        name = "exception";
        p = {{"message", m[3].str()}, {"component", m[1].str()}, {"object", m[2].str()}};
    } else {
        p = {{"message", message}, {"component", ""}, {"object", ""}};
    }
    if (recorder_) recorder_->Record("crash", name, p, false);
}

// Replaces the whole set: a key missing from the new defaults is gone. Values are kept as text.
void DurableAnalyticsService::SetDefaults(const ConfigValues& defaults) {
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = value.StringValue();
}

std::shared_ptr<Pending<bool>> DurableAnalyticsService::Fetch() {
    // Callers that ask again while a fetch runs share its answer, so two fetches never compete for
    // work_.
    if (fetch_ && !fetch_->ready()) return fetch_;
    // The finished fetch must be taken up before work_ is overwritten below, or its result would
    // be lost.
    Publish();
    fetch_ = std::make_shared<Pending<bool>>();
    const double now = Now();
    const double readyAt = now + options_.fetchLatencySeconds;
    fetch_->HoldUntil([this, readyAt] { return Now() >= readyAt; });
    // Gives a refused fetch the same form as a real one, a ready future plus a completed answer,
    // so Publish needs one path only. The source stays Default, which keeps Publish from warning
    // about it.
    auto fail = [&](FetchFailureReason reason, std::string error, double throttledEnd = 0) {
        FetchResult r;
        r.info = {FetchStatus::Failure, reason, throttledEnd, last_.info.fetchTime,
                  std::move(error)};
        std::promise<FetchResult> done;
        done.set_value(std::move(r));
        work_ = done.get_future();
        fetch_->Complete(false);
    };
    // With a start at 10 and a span of 60, a fetch at 30 is throttled until 70, and one at 70 goes
    // through. Throttling is tested first, so it hides the other failures while it lasts.
    if (now < startedAt_ + options_.throttledForSeconds) {
        fail(FetchFailureReason::Throttled, "throttled", startedAt_ + options_.throttledForSeconds);
    } else if (options_.fetchFails) {
        fail(FetchFailureReason::Error, "the fetch is set to fail in the settings");
    } else if (!options_.remoteUrl.empty() && !remoteAddress_) {
        fail(FetchFailureReason::Error, remoteProblem_);
    } else {
        // The worker captures the answer, the options and the link by value, never `this`; the
        // shared link lets the destructor cancel a call in progress.
        const auto pending = fetch_;
        const Options o = options_;
        link_ = remoteAddress_ ? std::make_shared<HttpLink>(*remoteAddress_,
                                                            RemoteConfigSource::kMaxAnswerBytes)
                               : nullptr;
        auto work = [pending, o, readyAt, link = link_] {
            FetchResult r;
            RemoteConfigSource::Result got;
            if (!o.remoteUrl.empty()) {
                got = RemoteConfigSource::FromUrl(*link, o.fetchTimeoutSeconds);
                r.source = ValueSource::Remote;
            } else if (!o.remoteFile.empty() && engine::PathExists(o.remoteFile)) {
                // A dangling link counts as there, so that the fetch names it.
                got = RemoteConfigSource::FromFile(o.remoteFile);
                r.source = ValueSource::File;
            } else {
                got.ok = true;  // nothing to fetch from: the defaults stand
            }
            r.info.status = got.ok ? FetchStatus::Success : FetchStatus::Failure;
            r.info.reason = got.ok ? FetchFailureReason::None : FetchFailureReason::Error;
            r.info.error = got.error;
            r.info.fetchTime = readyAt;
            r.values = std::move(got.values);
            // The answer can be ready a moment before the future is; the get() in Publish waits
            // out that gap.
            pending->Complete(got.ok, got.error);
            return r;
        };
        // Only the network is waited on off the game's thread. A local file (bounded by
        // RemoteConfigSource::kMaxFileBytes, so it takes milliseconds) is read at once, so a
        // headless run on virtual time sees it on the clock the settings' latency gives, however
        // fast its frames go.
        if (!o.remoteUrl.empty()) {
            // The async policy is needed: a deferred task would start only at get(), which Publish
            // calls only after the task has completed the answer.
            work_ = std::async(std::launch::async, std::move(work));
        } else {
            std::promise<FetchResult> done;
            done.set_value(work());
            work_ = done.get_future();
        }
    }
    return fetch_;
}

// Takes each fetch up once, since get() leaves work_ invalid and later calls return here.
void DurableAnalyticsService::Publish() {
    if (!fetch_ || !fetch_->ready() || !work_.valid()) return;
    FetchResult r = work_.get();
    // A remote-values file or answer that cannot be used is named once, not every retry.
    const bool unusable = r.info.status == FetchStatus::Failure && r.source != ValueSource::Default;
    if (unusable && r.info.error != sourceProblem_)
        engine::LogWarning("remote values: " + r.info.error + "; the defaults stand");
    sourceProblem_ = unusable ? r.info.error : std::string();
    const FetchInfo previous = last_.info;
    if (r.info.status == FetchStatus::Success) {
        last_ = std::move(r);
    } else {
        // A failure replaces the status but keeps the values and time of the last success.
        // onFetched then gets no keys.
        last_.info = r.info;
        last_.info.fetchTime = previous.fetchTime;
    }
    if (onFetched) {
        std::vector<std::string> keys;
        if (last_.info.status == FetchStatus::Success)
            for (const auto& [k, v] : last_.values) keys.push_back(k);
        onFetched(last_.info, keys);
    }
}

FetchInfo DurableAnalyticsService::LastFetchInfo() const {
    if (fetch_ && !fetch_->ready())
        return {FetchStatus::Pending, FetchFailureReason::None, 0, last_.info.fetchTime, {}};
    // The result is taken up lazily, so even this const read may change last_ and call onFetched.
    const_cast<DurableAnalyticsService*>(this)->Publish();
    return last_.info;
}

// Answers true only for the first activation of fetched values. After a failed fetch the active
// values stay as they were.
std::shared_ptr<Pending<bool>> DurableAnalyticsService::Activate() {
    Publish();
    auto p = std::make_shared<Pending<bool>>();
    const bool fresh = last_.info.status == FetchStatus::Success && haveFetched_ == false;
    if (last_.info.status == FetchStatus::Success) {
        active_ = last_.values;
        activeSource_ = last_.source;
        haveFetched_ = true;
    }
    p->Complete(fresh);
    return p;
}

// With defaults a=1, b=2 and an active b=3, the result is a=1 from Default and b=3 from
// activeSource_, sorted by key.
ConfigValues DurableAnalyticsService::AllValues() const {
    std::map<std::string, ConfigValue> all;
    for (const auto& [k, v] : defaults_) all[k] = ConfigValue(v, ValueSource::Default);
    for (const auto& [k, v] : active_) all[k] = ConfigValue(v, activeSource_);
    return {all.begin(), all.end()};
}

}  // namespace sdk
