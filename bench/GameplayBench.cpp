// One fixed step of the checkpoint level at its busiest ordinary moment: the whole queue
// standing outside, every client dressed in all 26 slots, the first one at the counter with
// the rules drawn and the guard's targeting running. A 60 Hz frame is 16.7 ms; this step's
// goal is 100 microseconds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"

namespace {

void BM_GameplayStep(benchmark::State& state) {
    engine::Log::Main().SetConsole(false);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("checkpoint-bench-gameplay-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::PreferenceStore store(dir / "prefs.db", engine::Log::Main());
        store.SetInt("TutorialComplete", 1);
        engine::World world(1);
        world.SetPrefs(&store);
        content::RegisterScenes(world);
        world.LoadScene("GamePlay");
        // Long enough for everybody to reach their place and for the greeting to end.
        for (int i = 0; i < 30 * 60; ++i) world.Step(1.0 / 60);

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
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameplayStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
