/*
 * One background thread reads the oldest rows, posts them as a JSON batch and deletes those the
 * collector acknowledged, going on until the outbox is empty or a send fails. The game's thread
 * steers it through flags under mutex_ and the condition variable wake_. Failure texts travel the
 * other way through problem_, which TakeProblem empties. Shutdown sets stopping_ and a deadline;
 * Run clears stopping_ once its last sends are over, which is how Shutdown learns that it has
 * finished.
 */
#include "sdk/outbox/EventUploader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/JsonText.h"
#include "engine/core/OutsideInput.h"
#include "sdk/outbox/EventOutbox.h"
#include "sdk/outbox/HttpLink.h"

namespace sdk {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsUntil(Clock::time_point t) {
    return std::chrono::duration<double>(t - Clock::now()).count();
}

}  // namespace

EventUploader::EventUploader(EventOutbox& outbox, Options options)
    : outbox_(outbox), options_(std::move(options)) {
    std::string problem;
    auto address = HttpLink::Parse(options_.url, problem);
    link_ = std::make_unique<HttpLink>(address ? std::move(*address) : HttpLink::Address{},
                                       kMaxAnswerBytes);
    // A batch size of 0 would make every read come back empty, which SendBatch takes for an empty
    // outbox.
    options_.batchSize = std::max<size_t>(1, options_.batchSize);
    // Run uses link_ and options_ without a lock, so both must be complete before the thread
    // starts.
    thread_ = std::thread([this] { Run(); });
}

EventUploader::~EventUploader() { Shutdown(0); }

void EventUploader::Notify() {
    {
        std::lock_guard lock(mutex_);
        // A nudge already waiting covers this row too, since the uploader reads the outbox afresh.
        if (nudged_) return;
        nudged_ = true;
    }
    wake_.notify_one();
}

void EventUploader::Shutdown(double budgetSeconds) {
    // A second call, such as the destructor's after an explicit Shutdown, finds the thread joined
    // and returns.
    if (!thread_.joinable()) return;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::max(0.0, budgetSeconds)));
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        deadline_ = deadline;
    }
    wake_.notify_one();
    // A request still running at the deadline is cut off: the game does not wait for the net.
    std::unique_lock lock(mutex_);
    while (stopping_ && Clock::now() < deadline) wake_.wait_until(lock, deadline);
    const bool finished = !stopping_;
    lock.unlock();
    if (!finished) link_->Cancel();
    thread_.join();
}

std::string EventUploader::TakeProblem() {
    // Asked after each stored event, so the usual empty case takes no lock; the text itself is
    // read only under mutex_.
    if (!problemWaiting_.load(std::memory_order_relaxed)) return {};
    std::lock_guard lock(mutex_);
    problemWaiting_ = false;
    return std::exchange(problem_, {});
}

Clock::duration EventUploader::Backoff(int attempt) const {
    // Attempts 1, 2 and 3 wait 1, 2 and 4 s; attempt 7 would wait 64 s and is held to the default
    // cap of 60. Limiting the exponent keeps the power small however long the collector is away.
    const double seconds =
        std::min(options_.backoffCapSeconds, std::pow(2.0, std::min(attempt, 30) - 1));
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, seconds)));
}

bool EventUploader::SendBatch(double timeoutSeconds) {
    const auto batch = outbox_.Oldest(options_.batchSize);
    if (batch.empty()) return false;
    nlohmann::json body = {{"outbox", outbox_.outboxId()}, {"events", nlohmann::json::array()}};
    for (const auto& e : batch) body["events"].push_back(e.ToJson());
    const auto res = link_->Post(engine::JsonLine(body), "application/json", timeoutSeconds);
    if (!res.ok || res.status < 200 || res.status >= 300) {
        ++failures_;
        if (!res.ok) {
            std::lock_guard lock(mutex_);
            // Each distinct error text is passed on once per uploader; repeats only raise
            // failures_.
            if (problemsTold_.insert(res.error).second) {
                problem_ = res.error;
                problemWaiting_ = true;
            }
        }
        return false;
    }
    std::vector<int64_t> acked;
    // An answer nested too deep to read might be a list that leaves events out: it
    // acknowledges nothing. Any other answer that is not a list acknowledges the whole batch.
    if (!engine::JsonDepthProblem(res.body).empty()) {
        ++failures_;
        return false;
    }
    // With exceptions off, a body that is not JSON becomes a discarded value, which is no object
    // and so takes the whole-batch branch.
    const auto answer = nlohmann::json::parse(res.body, nullptr, false);
    if (answer.is_object() && answer.contains("acknowledged") &&
        answer["acknowledged"].is_array()) {
        // Only rows of this batch can be deleted: for rows 5, 6 and 7 and the answer [6, 99], row
        // 6 goes, 99 is ignored, and 5 and 7 are sent again.
        std::set<int64_t> inBatch;
        for (const auto& e : batch) inBatch.insert(e.seq);
        for (const auto& s : answer["acknowledged"])
            if (s.is_number_integer() && inBatch.contains(s.get<int64_t>()))
                acked.push_back(s.get<int64_t>());
    } else {
        for (const auto& e : batch) acked.push_back(e.seq);
    }
    sent_ += static_cast<int64_t>(outbox_.Delete(acked));
    if (acked.empty()) ++failures_;
    return !acked.empty();
}

void EventUploader::Run() {
    int attempt = 0;
    auto nextTry = Clock::now();
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (stopping_) break;
            // Rows may be waiting from an earlier run, so an idle uploader still looks now and
            // then; after a failure it waits out the back-off whatever the nudges say.
            const auto until = attempt > 0 ? nextTry : Clock::now() + std::chrono::seconds(1);
            wake_.wait_until(lock, until, [&] {
                return stopping_ || (attempt == 0 && nudged_) || Clock::now() >= until;
            });
            if (stopping_) break;
            // Cleared before sending, so a nudge that arrives during the sends starts another
            // round.
            nudged_ = false;
        }
        bool progress = true;
        while (progress) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
            }
            progress = SendBatch(options_.timeoutSeconds);
            // One acknowledged row is enough to end the back-off; the next failure starts again at
            // 1 s.
            if (progress) attempt = 0;
        }
        if (outbox_.Count() > 0) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
            }
            ++attempt;
            nextTry = Clock::now() + Backoff(attempt);
        }
    }
    // The last chance: whatever is left, batch by batch, until the budget runs out.
    Clock::time_point deadline;
    {
        std::lock_guard lock(mutex_);
        // Shutdown sets deadline_ together with stopping_ under this mutex, so it is valid by now.
        deadline = deadline_;
    }
    while (SecondsUntil(deadline) > 0.01) {
        // A request gets no more than the time left: with 2 s in all and 1.5 s used, the next has
        // 0.5 s. The first failure ends the attempts.
        if (!SendBatch(std::min(options_.timeoutSeconds, SecondsUntil(deadline)))) break;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    wake_.notify_all();
}

}  // namespace sdk
