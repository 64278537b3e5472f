// A frame of the main menu with everything on it moving: the prize wheel turning, the daily
// reward's dialogue flying in with its countdown running, the menu camera circling, the
// showcase robot driving, the free-coins button bouncing, the welcome line typing and the
// safe-area panels checking the screen.
#include <benchmark/benchmark.h>

#include "LevelBenchScene.h"
#include "engine/core/FrameDriver.h"
#include "engine/ui/Button.h"
#include "menus/FortuneSpinWheel.h"

namespace {

void BM_MenuFrame(benchmark::State& state) {
    LevelBenchScene scene("menu", 0.5, "MainMenu");
    engine::World& w = scene.world();
    engine::FrameDriver driver(w);
    auto* wheel = w.FindObjectOfType<menus::FortuneSpinWheel>(true);
    wheel->dailySpin = false;
    for (const char* open : {"OpenDailyRewardPanel", "OpenSpinWheelPanel"})
        w.Find(open)->GetComponent<engine::Button>()->Press();
    w.Find("ClaimReward")->GetComponent<engine::Button>()->Press();
    for (auto _ : state) {
        if (!wheel->m_IsSpinning) wheel->StartSpin();
        driver.RunFrames(1);
    }
}
BENCHMARK(BM_MenuFrame)
    ->Name("MenuFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
