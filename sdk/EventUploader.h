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
#include <string>
#include <thread>

namespace httplib {
class Client;
}

namespace sdk {

class EventOutbox;

class EventUploader {
  public:
    struct Options {
        std::string url;  // http://host[:port][/path]
        size_t batchSize = 100;
        double backoffCapSeconds = 60;  // the longest wait between failed attempts
        double timeoutSeconds = 2;      // connecting, sending, waiting for the answer
    };

    // An address that is not http://host[:port][/path]: the reason, else empty.
    static std::string UrlProblem(const std::string& url);

    // Starts the thread. The outbox must outlive the uploader.
    EventUploader(EventOutbox& outbox, Options options);
    ~EventUploader();  // Shutdown(0) when not shut down yet
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // New rows are waiting; cheap enough for every event.
    void Notify();
    // Stops after trying, for at most `budgetSeconds`, to send what is left.
    void Shutdown(double budgetSeconds = 2);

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
    std::string path_;
    std::unique_ptr<httplib::Client> client_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool nudged_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    std::atomic<int64_t> sent_{0}, failures_{0};
    std::thread thread_;
};

}  // namespace sdk
