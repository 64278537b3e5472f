// A long shift at the checkpoint: the autoplay guard judges 1,000 clients in one scene, as a
// player who never stops would. A level has no time limit, so what a shift costs must not grow
// with its length: the speed (virtual seconds per real second) should stay that of a short one,
// and the objects alive at the end should be about those at the start.
#include <benchmark/benchmark.h>

#include <chrono>

#include "LevelBenchScene.h"
#include "app/autoplay/AutoplayGuard.h"
#include "engine/core/World.h"

namespace {

constexpr int kClients = 1000;
constexpr double kFrame = 1.0 / 60;

void BM_LongSession(benchmark::State& state) {
    for (auto _ : state) {
        LevelBenchScene scene("longsession", 0);
        engine::World& world = scene.world();
        world.Step(kFrame);  // the scene is built and started
        auto& guard = world.CreateObject("AutoplayGuard").AddComponent<app::AutoplayGuard>();
        guard.clientsToJudge = kClients;
        const engine::Ref<app::AutoplayGuard> ref = engine::RefOf(guard);
        const double objectsAtStart = static_cast<double>(world.objects().size());
        // As the command line does: two minutes of game time per client means it is stuck.
        const double limit = 120.0 * kClients;
        const auto started = std::chrono::steady_clock::now();
        const double virtualStart = world.time().unscaledTime;
        while (ref && !ref->done() && world.time().unscaledTime < limit) world.Step(kFrame);
        const double real =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (!ref || !ref->done()) {
            state.SkipWithError("the guard did not judge every client");
            break;
        }
        nlohmann::json figures;
        ref->AddRunFigures(figures);
        state.counters["clients"] = ref->judged;
        state.counters["virtualSecondsPerRealSecond"] =
            (world.time().unscaledTime - virtualStart) / real;
        state.counters["objectsAtStart"] = objectsAtStart;
        state.counters["objectsAlive"] = figures["objects"].get<double>();
        state.counters["peakMemoryMB"] = figures["peakMemoryMB"].get<double>();
    }
}
BENCHMARK(BM_LongSession)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
