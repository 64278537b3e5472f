// Physics costs on a checkpoint-sized scene: the player's targeting ray, cast every fixed step,
// and a fixed step with thrown items and projectiles flying about.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kArena = 40;  // the scene spans -20 to 20 on X and Z

// A closed room (floor, ceiling, four walls) holding 500 static colliders in all three shapes
// (props, shelves, clients' body parts), a few of them triggers and a few on the ignore layer,
// as in a level.
void BuildStaticScene(World& w) {
    auto slab = [&](glm::vec3 position, glm::vec3 size) {
        GameObject& g = w.CreateObject("Room");
        g.transform().localPosition = position;
        g.AddComponent<BoxCollider>().size = size;
    };
    const float half = kArena / 2 + 0.5f;
    slab({0, -0.5f, 0}, {kArena + 2, 1, kArena + 2});
    slab({0, 6.5f, 0}, {kArena + 2, 1, kArena + 2});
    slab({-half, 3, 0}, {1, 6, kArena + 2});
    slab({half, 3, 0}, {1, 6, kArena + 2});
    slab({0, 3, -half}, {kArena + 2, 6, 1});
    slab({0, 3, half}, {kArena + 2, 6, 1});
    for (int i = 0; static_cast<int>(w.objects().size()) < 500; ++i) {
        GameObject& prop = w.CreateObject("Prop");
        prop.transform().localPosition = {w.random().Range(-kArena / 2, kArena / 2),
                                          w.random().Range(0.0f, 5.0f),
                                          w.random().Range(-kArena / 2, kArena / 2)};
        prop.transform().localRotation = Euler(0, w.random().Range(0.0f, 360.0f), 0);
        Collider* c;
        if (i % 3 == 0) {
            auto& box = prop.AddComponent<BoxCollider>();
            box.size = {0.6f, 1.2f, 0.4f};
            c = &box;
        } else if (i % 3 == 1) {
            auto& capsule = prop.AddComponent<CapsuleCollider>();
            capsule.radius = 0.3f;
            c = &capsule;
        } else {
            auto& sphere = prop.AddComponent<SphereCollider>();
            sphere.radius = 0.35f;
            c = &sphere;
        }
        c->isTrigger = i % 10 == 0;
        if (i % 17 == 0) prop.SetLayer(Physics::kIgnoreRaycastLayer);
    }
}

void BM_Raycast500Colliders(benchmark::State& state) {
    Log::Main().SetConsole(false);
    World w(7);
    BuildStaticScene(w);
    w.Step(0.02);
    // The player looking about at eye height: every ray ends on a prop or on the room itself.
    std::vector<std::pair<glm::vec3, glm::vec3>> rays;
    for (int i = 0; i < 256; ++i) {
        const glm::vec3 origin{w.random().Range(-15.0f, 15.0f), 1.6f,
                               w.random().Range(-15.0f, 15.0f)};
        const glm::quat look =
            Euler(w.random().Range(-20.0f, 30.0f), w.random().Range(0.0f, 360.0f), 0);
        rays.emplace_back(origin, look * glm::vec3(0, 0, 1));
    }
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = rays[next++ % rays.size()];
        RaycastHit hit;
        hits += Physics::Raycast(origin, direction, 100, Physics::kDefaultRaycastLayers, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast500Colliders)->Repetitions(5)->ReportAggregatesOnly(true);

// 50 thrown items and projectiles, half boxes and half balls, in the room.
std::vector<Rigidbody*> AddThrownThings(World& w) {
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 50; ++i) {
        GameObject& thrown = w.CreateObject("Thrown");
        thrown.transform().localPosition = {w.random().Range(-15.0f, 15.0f), 4,
                                            w.random().Range(-15.0f, 15.0f)};
        if (i % 2)
            thrown.AddComponent<BoxCollider>().size = glm::vec3(0.3f);
        else
            thrown.AddComponent<SphereCollider>().radius = 0.1f;
        auto& rb = thrown.AddComponent<Rigidbody>();
        rb.mass = 2;
        bodies.push_back(&rb);
    }
    return bodies;
}

// One physics step as the world runs it in a fixed step, without the rest of the frame.
// `play` stands in for the game code that throws things around between steps.
template <class Play>
void RunSteps(benchmark::State& state, World& w, Play play) {
    PhysicsWorld& physics = *w.GetSystem<PhysicsWorld>();
    int step = 0;
    for (; step < 50; ++step) {  // let things get going first
        play(step);
        physics.FixedStep();
    }
    int64_t contacts = 0;
    for (auto _ : state) {
        play(step++);
        physics.FixedStep();
        contacts += physics.contactCount();
    }
    state.counters["contacts"] =
        static_cast<double>(contacts) / static_cast<double>(state.iterations());
}

// The usual case: everything is in flight most of the time. Each item is thrown from a
// random spot and thrown again a second later, by which time it has usually landed.
void BM_PhysicsStep50ThrownAmong500Colliders(benchmark::State& state) {
    Log::Main().SetConsole(false);
    World w(7);
    BuildStaticScene(w);
    const std::vector<Rigidbody*> bodies = AddThrownThings(w);
    RunSteps(state, w, [&](int step) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            if ((step + static_cast<int>(i)) % 50 != 0) continue;
            Rigidbody& rb = *bodies[i];
            rb.transform().localPosition = {w.random().Range(-15.0f, 15.0f), 1.5f,
                                            w.random().Range(-15.0f, 15.0f)};
            const glm::quat aim = Euler(0, w.random().Range(0.0f, 360.0f), 0);
            rb.velocity = aim * glm::vec3(0, 4, 8);
        }
    });
}
BENCHMARK(BM_PhysicsStep50ThrownAmong500Colliders)->Repetitions(5)->ReportAggregatesOnly(true);

// The hard case: every item is kept sliding and bouncing about at 6 m/s, so nearly all of
// them touch the floor or a prop on every step.
void BM_PhysicsStep50SlidingAmong500Colliders(benchmark::State& state) {
    Log::Main().SetConsole(false);
    World w(7);
    BuildStaticScene(w);
    const std::vector<Rigidbody*> bodies = AddThrownThings(w);
    RunSteps(state, w, [&](int) {
        for (Rigidbody* rb : bodies) {
            const float speed = glm::length(rb->velocity);
            if (speed < 0.5f)
                rb->velocity =
                    glm::vec3(w.random().Range(-1.0f, 1.0f), 2, w.random().Range(-1.0f, 1.0f)) *
                    3.0f;
            else
                rb->velocity *= 6.0f / speed;
        }
    });
}
BENCHMARK(BM_PhysicsStep50SlidingAmong500Colliders)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
