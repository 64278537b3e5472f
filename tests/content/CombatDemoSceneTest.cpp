// The combat yard as the designers built it: it loads without a warning, every patrol's
// waypoints lie on the navigation mesh within reach of its enemy, each enemy carries the rig its
// shooting needs, and the buttons send what their names say.
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "combat/EnemyShooting_AI.h"
#include "combat/Fight_Tutorial.h"
#include "combat/HealthManager.h"
#include "combat/HomingMissile_Launcher.h"
#include "combat/LauncherMechanics_Handler.h"
#include "combat/MiniGun_FireScript_Handler.h"
#include "content/CombatDemoScene.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"

namespace {

// Each test loads the combat yard into the world the fixture has built, and Load runs one frame
// before any check starts. The first two tests then only inspect the loaded scene, while the last
// two drive it through button presses and walking and look for the effect on the combat
// components. Preferences sit in a store apart from the world, which is how the last test carries
// a result from one visit to the next.
class CombatDemoScene : public ContentFixture {};

TEST_F(CombatDemoScene, LoadsAfterTheGamesOwnScenesWithoutAWarning) {
    EXPECT_EQ(world->SceneBuildIndex(content::kCombatDemoSceneName),
              world->sceneCountInBuildSettings() - 1);
    Load(content::kCombatDemoSceneName);
    driver->RunFor(10);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(world->Find(content::kCombatDemoEnemies)->childCount(), 4);
    EXPECT_TRUE(engine::NavMesh::Of(*world).baked());
}

TEST_F(CombatDemoScene, EveryPatrolWalksOnTheMeshAndEveryEnemyIsRigged) {
    Load(content::kCombatDemoSceneName);
    auto enemies = world->FindObjectsOfType<combat::EnemyShooting_AI>();
    // Without this minimum, a scene with no shooting enemies would pass, as the loop below would
    // have nothing to check.
    ASSERT_GE(enemies.size(), 3u);
    engine::NavMesh& mesh = engine::NavMesh::Of(*world);
    for (combat::EnemyShooting_AI* ai : enemies) {
        engine::GameObject& enemy = ai->gameObject();
        SCOPED_TRACE(enemy.name);
        EXPECT_TRUE(enemy.CompareTag("Enemy"));
        EXPECT_TRUE(ai->enemyGun) << "the gun is its fourth child";
        EXPECT_TRUE(ai->pst && ai->anim && ai->agent);
        EXPECT_EQ(ai->player.get(), world->FindWithTag("Player"));
        ASSERT_GE(ai->patrollingArea.size(), 2u);
        // Legs are chained: with waypoints A and B, the path is checked from the enemy to A, then
        // from A to B.
        glm::vec3 from = enemy.transform().position();
        for (const auto& waypoint : ai->patrollingArea) {
            std::vector<glm::vec3> corners;
            const glm::vec3 to = waypoint->transform().position();
            ASSERT_EQ(mesh.FindPath(from, to, corners), engine::NavMesh::PathResult::Complete);
            EXPECT_LT(glm::distance(corners.back(), to), 0.3f);
            from = to;
        }
    }
}

TEST_F(CombatDemoScene, TheButtonsFireTheWeaponsTheyAreNamedAfter) {
    Load(content::kCombatDemoSceneName);
    auto& gun = *world->FindObjectOfType<combat::MiniGun_FireScript_Handler>();
    auto& launcher = *world->FindObjectOfType<combat::LauncherMechanics_Handler>();
    auto press = [&](const char* name) {
        return world->Find(name)->GetComponent<engine::Button>()->Press();
    };
    ASSERT_TRUE(press("fireButton_State_Down"));
    EXPECT_TRUE(gun.gunStartFiring);
    ASSERT_TRUE(press("fireButton_State_Up"));
    EXPECT_FALSE(gun.gunStartFiring);
    ASSERT_TRUE(press("rocketLauncher_Clicked"));
    EXPECT_TRUE(launcher.wasFired);
    // The missile is looked for after a delay, so it must have been launched by 0.6 s and still
    // exist then.
    driver->RunFor(0.6);
    EXPECT_NE(world->FindObjectOfType<combat::HomingMissile_Launcher>(), nullptr);
}

TEST_F(CombatDemoScene, TheFightTutorialShowsOnTheFirstVisitOnly) {
    Load(content::kCombatDemoSceneName);
    auto* tutorial = world->FindObjectOfType<combat::Fight_Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    // The player walks forward into its zone.
    auto& player = *world->FindWithTag("Player")->GetComponent<engine::FirstPersonController>();
    // The walking input is held until Walk(0, 0) below.
    player.Walk(0, 1);
    ASSERT_TRUE(RunUntil([&] { return tutorial->showing(); }, 5));
    player.Walk(0, 0);
    driver->RunFor(2.1);
    EXPECT_EQ(store->GetInt("Tutorial_Done"), 1);

    // The new world stands for a second visit: the scene is built afresh, but the stored
    // Tutorial_Done remains.
    NewWorld(2);
    Load(content::kCombatDemoSceneName);
    // The plain search skips inactive objects and the one with true includes them, so together
    // they show the tutorial is present but switched off.
    EXPECT_EQ(world->FindObjectOfType<combat::Fight_Tutorial>(), nullptr);
    EXPECT_NE(world->FindObjectOfType<combat::Fight_Tutorial>(true), nullptr);
}

}  // namespace
