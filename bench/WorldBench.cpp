// A frame of a busy scene: 1,000 objects with three components each and 1,000 timed sequences
// waiting. The engine's own overhead per frame has to stay far below a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct Spinner : Component {
    CHECKPOINT_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += world().time().deltaTime; }
};

struct Bobber : Component {
    CHECKPOINT_COMPONENT(Bobber)
public:
    void FixedUpdate() override { transform().localPosition.y += 0.001f; }
};

struct Waiter : Component {
    CHECKPOINT_COMPONENT(Waiter)
public:
    Sequence Loop() {
        for (;;) co_await Wait(1000.0f);
    }
    void Start() override { StartSequence(Loop()); }
};

void BM_WorldFrame(benchmark::State& state) {
    Log::Main().SetConsole(false);
    World w;
    for (int i = 0; i < 1000; ++i) {
        auto& g = w.CreateObject("Object" + std::to_string(i));
        g.AddComponent<Spinner>();
        g.AddComponent<Bobber>();
        g.AddComponent<Waiter>();
    }
    w.Step(1.0 / 60);
    if (w.scheduler().size() != 1000) state.SkipWithError("sequences did not start");
    for (auto _ : state) w.Step(1.0 / 60);
    state.counters["sequences"] = static_cast<double>(w.scheduler().size());
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
