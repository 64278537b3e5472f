// The ad facade's fixed step in the level, with both network controllers live and a banner on
// screen (goal: under 5 microseconds), and the rewarded soak: 100,000 requests under random
// network faults, with what reached the game as counters.
#include <benchmark/benchmark.h>

#include "LevelBenchScene.h"
#include "ads/AdController.h"
#include "ads/AdmobAdController.h"
#include "ads/MyAdsFunctions.h"
#include "content/ServiceSettingsDefaults.h"
#include "content/Services.h"
#include "engine/core/FrameDriver.h"
#include "sdk/ServiceSettings.h"
#include "sdk/sandbox/SandboxServices.h"
#include "tests/ads/RewardedSoak.h"

namespace {

void BM_AdsStep(benchmark::State& state) {
    sdk::ServiceSettings::Install(sdk::ServiceSettings(content::DefaultServiceSettings()));
    LevelBenchScene scene("ads", 1);
    engine::World& world = scene.world();
    sdk::SandboxServices::Of(world);
    content::BuildServices(world);
    auto& facade = *ads::MyAdsFunctions::instance;
    // The second network is up and its banner loaded and shown.
    engine::FrameDriver(world).RunFor(5);
    ads::AdController::instance->StartAdController();
    facade.ShowBannerAd();
    engine::FrameDriver(world).RunFor(5);
    if (!ads::AdmobAdController::Instance ||
        !ads::AdmobAdController::Instance->IsAdmobBannerAvailable()) {
        state.SkipWithError("no banner on screen");
        return;
    }
    facade.adTimerStart = true;
    facade.analyticsInGameplay = true;
    world.time().inFixedStep = true;
    world.time().deltaTime = world.time().fixedDeltaTime;
    for (auto _ : state) {
        facade.FixedUpdate();
        // Never reaching the next timed interstitial, which is not what is measured.
        facade.adTimer = 0;
        facade.analyticsTimer = 0;
    }
    world.time().inFixedStep = false;
}
BENCHMARK(BM_AdsStep);

void BM_RewardedSoak(benchmark::State& state) {
    for (auto _ : state) {
        const SoakFigures f = RunRewardedSoak(100000, 1);
        state.counters["requests"] = static_cast<double>(f.requests);
        state.counters["earned"] = static_cast<double>(f.earned);
        state.counters["granted"] = static_cast<double>(f.granted);
        state.counters["cancelled"] = static_cast<double>(f.cancelled);
        state.counters["twice"] = static_cast<double>(f.twice);
        state.counters["grantedAndCancelled"] = static_cast<double>(f.both);
        if (f.granted != f.earned || f.twice || f.both)
            state.SkipWithError("a reward was lost or paid twice");
    }
}
BENCHMARK(BM_RewardedSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
