// An enemy that sees the player, shoots him while its line of sight holds, loses him and
// patrols on, and stands down for good once he is dead.
#include "../LogCapture.h"
#include "CombatFixture.h"

namespace {

using combat::EnemyShooting_AI;
using combat::HealthManager;

// Places a player and an enemy through the fixture's helpers, steps the world by frames or
// seconds, and compares the enemy's public state with the player's health. The distance between
// the two sets up most cases: below 30 the enemy stops and fires, while 45 leaves it to its
// patrol. Enemy state and player state are checked together because a shooter also sets
// applyingDamage on its victim and has to clear it again.
class EnemyTest : public CombatFixture {};

// Measures on the ground plane, leaving y out, so a height difference between a body and its
// waypoint does not count as distance.
float Across(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST_F(EnemyTest, SeesAndShootsAPlayerJustInsideItsRangeOnly) {
    struct Case {
        float distance;
        bool seen;
    };
    // The two distances bracket the limit: 29.9 is seen, and exactly 30 already counts as out of
    // range.
    for (const Case c : {Case{29.9f, true}, Case{30, false}}) {
        SCOPED_TRACE(c.distance);
        ReplaceWorld(1);
        HealthManager& player = Player({0, 0, c.distance});
        EnemyShooting_AI& enemy = Enemy("Enemy", {0, 0, 0}, {{-10, 0, 0}, {10, 0, 0}});
        driver->RunFrames(60);
        EXPECT_EQ(enemy.detected, c.seen);
        auto& anim = *enemy.gameObject().GetComponent<engine::LegacyAnimation>();
        // Sixty frames at 0.1 each take 6 points, so about 94 is left; the margin of 0.35 allows
        // for three shots more or fewer.
        if (c.seen) {
            // A second of fire, a frame at a time.
            EXPECT_NEAR(player.totalHealth, 100 - 0.1f * 60, 0.35f);
            EXPECT_TRUE(player.applyingDamage);
            EXPECT_TRUE(anim.IsPlaying("shooting"));
            EXPECT_TRUE(enemy.pst->emissionEnabled);
            EXPECT_TRUE(enemy.muzzleFlash->GetComponent<engine::MeshRenderer>()->enabled());
            EXPECT_GT(enemy.transform().forward().z, 0.99f) << "it faces the player";
            EXPECT_TRUE(enemy.agent->isStopped);
        } else {
            EXPECT_FLOAT_EQ(player.totalHealth, 100);
            EXPECT_TRUE(anim.IsPlaying("walk"));
            EXPECT_FALSE(enemy.pst->emissionEnabled);
            EXPECT_FALSE(enemy.muzzleFlash->GetComponent<engine::MeshRenderer>()->enabled());
        }
    }
}

TEST_F(EnemyTest, AWallInTheWayHoldsItsFire) {
    HealthManager& player = Player({0, 0, 10});
    Solid("Wall", {0, 1.5f, 5}, {6, 3, 1});
    EnemyShooting_AI& enemy = Enemy("Enemy", {0, 0, 0});
    driver->RunFrames(30);
    // Detection goes by range and is not undone by the wall. What holds the fire is the ray, whose
    // last result stays in hit and names the wall.
    EXPECT_TRUE(enemy.detected);
    EXPECT_FLOAT_EQ(player.totalHealth, 100);
    EXPECT_EQ(enemy.hit.gameObject->name, "Wall");
}

TEST_F(EnemyTest, LosesThePlayerAndPatrolsOnToEveryWaypointInTurn) {
    HealthManager& player = Player({0, 0, 20});
    // The waypoints lie on the enemy's own line (the same z): each one must be walked to, not
    // passed over because the coordinates agree.
    EnemyShooting_AI& enemy = Enemy("Enemy", {0, 0, 0}, {{12, 0, 0}, {-12, 0, 0}});
    driver->RunFrames(30);
    ASSERT_TRUE(enemy.detected);
    const glm::vec3 stoodAt = enemy.transform().position();
    driver->RunFrames(30);
    EXPECT_LT(Across(enemy.transform().position(), stoodAt), 1e-3f) << "it stands while it shoots";

    // The player steps out of range: it walks on, at its own stopping distance again.
    player.transform().localPosition = {0, 0, 45};
    driver->RunFrames(1);
    EXPECT_FALSE(enemy.detected);
    EXPECT_FALSE(enemy.agent->isStopped);
    EXPECT_FLOAT_EQ(enemy.agent->stoppingDistance, 0);
    // The number moves on when a waypoint is reached, so 1 means that the first one, at x = 12,
    // has just been arrived at.
    ASSERT_TRUE(RunUntil([&] { return enemy.currentWaypoint_number == 1; }, 10));
    EXPECT_LT(Across(enemy.transform().position(), {12, 0, 0}), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return enemy.currentWaypoint_number == 0; }, 15)) << "ping-pong";
    EXPECT_LT(Across(enemy.transform().position(), {-12, 0, 0}), 0.5f);
    // On the third leg the largest x is recorded along the way, which shows that the enemy really
    // walked back to 12 and did not merely change its number.
    float farthest = 0;
    RunUntil([&] {
        farthest = std::max(farthest, enemy.transform().position().x);
        return enemy.currentWaypoint_number == 1;
    });
    EXPECT_GT(farthest, 11.5f);
}

TEST_F(EnemyTest, WithoutPingPongThePatrolEndsAtTheLastWaypoint) {
    Player({0, 0, 45});
    EnemyShooting_AI& enemy = Enemy("Enemy", {0, 0, 0}, {{5, 0, 0}, {5, 0, 5}});
    enemy.pingPong = false;
    enemy.currentWaypoint_number = -3;  // out of the list: the round starts at the first
    Run(8);
    // The final number is 2, one past the last index of a list of two, and it marks the round as
    // finished.
    EXPECT_EQ(enemy.currentWaypoint_number, 2);
    EXPECT_LT(Across(enemy.transform().position(), {5, 0, 5}), 0.5f);
}

TEST_F(EnemyTest, StandsDownForGoodOnceThePlayerIsDead) {
    HealthManager& player = Player({0, 0, 10}, 1);
    EnemyShooting_AI& enemy = Enemy("Enemy", {0, 0, 0}, {{-10, 0, 0}, {10, 0, 0}});
    engine::GameObject& body = enemy.gameObject();
    driver->RunFrames(1);
    // These references are taken while the enemy component exists. It is gone from the body by the
    // checks below, so enemy must not be used after the player's death.
    engine::ParticleSystem& tracer = *enemy.pst;
    engine::NavMeshAgent& agent = *enemy.agent;
    auto& flash = *enemy.muzzleFlash->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(RunUntil([&] { return player.isDead; }, 5));
    driver->RunFrames(2);
    EXPECT_EQ(body.GetComponent<EnemyShooting_AI>(), nullptr);
    EXPECT_FALSE(tracer.emissionEnabled);
    EXPECT_FALSE(flash.enabled());
    EXPECT_TRUE(agent.isStopped);
    EXPECT_TRUE(body.GetComponent<engine::LegacyAnimation>()->IsPlaying("idle"));
    const glm::vec3 at = body.transform().position();
    Run(3);
    EXPECT_LT(Across(body.transform().position(), at), 1e-4f);
}

TEST_F(EnemyTest, ADyingEnemyHoldsItsFireAndFreesThePlayersOverlay) {
    HealthManager& player = Player({0, 0, 10});
    EnemyShooting_AI& enemy = Enemy("Enemy", {0, 0, 0});
    driver->RunFrames(10);
    ASSERT_TRUE(player.applyingDamage);
    // Of an enemy's 100 points 0.5 remain, yet died is set a frame later: the enemy counts itself
    // as fallen before its health reaches zero.
    Health(enemy).applyDamage(99.5f);
    driver->RunFrames(1);
    EXPECT_TRUE(enemy.died);
    EXPECT_FALSE(player.applyingDamage);
    // Read after the frame in which the enemy falls, so a shot from that frame cannot upset the
    // comparison.
    const float left = player.totalHealth;
    driver->RunFrames(10);
    EXPECT_FLOAT_EQ(player.totalHealth, left);
}

TEST_F(EnemyTest, AFallenEnemyLiesStillWhileItsDeathPlays) {
    Player({0, 0, 45});
    EnemyShooting_AI& enemy = Enemy("Enemy", {0, 0, 0}, {{10, 0, 0}, {-10, 0, 0}});
    Run(1);
    ASSERT_GT(enemy.transform().position().x, 1);
    Health(enemy).applyDamage(500);
    driver->RunFrames(2);
    const glm::vec3 at = enemy.transform().position();
    // One second stays within the two seconds a dead enemy remains in the scene, so enemy can
    // still be read afterwards.
    Run(1);
    EXPECT_LT(Across(enemy.transform().position(), at), 1e-4f);
    EXPECT_TRUE(enemy.gameObject().GetComponent<engine::LegacyAnimation>()->IsPlaying("dead"));
}

}  // namespace
