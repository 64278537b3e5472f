// The combat yard's costs: one frame of "CombatDemo" with every enemy on patrol and two
// missiles in flight, and one search for a way across the yard's navigation mesh.
#include <benchmark/benchmark.h>

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "combat/EnemyShooting_AI.h"
#include "combat/HealthManager.h"
#include "combat/HomingMissile_Launcher.h"
#include "combat/LauncherMechanics_Handler.h"
#include "content/CombatDemoScene.h"
#include "content/Scenes.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The yard loaded and played for a few seconds, with the player in the far corner where no
// patrol comes within sight of him.
void LoadYard(engine::World& w) {
    engine::Log::Main().SetConsole(false);
    content::RegisterScenes(w);
    w.LoadScene(content::kCombatDemoSceneName);
    engine::FrameDriver(w).RunFor(0.1);
    w.FindWithTag("Player")->transform().localPosition = {28, 0, -28};
    // Missiles strike, but nobody falls: the patrols go on for the whole run.
    for (auto* health : w.FindObjectsOfType<combat::HealthManager>())
        if (!health->isPlayer) health->totalHealth = 1e9f;
    engine::FrameDriver(w).RunFor(3);
}

void CombatFrame(benchmark::State& state) {
    engine::World w(1);
    LoadYard(w);
    auto* launcher = w.FindObjectOfType<combat::LauncherMechanics_Handler>();
    engine::GameObject& spawn = *launcher->rocketSpawn_Point;
    const int enemies = static_cast<int>(w.FindObjectsOfType<combat::EnemyShooting_AI>().size());
    for (auto _ : state) {
        if (w.FindObjectsOfType<combat::HomingMissile_Launcher>().size() < 2) {
            state.PauseTiming();
            while (w.FindObjectsOfType<combat::HomingMissile_Launcher>().size() < 2)
                w.Instantiate(launcher->rocket, spawn.transform().position(),
                              glm::quat(1, 0, 0, 0));
            state.ResumeTiming();
        }
        w.Step(kFrame);
    }
    int patrolling = 0;
    for (auto* e : w.FindObjectsOfType<combat::EnemyShooting_AI>())
        patrolling += e->detected ? 0 : 1;
    state.counters["enemies"] = enemies;
    state.counters["patrolling"] = patrolling;
}
BENCHMARK(CombatFrame)->Unit(benchmark::kMicrosecond);

void NavPath(benchmark::State& state) {
    engine::World w(1);
    LoadYard(w);
    engine::NavMesh& mesh = engine::NavMesh::Of(w);
    // Across the yard, round the crates and the container.
    const std::array<std::pair<glm::vec3, glm::vec3>, 4> ways{{
        {{-26, 0, -26}, {26, 0, 26}},
        {{24, 0, -20}, {24, 0, 4}},
        {{-8, 0, 8}, {-8, 0, 16}},
        {{9, 0, 8}, {-20, 0, 25}},
    }};
    std::vector<glm::vec3> corners;
    size_t i = 0;
    for (auto _ : state) {
        const auto& [from, to] = ways[i++ % ways.size()];
        benchmark::DoNotOptimize(mesh.FindPath(from, to, corners));
    }
    state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(NavPath)->Unit(benchmark::kMicrosecond);

}  // namespace
