// Benchmarks of the analytics outbox. Every advertising event, revenue report and milestone is
// recorded from the frame loop and must be on disk when the call returns, so recording one has
// to stay well inside a frame (goal: 20 us median on the game's thread), also while the uploader
// is sending the outbox to a collector in the background.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "sdk/outbox/DurableAnalyticsService.h"
#include "sdk/outbox/EventOutbox.h"
#include "sdk/outbox/EventRecorder.h"
#include "sdk/outbox/EventUploader.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    BenchDir() {
        path = fs::temp_directory_path() /
               ("checkpoint-analytics-bench-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// An impression event as the revenue report sends it: six typed parameters.
const sdk::EventParameters kImpression = {{"ad_platform", std::string("sandbox_mediation")},
                                          {"ad_source", std::string("network_a")},
                                          {"ad_unit_name", std::string("REWARDED")},
                                          {"ad_format", std::string("unit_1")},
                                          {"currency", std::string("USD")},
                                          {"value", 0.0123}};

void RecordEvents(benchmark::State& state, bool uploading) {
    BenchDir dir;
    engine::Log log;
    log.SetConsole(false);
    engine::Log::Main().SetConsole(false);
    sdk::EventOutbox outbox(dir.path / "analytics.db", log);
    sdk::EventRecorder recorder(outbox, {[] { return 1.0; }, 1, "bench", 1 << 30});
    sdk::DurableAnalyticsService service(&recorder, {});

    // A collector on the loopback interface that takes everything.
    httplib::Server collector;
    collector.Post("/events", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}", "application/json");
    });
    std::thread serving;
    std::unique_ptr<sdk::EventUploader> uploader;
    if (uploading) {
        const int port = collector.bind_to_any_port("127.0.0.1");
        serving = std::thread([&] { collector.listen_after_bind(); });
        while (!collector.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sdk::EventUploader::Options o;
        o.url = "http://127.0.0.1:" + std::to_string(port) + "/events";
        uploader = std::make_unique<sdk::EventUploader>(outbox, o);
        recorder.SetUploader(uploader.get());
    }
    for (auto _ : state) service.LogEvent("ad_impression", kImpression);
    if (uploader) {
        recorder.SetUploader(nullptr);
        uploader->Shutdown(0);
        collector.stop();
        serving.join();
    }
    engine::Log::Main().SetConsole(true);
}

void BM_RecordDurableEvent(benchmark::State& state) { RecordEvents(state, false); }
void BM_RecordEventWhileUploading(benchmark::State& state) { RecordEvents(state, true); }

// The uploader's pace against a collector that keeps its connections open, as an ordinary
// HTTP server does: one event a request, so the figure is requests a second. The exit's last
// chance to send has 2 s; the pace says how much of a backlog it can clear. Argument 1: the
// collector sends each answer at once; 0: it too waits for acknowledgements between the
// answer's headers and its body, as this library's server does by default.
void BM_UploadRequests(benchmark::State& state) {
    BenchDir dir;
    engine::Log log;
    log.SetConsole(false);
    sdk::EventOutbox outbox(dir.path / "analytics.db", log);
    httplib::Server collector;
    collector.Post("/events", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}", "application/json");
    });
    collector.set_tcp_nodelay(state.range(0) == 1);
    const int port = collector.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { collector.listen_after_bind(); });
    while (!collector.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    sdk::EventUploader::Options o;
    o.url = "http://127.0.0.1:" + std::to_string(port) + "/events";
    o.batchSize = 1;
    constexpr int kRequests = 200;
    int64_t requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sdk::OutboxEvent e;
        e.service = "analytics";
        e.name = "ad_impression";
        for (int i = 0; i < kRequests; ++i) outbox.Append(e);
        state.ResumeTiming();
        sdk::EventUploader uploader(outbox, o);
        uploader.Notify();
        while (outbox.Count() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        requests += uploader.sent();
        uploader.Shutdown(0);
    }
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
    collector.stop();
    serving.join();
}

BENCHMARK(BM_UploadRequests)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_RecordDurableEvent)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordEventWhileUploading)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
