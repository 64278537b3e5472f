// Hit points at their limits, death and what follows it, the explosion cooldown and the red
// damage overlay.
#include <cmath>
#include <limits>

#include "../LogCapture.h"
#include "CombatFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"

namespace {

using combat::HealthManager;

// Checks how health answers blows, explosions and time, by driving a live world frame by frame and
// reading the component's fields back. Blows change the health at once, but death is noticed only
// when a frame runs, so the tests step the driver between a blow and the checks on dying. Enemies
// come from a bare builder here and players from the shared fixture. Delays such as removal,
// cooldown and fade are tested from both sides of their limit.
class HealthManagerTest : public CombatFixture {
  protected:
    // Health is set between BeginBuild and EndBuild, so it is in place before the component wakes.
    // The frame run here lets the component start, so a target built with 0 health is already dead
    // when returned.
    HealthManager& Target(float health, bool withAnimation = true) {
        world->BeginBuild();
        engine::GameObject& g = world->CreateObject("Target");
        g.tag = "Enemy";
        auto& h = g.AddComponent<HealthManager>();
        h.totalHealth = health;
        if (withAnimation) g.AddComponent<engine::LegacyAnimation>().AddClip("dead", 1);
        world->EndBuild();
        driver->RunFrames(1);
        return h;
    }
};

TEST_F(HealthManagerTest, DamageStaysWithinTheLimitsAndKillsAtZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float start, damage;
        float health;     // right after the blow
        bool deadAtOnce;  // dead before the frame ends
        bool deadAfterFrame;
    };
    const Case cases[] = {
        {"a blow", 100, 30, 70, false, false},
        {"a blow bigger than what is left stops at 0", 0.05f, 0.1f, 0, false, true},
        {"a blow that takes exactly what is left", 1, 1, 0, false, true},
        {"a blow when there is nothing left", 0, 1, 0, true, true},
        {"negative damage heals no further than the start", 50, -80, 50, false, false},
        {"damage that is not a number is refused", 100, nan, 100, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HealthManager& h = Target(c.start);
        h.applyDamage(c.damage);
        EXPECT_FLOAT_EQ(h.totalHealth, c.health);
        // Only the target built with 0 is dead here, from the frame run in Target; the others that
        // reach 0 wait for the next frame.
        EXPECT_EQ(h.isCallOnce, c.deadAtOnce);
        driver->RunFrames(1);
        EXPECT_EQ(h.isCallOnce, c.deadAfterFrame);
        EXPECT_GE(h.totalHealth, 0);
        world->Destroy(h.gameObject());
        driver->RunFrames(1);
    }
    // A start below zero set by hand still counts as dead.
    HealthManager& h = Target(5);
    // applyDamage stops at 0, so only a direct write gets below it; a death check for exactly 0
    // would miss this.
    h.totalHealth = -1;
    driver->RunFrames(1);
    EXPECT_TRUE(h.isCallOnce);
}

TEST_F(HealthManagerTest, ADeadEnemyPlaysItsDeathAndLeavesTwoSecondsLater) {
    HealthManager& h = Target(10);
    auto& audio = h.gameObject().AddComponent<engine::AudioSource>();
    h.dieSound = engine::AudioClip::Make("enemy_die", 1);
    // The Ref turns false once the enemy is destroyed, whereas h must not be touched after that.
    engine::Ref<engine::GameObject> enemy = engine::RefOf(h.gameObject());
    h.applyDamage(50);
    driver->RunFrames(1);
    EXPECT_TRUE(h.isDead);
    EXPECT_TRUE(h.gameObject().GetComponent<engine::LegacyAnimation>()->IsPlaying("dead"));
    EXPECT_EQ(audio.lastClipName(), "enemy_die");
    // Dead: further blows are ignored.
    h.applyDamage(5);
    h.explosionDamage(5);
    EXPECT_FLOAT_EQ(h.totalHealth, 0);
    Run(1.9);
    EXPECT_TRUE(enemy);
    Run(0.2);
    EXPECT_FALSE(enemy);
}

// Death is still handled and the enemy still removed without an animation; only isDead stays
// unset.
TEST_F(HealthManagerTest, AnEnemyWithoutADeathClipDiesUnmarked) {
    HealthManager& h = Target(10, false);
    engine::Ref<engine::GameObject> enemy = engine::RefOf(h.gameObject());
    h.applyDamage(50);
    driver->RunFrames(1);
    EXPECT_TRUE(h.isCallOnce);
    EXPECT_FALSE(h.isDead);
    Run(2.1);
    EXPECT_FALSE(enemy);
}

TEST_F(HealthManagerTest, ThePlayerIsMarkedDeadAndStays) {
    HealthManager& player = Player({0, 0, 0}, 1);
    driver->RunFrames(1);
    player.applyDamage(2);
    driver->RunFrames(1);
    EXPECT_TRUE(player.isDead);
    EXPECT_TRUE(player.onceFail);
    player.applyDamage(10);
    EXPECT_FLOAT_EQ(player.totalHealth, 0);
    // Well past the two seconds after which a dead enemy is removed.
    Run(5);
    ASSERT_NE(world->FindWithTag("Player"), nullptr);
    EXPECT_TRUE(player.isDead);
}

TEST_F(HealthManagerTest, AnExplosionHurtsOnceInThreeSeconds) {
    HealthManager& h = Target(500);
    h.explosionDamage(110);
    h.explosionDamage(110);
    EXPECT_FLOAT_EQ(h.totalHealth, 390);
    Run(2.9);
    h.explosionDamage(110);
    EXPECT_FLOAT_EQ(h.totalHealth, 390);
    // Now 3.1 s after the first explosion but only 0.2 s after the refused one, so a refused
    // explosion does not restart the cooldown: 390 - 110 = 280.
    Run(0.2);
    h.explosionDamage(110);
    EXPECT_FLOAT_EQ(h.totalHealth, 280);
    // Plain damage is not held back by the cooldown.
    h.applyDamage(80);
    EXPECT_FLOAT_EQ(h.totalHealth, 200);
}

TEST_F(HealthManagerTest, TheOverlayFadesInWhileDamageComesAndGoesWhenItStops) {
    HealthManager& player = Player({0, 0, 0});
    engine::GameObject& overlay = world->CreateObject("DamageImage");
    auto& image = overlay.AddComponent<engine::Image>();
    image.color = {1, 0, 0, 0};
    overlay.SetActive(false);
    player.damageImage = engine::RefOf(overlay);
    driver->RunFrames(1);
    const size_t sequencesBefore = world->scheduler().size();
    for (int i = 0; i < 60; ++i) {
        // Sixty blows take only 6 of the 100 health, so the player outlives the loop.
        player.applyDamage(0.1f);
        driver->RunFrames(1);
    }
    // A second of fire runs one overlay timer, not one per shot.
    EXPECT_EQ(world->scheduler().size(), sequencesBefore + 1);
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_TRUE(player.damageDelay);
    // The alpha starts at 0 and gains about 0.001 a frame, giving 0.06 after 60 frames.
    EXPECT_NEAR(image.color.a, 0.06f, 0.002f);
    // The shooter falls: the damage stops, and the overlay goes once its fade window ends.
    player.applyingDamage = false;
    Run(2.1);
    EXPECT_FALSE(player.damageDelay);
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_FLOAT_EQ(image.color.a, 0);
}

}  // namespace
