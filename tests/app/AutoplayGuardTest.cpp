// The autoplay guard over a long shift: a level has no time limit, so what the scene holds must
// not grow with the clients judged. Judged clients leave once they are out of sight, and so do
// their colliders and sequences.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/GameSession.h"
#include "app/autoplay/AutoplayGuard.h"
#include "content/Tuning.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "gameplay/AI_Info.h"

namespace {

class AutoplayGuardTest : public ::testing::Test {
  protected:
    AutoplayGuardTest()
        : dir(std::filesystem::temp_directory_path() /
              ("checkpoint-autoplay-" + std::to_string(getpid()))) {
        engine::Log::Main().SetConsole(false);
        std::filesystem::remove_all(dir);
    }
    ~AutoplayGuardTest() override {
        std::filesystem::remove_all(dir);
        engine::Log::Main().SetConsole(true);
    }
    std::filesystem::path dir;
};

// What the scene holds when a client has just been judged.
struct Holdings {
    size_t objects = 0;
    size_t clients = 0;
    size_t clientObjects = 0;  // the objects the clients are made of
    int colliders = 0;
    size_t sequences = 0;
};

size_t ObjectsIn(const engine::GameObject& g) {
    size_t n = 1;
    for (const engine::GameObject* c : g.children()) n += ObjectsIn(*c);
    return n;
}

TEST_F(AutoplayGuardTest, ALongShiftKeepsOnlyTheQueueAndThoseOnTheirWayOut) {
    app::GlobalOptions options;
    options.dataDir = dir.string();
    app::GameSession session(options);
    engine::World& world = session.world();
    ASSERT_TRUE(world.LoadScene("GamePlay"));
    world.Step(1.0 / 60);
    auto& guard = world.CreateObject("AutoplayGuard").AddComponent<app::AutoplayGuard>();
    constexpr int kShift = 40;
    constexpr int kEarly = 10;  // long enough for the first judged clients to have walked off
    guard.clientsToJudge = kShift;
    const engine::Ref<app::AutoplayGuard> ref = engine::RefOf(guard);

    auto holdings = [&] {
        Holdings h{world.objects().size(), 0, 0, engine::PhysicsWorld::Of(world).colliderCount(),
                   world.scheduler().size()};
        for (const auto* ai : world.FindObjectsOfType<gameplay::AI_Info>(true)) {
            ++h.clients;
            h.clientObjects += ObjectsIn(ai->gameObject());
        }
        return h;
    };
    Holdings early, late;  // the most of each, over the first judgements and over the rest
    auto keepMost = [](Holdings& most, const Holdings& now) {
        most.objects = std::max(most.objects, now.objects);
        most.clients = std::max(most.clients, now.clients);
        most.clientObjects = std::max(most.clientObjects, now.clientObjects);
        most.colliders = std::max(most.colliders, now.colliders);
        most.sequences = std::max(most.sequences, now.sequences);
    };
    int seen = 0;
    while (ref && !ref->done() && world.time().unscaledTime < 120.0 * kShift) {
        world.Step(1.0 / 60);
        if (ref->judged == seen) continue;
        seen = ref->judged;
        keepMost(seen <= kEarly ? early : late, holdings());
    }
    ASSERT_TRUE(ref && ref->done());
    EXPECT_EQ(ref->wrong, 0);

    // The queue, and the few still walking off along the bank paths.
    EXPECT_LE(late.clients, static_cast<size_t>(content::tuning::kQueuePlaces + 4));
    // Thirty more judgements leave the scene no bigger than two clients more than early on;
    // before judged clients were released it grew by a whole client with every one.
    const size_t client = early.clientObjects / early.clients;
    EXPECT_LE(late.objects, early.objects + 2 * client);
    EXPECT_LE(late.colliders, early.colliders + 20);
    EXPECT_LE(late.sequences, early.sequences + 10);

    nlohmann::json summary;
    ref->AddRunFigures(summary);
    EXPECT_EQ(summary["objects"], world.objects().size());
    EXPECT_GT(summary["peakMemoryMB"].get<double>(), 1.0);
}

}  // namespace
