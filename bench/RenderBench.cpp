// What one frame of the window costs to draw: the level with its queue full and the first
// client at the counter, the scene and the UI, into a 1280 x 720 off-screen target, finished
// on the GPU (Mesa's software renderer under xvfb-run on a machine without one). Needs a
// display. RenderFrameInPlay steps the level a frame (untimed) before each picture, so that the
// queue walks and the sun's shadow map is drawn again each time, as while a client comes up;
// RenderFrame draws the same moment again and again, as while a client stands at the counter.
// `xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/checkpoint_bench
// --benchmark_filter=RenderFrame`.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "LevelBenchScene.h"
#include "engine/core/FrameDriver.h"
#include "engine/ui/Screen.h"
#include "frontend/GameWindow.h"
#include "frontend/OffscreenTarget.h"

namespace {

void RenderFrame(benchmark::State& state, bool stepping) {
    std::string why;
    frontend::GameWindow window;
    frontend::WindowOptions options;
    options.hidden = true;
    if (!window.Open(options, why)) {
        state.SkipWithError(("no window to draw in: " + why).c_str());
        return;
    }
    LevelBenchScene scene("render", 40);
    constexpr int kWidth = 1280, kHeight = 720;
    const auto screen = frontend::ScreenMapping::For(kWidth, kHeight);
    engine::Screen::Of(scene.world())
        .Set(screen.width, screen.height, engine::ScreenOrientation::LandscapeLeft);

    const frontend::OffscreenTarget target(kWidth, kHeight);
    if (!target.ok()) {
        state.SkipWithError("the off-screen target is not complete");
        return;
    }
    engine::FrameDriver driver(scene.world());
    for (auto _ : state) {
        if (stepping) {
            state.PauseTiming();
            driver.RunFor(engine::FrameDriver::kDefaultFrameSeconds);
            state.ResumeTiming();
        }
        window.Draw(scene.world(), kWidth, kHeight);
        glFinish();
    }
    state.counters["objects"] = static_cast<double>(scene.world().objects().size());
}
void BM_RenderFrame(benchmark::State& state) { RenderFrame(state, false); }
void BM_RenderFrameInPlay(benchmark::State& state) { RenderFrame(state, true); }
BENCHMARK(BM_RenderFrame)->Name("RenderFrame")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_RenderFrameInPlay)
    ->Name("RenderFrameInPlay")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

}  // namespace
