// One fixed step of the checkpoint level at its busiest ordinary moment: the whole queue
// standing outside, every client dressed in all 26 slots, the first one at the counter with
// the rules drawn and the guard's targeting running. A 60 Hz frame is 16.7 ms; this step's
// goal is 100 microseconds.
#include <benchmark/benchmark.h>

#include "LevelBenchScene.h"
#include "engine/core/World.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"

namespace {

void BM_GameplayStep(benchmark::State& state) {
    {
        // Long enough for everybody to reach their place and for the greeting to end.
        LevelBenchScene scene("gameplay", 30);
        engine::World& world = scene.world();

        auto* gm = gameplay::GamePlayManager::instance.get();
        auto* building = gm ? gm->buildingInfo.get() : nullptr;
        gameplay::AI_Info* head = gm ? gm->currentAI.get() : nullptr;
        if (!building || !head || !head->activeAI ||
            building->ai.size() != building->pathManagers.size()) {
            state.SkipWithError("the queue did not fill up to the counter");
        } else {
            size_t slots = 0;
            for (const auto& ai : building->ai)
                slots += ai->gameObject().GetComponents<gameplay::ItemsSelection>().size();
            state.counters["clients"] = static_cast<double>(building->ai.size());
            state.counters["slots"] = static_cast<double>(slots);
            state.counters["objects"] = static_cast<double>(world.objects().size());
            // One frame of exactly one fixed step.
            for (auto _ : state) world.Step(0.02);
        }
    }
}
BENCHMARK(BM_GameplayStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
