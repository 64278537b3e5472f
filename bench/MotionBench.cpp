// Frames of a scene full of motion: 1,000 breathing menu tiles (yo-yo scale tweens) and 200
// clients walking a 20-waypoint path over and over. Both must stay a small part of a 60 Hz
// frame; a real scene has a few dozen tiles and a queue of a handful of clients.
#include <benchmark/benchmark.h>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/World.h"
#include "engine/nav/PathFollower.h"

using namespace engine;

namespace {

void BM_TweenFrame(benchmark::State& state) {
    Log::Main().SetConsole(false);
    World w;
    for (int i = 0; i < 1000; ++i) {
        auto& tile = w.CreateObject("Tile" + std::to_string(i));
        tile.transform().localScale = glm::vec3(0.9f);
        Tween::ScaleTo(tile, glm::vec3(1), 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    w.Step(1.0 / 60);
    for (auto _ : state) w.Step(1.0 / 60);
    state.counters["tweens"] = TweenSystem::Of(w).activeCount();
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PathFrame(benchmark::State& state) {
    Log::Main().SetConsole(false);
    World w;
    auto& path = w.CreateObject("Path");
    for (int i = 0; i < 20; ++i)
        w.CreateObject("Waypoint", &path).transform().SetPosition({(i % 2) * 3.0f, 0, i * 2.0f});
    for (int i = 0; i < 200; ++i) {
        auto& client = w.CreateObject("AI_" + std::to_string(i));
        auto& f = client.AddComponent<PathFollower>();
        f.pathContainer = RefOf(path);
        f.speed = 1.5f + 0.01f * i;
        f.onArrived = [&f] {
            f.transform().SetPosition({0, 0, 0});
            f.StartMove();
        };
        f.StartMove();
    }
    w.Step(1.0 / 60);
    for (auto _ : state) w.Step(1.0 / 60);
}
BENCHMARK(BM_PathFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
