// Sends the outbox to the collector in the background: batches of rows as JSON
// ({"outbox": id, "events": [...]}, each with its sequence number so the collector can drop a
// repeat), deleting what a 2xx answer acknowledged and backing off (capped) after a failure.
// The game's thread only ever nudges it. When the game exits it gets one last bounded chance to
// send what is left.
//
// A 2xx answer whose body is {"acknowledged": [seq, ...]} acknowledges those rows only; any
// other 2xx answer acknowledges the whole batch.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace sdk {

class EventOutbox;
class HttpLink;

class EventUploader {
  public:
    struct Options {
        std::string url;  // http://[user:password@]host[:port][/path]
        size_t batchSize = 100;
        double backoffCapSeconds = 60;  // the longest wait between failed attempts
        double timeoutSeconds = 2;      // a request and its whole answer
    };

    // The longest answer taken: an acknowledgement list of a whole batch fits many times over.
    static constexpr size_t kMaxAnswerBytes = 1 << 20;

    // Starts the thread for an address HttpLink::Parse takes. The outbox must outlive the
    // uploader.
    EventUploader(EventOutbox& outbox, Options options);
    ~EventUploader();  // Shutdown(0) when not shut down yet
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // New rows are waiting; cheap enough for every event.
    void Notify();
    // Stops after trying, for at most `budgetSeconds`, to send what is left.
    void Shutdown(double budgetSeconds = 2);

    // Why sending failed, the first time each reason comes up, for the game's thread to log
    // (the log is the game thread's); empty when there is nothing new to say.
    std::string TakeProblem();

    // What the uploader has done, for tests and the summary.
    int64_t sent() const { return sent_.load(); }
    int64_t failures() const { return failures_.load(); }

  private:
    void Run();
    // Posts one batch; true when the collector acknowledged something.
    bool SendBatch(double timeoutSeconds);
    std::chrono::steady_clock::duration Backoff(int attempt) const;

    EventOutbox& outbox_;
    Options options_;
    std::unique_ptr<HttpLink> link_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool nudged_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    std::atomic<int64_t> sent_{0}, failures_{0};
    std::atomic<bool> problemWaiting_{false};
    std::string problem_;  // under mutex_
    std::set<std::string> problemsTold_;
    std::thread thread_;
};

}  // namespace sdk
