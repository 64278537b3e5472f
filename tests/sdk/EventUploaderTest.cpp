#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "LoopbackCollector.h"
#include "engine/core/Log.h"
#include "sdk/outbox/EventOutbox.h"
#include "sdk/outbox/EventRecorder.h"
#include "sdk/outbox/EventUploader.h"

namespace {

using namespace std::chrono_literals;

// Waits (really) for `done`, at most `limit`: a limit generous enough for a busy machine, as
// only a fault ever reaches it.
template <class F>
bool Eventually(F done, std::chrono::milliseconds limit = 60000ms) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(5ms);
    }
    return done();
}

class UploaderTest : public ::testing::Test {
  protected:
    UploaderTest() {
        static std::atomic<int> n{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("uploader-test-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        log_.SetConsole(false);
        outbox_ = std::make_unique<sdk::EventOutbox>(dir_ / "analytics.db", log_);
    }
    ~UploaderTest() override {
        // The database must be closed before its folder is removed.
        outbox_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Add(int n) {
        for (int i = 0; i < n; ++i) {
            sdk::OutboxEvent e;
            e.service = "analytics";
            // The counter runs on across calls, so events added later in a test get new names.
            e.name = "e" + std::to_string(next_++);
            outbox_->Append(e);
        }
    }
    sdk::EventUploader::Options Options(const LoopbackCollector& c, size_t batch = 10) {
        sdk::EventUploader::Options o;
        o.url = c.url();
        o.batchSize = batch;
        // Short waits keep the failure tests quick: attempts are at most about 0.2 s apart and an
        // unanswered request is given up after 0.3 s.
        o.backoffCapSeconds = 0.2;
        o.timeoutSeconds = 0.3;
        return o;
    }

    std::filesystem::path dir_;
    engine::Log log_;
    std::unique_ptr<sdk::EventOutbox> outbox_;
    int next_ = 0;
};

TEST_F(UploaderTest, EverythingAcknowledgedLeavesTheOutboxOnceEach) {
    LoopbackCollector collector;
    // With a batch size of 10, 35 events need at least four requests: 10, 10, 10 and 5.
    Add(35);
    sdk::EventUploader uploader(*outbox_, Options(collector));
    uploader.Notify();
    ASSERT_TRUE(Eventually([&] { return outbox_->Count() == 0; }));
    uploader.Shutdown(1);
    EXPECT_EQ(collector.Events().size(), 35u);
    EXPECT_EQ(collector.repeats(), 0);
    EXPECT_EQ(uploader.sent(), 35);
}

TEST_F(UploaderTest, AFailingCollectorKeepsTheEventsAndIsTriedAgainAfterABackOff) {
    LoopbackCollector collector;
    collector.SetMode(LoopbackCollector::Mode::Fail);
    Add(5);
    sdk::EventUploader uploader(*outbox_, Options(collector));
    uploader.Notify();
    // One Notify leads to three requests, so the uploader tries again by itself after a failure.
    ASSERT_TRUE(Eventually([&] { return collector.requests() >= 3; }));
    EXPECT_EQ(outbox_->Count(), 5);
    // Backing off: not a request per nudge.
    const int before = collector.requests();
    for (int i = 0; i < 50; ++i) uploader.Notify();
    std::this_thread::sleep_for(50ms);
    EXPECT_LE(collector.requests() - before, 2);
    collector.SetMode(LoopbackCollector::Mode::Accept);
    ASSERT_TRUE(Eventually([&] { return outbox_->Count() == 0; }));
    uploader.Shutdown(1);
    EXPECT_EQ(collector.Events().size(), 5u);
}

TEST_F(UploaderTest, AnAnswerLongerThanAnyAcknowledgementIsRefusedAndSaidOnce) {
    LoopbackCollector collector;
    collector.SetMode(LoopbackCollector::Mode::Flood);
    Add(3);
    sdk::EventUploader uploader(*outbox_, Options(collector));
    uploader.Notify();
    ASSERT_TRUE(Eventually([&] { return uploader.failures() >= 2; }));
    EXPECT_EQ(outbox_->Count(), 3);
    const auto problem = uploader.TakeProblem();
    EXPECT_NE(problem.find("answered more than 1 MiB; refused"), std::string::npos) << problem;
    EXPECT_EQ(uploader.TakeProblem(), "");  // the same reason is not said again
    collector.SetMode(LoopbackCollector::Mode::Accept);
    ASSERT_TRUE(Eventually([&] { return outbox_->Count() == 0; }));
    uploader.Shutdown(1);
}

TEST_F(UploaderTest, ACollectorThatAnswersTooLateIsAFailureAndNothingIsLost) {
    LoopbackCollector collector;
    // The answer takes 1 s and the uploader waits 0.3 s, so each attempt in this mode ends as a
    // failure.
    collector.SetSlowSeconds(1.0);
    collector.SetMode(LoopbackCollector::Mode::Slow);
    Add(3);
    sdk::EventUploader uploader(*outbox_, Options(collector));
    uploader.Notify();
    ASSERT_TRUE(Eventually([&] { return uploader.failures() >= 1; }));
    EXPECT_EQ(outbox_->Count(), 3);
    collector.SetMode(LoopbackCollector::Mode::Accept);
    ASSERT_TRUE(Eventually([&] { return outbox_->Count() == 0; }));
    uploader.Shutdown(1);
    // The late answer may have stored the batch already: the repeat is dropped by number.
    EXPECT_EQ(collector.Events().size(), 3u);
    EXPECT_EQ(collector.clashes(), 0);
}

TEST_F(UploaderTest, OnlyWhatTheCollectorAcknowledgedLeavesTheOutbox) {
    LoopbackCollector collector;
    collector.SetMode(LoopbackCollector::Mode::AcceptPart);
    collector.SetPart(2);
    Add(7);
    sdk::EventUploader uploader(*outbox_, Options(collector, 5));
    uploader.Notify();
    ASSERT_TRUE(Eventually([&] { return outbox_->Count() == 0; }));
    uploader.Shutdown(1);
    EXPECT_EQ(collector.Events().size(), 7u);
    EXPECT_EQ(collector.repeats(), 0);
    // Seven events at two per answer take 2 + 2 + 2 + 1, four requests. Those sent but not
    // accepted go out again, which the collector does not count as repeats because it had not
    // stored them.
    EXPECT_GE(collector.requests(), 4);  // two at a time
}

TEST_F(UploaderTest, AnAnswerNestedTooDeepToReadAcknowledgesNothing) {
    httplib::Server server;
    const int port = server.bind_to_any_port("127.0.0.1");
    std::atomic<int> answered{0};
    server.Post("/events", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"acknowledged\": [1, " + std::string(100000, '[') + "]}",
                        "application/json");
        ++answered;
    });
    std::thread serving([&] { server.listen_after_bind(); });
    Add(3);
    sdk::EventUploader::Options options;
    options.url = "http://127.0.0.1:" + std::to_string(port) + "/events";
    options.backoffCapSeconds = 0.2;
    options.timeoutSeconds = 30;  // every failure counted is the answer's, never a timeout
    sdk::EventUploader uploader(*outbox_, options);
    uploader.Notify();
    ASSERT_TRUE(Eventually([&] { return uploader.failures() >= 2; }));
    uploader.Shutdown(1);
    server.stop();
    serving.join();
    EXPECT_GE(answered.load(), 2);
    EXPECT_EQ(outbox_->Count(), 3) << "events went that the collector may not have kept";
}

TEST_F(UploaderTest, ACollectorThatRestartsGetsTheRestWhenItIsBack) {
    LoopbackCollector collector;
    Add(4);
    sdk::EventUploader uploader(*outbox_, Options(collector));
    uploader.Notify();
    ASSERT_TRUE(Eventually([&] { return outbox_->Count() == 0; }));
    collector.Stop();
    Add(6);
    uploader.Notify();
    ASSERT_TRUE(Eventually([&] { return uploader.failures() >= 1; }));
    EXPECT_EQ(outbox_->Count(), 6);
    // The uploader was given its URL once, at the start, so the collector has to come back at the
    // same one. It also keeps its earlier events, which is why the total below is 4 + 6.
    collector.Restart();
    ASSERT_TRUE(Eventually([&] { return outbox_->Count() == 0; }));
    uploader.Shutdown(1);
    EXPECT_EQ(collector.Events().size(), 10u);
}

TEST_F(UploaderTest, ShuttingDownWithAStuckCollectorTakesNoLongerThanTheBudget) {
    LoopbackCollector collector;
    // The collector holds the request for 5 s: a shutdown that waited for it would take that
    // long, far beyond the budget and what a busy machine adds to it.
    collector.SetSlowSeconds(5.0);
    collector.SetMode(LoopbackCollector::Mode::Slow);
    Add(2);
    auto options = Options(collector);
    options.timeoutSeconds = 10;  // longer than the budget: the shutdown must cut it off
    sdk::EventUploader uploader(*outbox_, options);
    uploader.Notify();
    ASSERT_TRUE(Eventually([&] { return collector.requests() >= 1; }));
    const auto started = std::chrono::steady_clock::now();
    uploader.Shutdown(0.5);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(took, 4.0);
    EXPECT_EQ(outbox_->Count(), 2);  // not acknowledged: still there for the next run
    collector.SetMode(LoopbackCollector::Mode::Accept);
}

TEST_F(UploaderTest, TheLastChanceAtExitSendsWhatIsLeft) {
    LoopbackCollector collector;
    collector.SetMode(LoopbackCollector::Mode::Fail);
    Add(12);
    sdk::EventUploader uploader(*outbox_, Options(collector, 5));
    uploader.Notify();
    // One refused request is awaited so that the shutdown begins after a failure, with all 12
    // events still to be sent in at least three batches.
    ASSERT_TRUE(Eventually([&] { return collector.requests() >= 1; }));
    collector.SetMode(LoopbackCollector::Mode::Accept);
    uploader.Shutdown(2);  // it was backing off; the exit does not wait for the back-off
    EXPECT_EQ(outbox_->Count(), 0);
    EXPECT_EQ(collector.Events().size(), 12u);
}

// The writer of the kill test: records events for ever, each with a nonce, sending each
// acknowledged (sequence number, nonce) down the pipe; an uploader sends them meanwhile.
[[noreturn]] void RunEventWriter(const std::filesystem::path& file, const std::string& url, int fd,
                                 uint64_t seed) {
    engine::Log log;
    log.SetConsole(false);
    engine::Log::Main().SetConsole(false);
    sdk::EventOutbox outbox(file, log);
    sdk::EventUploader::Options o;
    o.url = url;
    o.batchSize = 7;
    o.backoffCapSeconds = 0.05;
    o.timeoutSeconds = 0.5;
    sdk::EventUploader uploader(outbox, o);
    // The row limit is set far beyond what a round can record, since rows dropped for space would
    // look like lost events.
    sdk::EventRecorder recorder(outbox, {nullptr, 1, "v", 1000000});
    recorder.SetUploader(&uploader);
    std::mt19937_64 rng(seed);
    for (;;) {
        const uint64_t nonce = rng();
        // The nonce travels as text because a double cannot hold every 64-bit number exactly. The
        // number is sent down the pipe after Record returns, so a kill in between leaves a stored
        // event that the parent never hears of, which the test allows.
        const int64_t seq =
            recorder.Record("analytics", "kill_test", {{"nonce", std::to_string(nonce)}}, false);
        if (seq <= 0) continue;
        struct {
            int64_t seq;
            uint64_t nonce;
        } ack{seq, nonce};
        // Sixteen bytes are below the size up to which a pipe write is atomic, so a kill cannot
        // leave half a record. _exit skips the clean-up inherited from the test program, and its
        // status makes the parent's signal check fail.
        if (::write(fd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) ::_exit(3);
    }
}

// The writer runs in a program of its own: this test program started afresh (forked and at once
// replaced by itself), told by its environment to be the writer before any test begins. A child
// that went on in a copy of the test could wait for ever on a lock of the memory allocator that
// one of the collector's threads held at the moment of the fork.
const bool kIsEventWriter = [] {
    const char* file = std::getenv("CHECKPOINT_EVENT_WRITER_FILE");
    if (!file) return false;
    RunEventWriter(file, std::getenv("CHECKPOINT_EVENT_WRITER_URL"),
                   std::atoi(std::getenv("CHECKPOINT_EVENT_WRITER_FD")),
                   std::strtoull(std::getenv("CHECKPOINT_EVENT_WRITER_SEED"), nullptr, 10));
}();

// Starts the writer on `file`, sending its acknowledgements down `fd`.
pid_t StartEventWriter(const std::filesystem::path& file, const std::string& url, int fd,
                       int closeInChild, uint64_t seed) {
    // Everything the child needs is made before the fork: after it, only exec.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("CHECKPOINT_EVENT_WRITER_FILE=" + file.string());
    env.push_back("CHECKPOINT_EVENT_WRITER_URL=" + url);
    env.push_back("CHECKPOINT_EVENT_WRITER_FD=" + std::to_string(fd));
    env.push_back("CHECKPOINT_EVENT_WRITER_SEED=" + std::to_string(seed));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(self.c_str()), nullptr};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(closeInChild);
        ::execve(self.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

TEST_F(UploaderTest, KilledAtRandomMomentsNoAcknowledgedEventIsLostAndNoneArrivesTwice) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(20, 120);
    LoopbackCollector collector;
    outbox_.reset();
    const auto file = dir_ / "analytics.db";
    std::map<int64_t, std::string> acknowledged;  // seq -> nonce

    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = StartEventWriter(file, collector.url(), fds[1], fds[0],
                                           seed * 31u + static_cast<unsigned>(round));
        ASSERT_GE(pid, 0);
        ::close(fds[1]);
        std::string pending;
        struct Ack {
            int64_t seq;
            uint64_t nonce;
        };
        auto consume = [&](int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return false;
            char buf[4096];
            const ssize_t n = ::read(fds[0], buf, sizeof buf);
            if (n <= 0) return false;
            pending.append(buf, static_cast<size_t>(n));
            while (pending.size() >= sizeof(Ack)) {
                Ack a;
                std::memcpy(&a, pending.data(), sizeof a);
                pending.erase(0, sizeof a);
                const auto [it, fresh] = acknowledged.emplace(a.seq, std::to_string(a.nonce));
                EXPECT_TRUE(fresh) << "sequence number " << a.seq << " handed out twice";
            }
            return true;
        };
        // The random moment is measured from the writer's first acknowledged event, not from
        // the fork: on a busy machine the writer may take long to open the outbox.
        const size_t before = acknowledged.size();
        const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (acknowledged.size() == before && std::chrono::steady_clock::now() < patience)
            consume(50);
        const bool writing = acknowledged.size() > before;
        if (writing) {
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng));
            while (std::chrono::steady_clock::now() < deadline) consume(5);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        while (consume(200)) {
        }
        ::close(fds[0]);
        ASSERT_TRUE(writing) << "the writer acknowledged no event within 60 s";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }

    // Every acknowledged event is in the outbox or at the collector; what is left goes now.
    sdk::EventOutbox outbox(file, log_);
    EXPECT_FALSE(outbox.setAside().has_value());
    for (const auto& e : outbox.List()) {
        const auto it = acknowledged.find(e.seq);
        if (it != acknowledged.end()) {
            EXPECT_EQ(e.parameters["nonce"], it->second);
        }
    }
    {
        sdk::EventUploader::Options o;
        o.url = collector.url();
        o.timeoutSeconds = 1;
        sdk::EventUploader uploader(outbox, o);
        uploader.Notify();
        ASSERT_TRUE(Eventually([&] { return outbox.Count() == 0; }));
        uploader.Shutdown(1);
    }
    const auto received = collector.Events();
    for (const auto& [seq, nonce] : acknowledged) {
        const auto it = received.find({outbox.outboxId(), seq});
        ASSERT_NE(it, received.end()) << "acknowledged event " << seq << " never arrived";
        EXPECT_EQ(it->second["parameters"]["nonce"], nonce) << seq;
    }
    // Sent again after a kill between the collector's answer and the delete: recognised by its
    // number, never a different event under a number already seen.
    EXPECT_EQ(collector.clashes(), 0);
}

}  // namespace
