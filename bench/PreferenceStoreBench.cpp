// Benchmarks of the preference store. The game writes coins and checkpoint progress the moment
// they change, from the frame loop, so a write that survives kill -9 has to stay well under a
// frame's budget (goal: 50 us median); reads come from the in-memory mirror.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A throwaway data directory, so a run never touches a real save.
struct BenchDir {
    BenchDir() {
        path = fs::temp_directory_path() / ("checkpoint-prefs-bench-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// A save the size of a real profile: settings, per-level progress, a few strings.
void FillLikeAProfile(engine::PreferenceStore& store) {
    for (int i = 0; i < 100; ++i) store.SetInt("level." + std::to_string(i) + ".stars", i % 4);
    store.SetFloat("audio.music", 0.8f);
    store.SetString("player.name", "guard");
}

void BM_PreferenceWrite(benchmark::State& state) {
    BenchDir dir;
    engine::Log log;
    log.SetConsole(false);
    engine::PreferenceStore store(dir.path / "prefs.db", log);
    if (store.setAside()) state.SkipWithError("the fresh store was set aside");
    FillLikeAProfile(store);
    int coins = 0;
    for (auto _ : state) store.SetInt("coins", ++coins);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceWrite)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PreferenceRead(benchmark::State& state) {
    BenchDir dir;
    engine::Log log;
    log.SetConsole(false);
    engine::PreferenceStore store(dir.path / "prefs.db", log);
    FillLikeAProfile(store);
    store.SetInt("coins", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("coins"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferenceRead)
    ->Unit(benchmark::kNanosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
