// The player's weapons: homing missiles that pick the enemy nearest the launcher, strike or
// miss and go off exactly once; their blast areas; the minigun's line of fire; the shells and
// sparks it throws off; the pulsing trail.
#include <algorithm>

#include "../LogCapture.h"
#include "CombatFixture.h"
#include "combat/HitParticles_Enabler.h"
#include "combat/HomingMissile_Launcher.h"
#include "combat/LauncherMechanics_Handler.h"
#include "combat/MiniGun_FireScript_Handler.h"
#include "combat/RocketDamage_AreaHandler.h"
#include "combat/ShellRemover_Handler.h"
#include "combat/TrailEffectManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TrailRenderer.h"

namespace {

using combat::HealthManager;
using combat::HomingMissile_Launcher;

// The constructor builds a player and a launcher; a test then adds enemies, calls Fire() and
// watches the missile through to its end. The templates capture this fixture, so each missile
// built later reads its members and each explosion raises its counter.
class WeaponsTest : public CombatFixture {
  protected:
    WeaponsTest() {
        Player({0, 0, -45});  // far out of the enemies' sight
        SetUpLauncher();
    }

    // Tests that swap the world call this again: launcher, mechanics and noTarget point into the
    // world they were made in, and all three are set anew here. The explosions count is left as it
    // was.
    void SetUpLauncher() {
        launcher = &world->CreateObject("RocketLauncher");
        launcher->tag = "Launcher";
        launcher->transform().localPosition = {0, 0, -45};
        auto& spawn = world->CreateObject("RocketSpawn_Point", launcher);
        // Counted from the launcher, which is not turned, so missiles start at (0, 1.4, -44) in
        // the world.
        spawn.transform().localPosition = {0, 1.4f, 1};
        auto& l = launcher->AddComponent<combat::LauncherMechanics_Handler>();
        l.rocketSpawn_Point = engine::RefOf(spawn);
        // The template's function runs when a missile is built, not here, so it may use noTarget
        // although that is only assigned two lines below.
        l.rocket = Missile();
        mechanics = &l;
        noTarget = &world->CreateObject("NoTarget");
        noTarget->transform().localPosition = {0, 5, 20};
    }

    engine::ObjectTemplate Missile() {
        return {"Missile", [this](engine::GameObject& g) {
                    g.AddComponent<engine::SphereCollider>().radius = 0.2f;
                    // As a trigger the missile reports what it overlaps instead of being pushed
                    // back by it.
                    g.GetComponent<engine::SphereCollider>()->isTrigger = true;
                    auto& rb = g.AddComponent<engine::Rigidbody>();
                    // Kinematic and without gravity, so that physics neither pulls nor knocks it
                    // off its course and only code moves it.
                    rb.isKinematic = true;
                    rb.useGravity = false;
                    auto& m = g.AddComponent<HomingMissile_Launcher>();
                    m.noTarget = engine::RefOf(*noTarget);
                    // Counting inside the build function counts each explosion made, even one that
                    // has already vanished when a test looks. That is how the tests prove a
                    // missile goes off exactly once.
                    m.explosion = {"Explosion", [this](engine::GameObject& e) {
                                       ++explosions;
                                       e.AddComponent<combat::HitParticles_Enabler>();
                                   }};
                    // The damage is an object of its own beside the visible explosion, and is not
                    // part of the explosions count.
                    m.explosiveDamage = Blast();
                }};
    }
    // A trigger sphere that reaches 3 units. It needs no missile, so a test can also place one
    // directly.
    engine::ObjectTemplate Blast() {
        return {"ExplosiveDamage", [](engine::GameObject& g) {
                    auto& area = g.AddComponent<engine::SphereCollider>();
                    area.radius = 3;
                    area.isTrigger = true;
                    auto& rb = g.AddComponent<engine::Rigidbody>();
                    rb.isKinematic = true;
                    rb.useGravity = false;
                    g.AddComponent<combat::RocketDamage_AreaHandler>();
                }};
    }
    // Fires and lets the missile leave the launcher.
    HomingMissile_Launcher& Fire() {
        // The click does not produce the missile at once; it appears after kLaunchDelay, and the
        // extra 0.05 s carries the run past that moment.
        mechanics->rocketLauncher_Clicked();
        Run(combat::LauncherMechanics_Handler::kLaunchDelay + 0.05);
        auto missiles = world->FindObjectsOfType<HomingMissile_Launcher>();
        // Call this only when no other missile is in flight, as exactly one is expected in the
        // world.
        EXPECT_EQ(missiles.size(), 1u);
        return *missiles.back();
    }
    // Relies on the marker being the enemy's first child; another child put in front of it would
    // be read instead.
    static bool MarkerShown(const combat::EnemyShooting_AI& e) {
        return e.gameObject().GetChild(0).activeSelf();
    }

    engine::GameObject* launcher = nullptr;
    engine::GameObject* noTarget = nullptr;
    combat::LauncherMechanics_Handler* mechanics = nullptr;
    // Starts at zero for each test, since the framework makes a new fixture every time; a test
    // that loops over worlds must reset it itself.
    int explosions = 0;
};

TEST_F(WeaponsTest, AMissileHomesOnTheEnemyNearestTheLauncherAndStrikesOnce) {
    // From the launcher at z -45, Near is about 20.2 units away and Far about 25.2. They stand
    // some 7.8 units apart, so a blast of radius 3 on one cannot reach the other.
    auto& near = Enemy("Near", {3, 0, -25});
    auto& far = Enemy("Far", {-3, 0, -20});
    LogCapture errors(engine::LogLevel::Error, engine::LogLevel::Error);
    HomingMissile_Launcher& missile = Fire();
    // The Ref turns false once the missile is destroyed, which makes it the way to wait for the
    // end of the flight. The plain reference must not be used after that.
    engine::Ref<engine::GameObject> flying = engine::RefOf(missile.gameObject());
    EXPECT_EQ(missile.closestTarget.get(), &near.gameObject());
    EXPECT_TRUE(MarkerShown(near));
    EXPECT_FALSE(MarkerShown(far));
    // For unit vectors the dot product is the cosine of the angle between them, so 0.95 allows
    // about 18 degrees. The compared direction is level, while the missile starts 1.4 units up.
    EXPECT_GT(glm::dot(missile.transform().forward(), glm::normalize(glm::vec3(3, 0, 20))), 0.95f);
    ASSERT_TRUE(RunUntil([&] { return !flying; }, 3));
    EXPECT_EQ(explosions, 1);
    EXPECT_FALSE(MarkerShown(near)) << "the marker goes with the strike";
    Run(0.1);
    EXPECT_TRUE(Health(near).isCallOnce) << "300 from the strike";
    EXPECT_FLOAT_EQ(Health(far).totalHealth, 100) << "out of the blast";
    // Long enough for a second explosion to show itself and for the effect and the blast to remove
    // themselves.
    Run(2.5);
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(world->Find("Explosion(Clone)"), nullptr);
    EXPECT_EQ(world->FindObjectOfType<combat::RocketDamage_AreaHandler>(), nullptr)
        << "the blast is gone";
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(WeaponsTest, WithoutEnemiesAMissileFliesToNoTargetAndGoesOffThere) {
    // Through a trigger zone and past a spent shell on the way: neither stops it.
    auto& zone = Solid("Zone", {0, 3, -20}, {6, 6, 1});
    // Turns the solid box into a zone. A straight flight from (0, 1.4, -44) to (0, 5, 20) is at
    // height 2.75 when it reaches z -20, well inside the box.
    zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
    HomingMissile_Launcher& missile = Fire();
    {
        Building building(*world);
        auto& shell = world->CreateObject("Shell");
        // On the flight line too: at z -36 the missile is at height 1.85, within the shell's
        // radius of 0.5 around height 2.
        shell.transform().localPosition = {0, 2, -36};
        shell.AddComponent<engine::SphereCollider>().radius = 0.5f;
        // Without gravity the shell stays in the missile's path instead of dropping out of it.
        shell.AddComponent<engine::Rigidbody>().useGravity = false;
        shell.AddComponent<combat::ShellRemover_Handler>();
    }
    engine::Ref<engine::GameObject> flying = engine::RefOf(missile.gameObject());
    EXPECT_EQ(missile.closestTarget.get(), noTarget);
    EXPECT_FALSE(missile.enemyFound);
    ASSERT_TRUE(RunUntil([&] { return !flying; }, 3));
    EXPECT_EQ(explosions, 1);
    // Must be looked up right after the flight, because the effect removes itself before long.
    auto* effect = world->FindObjectOfType<combat::HitParticles_Enabler>();
    ASSERT_NE(effect, nullptr);
    EXPECT_LT(glm::distance(effect->transform().position(), noTarget->transform().position()),
              0.01f);
}

TEST_F(WeaponsTest, AStandingTargetIsStruckWhereverTheFlightEndsAgainstTheFixedStep) {
    // Frames of 1/60 s against steps of 1/50 s: one frame in six has no step. Fired k frames
    // into that cycle, for every k, the missile ends its flight in each kind of frame.
    auto& target = Enemy("Target", {0, 0, -9});  // 35 units out: a fast flight
    target.SetEnabled(false);                    // stands still and holds its fire
    // Enough to outlast all six rounds, so that every round measures damage to a living enemy.
    Health(target).totalHealth = 10000;
    for (uint64_t k = 0; k < 6; ++k) {
        SCOPED_TRACE("fired " + std::to_string(k) + " frames into the cycle");
        // Past the last blast's hold on the enemy, to the start of a cycle, then k frames on.
        driver->RunFrames(200);
        // The first term completes the current cycle: at frame 200 the remainder is 2, so 4 frames
        // lead to 204, a multiple of 6. The outer remainder turns a wait of 6 into 0 when a cycle
        // is just starting.
        driver->RunFrames((6 - world->time().frameCount % 6) % 6 + k);
        const float before = Health(target).totalHealth;
        mechanics->rocketLauncher_Clicked();
        // Stops at the first frame in which the missile exists, where Fire() would run on for a
        // fixed time and use up part of a short flight.
        ASSERT_TRUE(RunUntil([&] { return world->FindObjectOfType<HomingMissile_Launcher>(); }));
        engine::Ref<engine::GameObject> flying =
            engine::RefOf(world->FindObjectOfType<HomingMissile_Launcher>()->gameObject());
        ASSERT_TRUE(RunUntil([&] { return !flying; }, 3));
        // Six frames are 0.1 s, or five fixed steps, so the blast meets the physics whichever
        // frame the flight ended in.
        driver->RunFrames(6);
        EXPECT_FLOAT_EQ(
            before - Health(target).totalHealth,
            HomingMissile_Launcher::kHitDamage + combat::RocketDamage_AreaHandler::kDamage)
            << "the strike and the blast";
    }
}

// However the target drops out in flight, its marker goes and the next one's shows.
TEST_F(WeaponsTest, AMissileWhoseTargetDropsOutInFlightGoesOffOnceWithoutFuss) {
    const struct {
        const char* how;
        // Plain function pointers: the world and the enemy are made anew for each case, so they
        // are passed in rather than captured.
        void (*dropOut)(engine::World&, combat::EnemyShooting_AI&);
    } cases[] = {
        {"taken out of the scene",
         [](engine::World& w, combat::EnemyShooting_AI& e) { w.Destroy(e.gameObject()); }},
        {"killed by another weapon",
         [](engine::World&, combat::EnemyShooting_AI& e) { Health(e).applyDamage(500); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Discards what the constructor built, so the player and the launcher have to be set up
        // again before any enemy is added.
        ReplaceWorld(1);
        Player({0, 0, -45});
        SetUpLauncher();
        // Near is about 20.2 units from the launcher and Other about 31, so Near is picked first.
        // The two are nearly 15 units apart, which keeps Other clear of a blast at Near's place.
        auto& near = Enemy("Near", {3, 0, -25});
        auto& other = Enemy("Other", {-8, 0, -15});
        // In the first case the enemy object is destroyed, so its reference may be used later only
        // while this Ref still holds.
        engine::Ref<engine::GameObject> nearObject = engine::RefOf(near.gameObject());
        LogCapture errors(engine::LogLevel::Error, engine::LogLevel::Error);
        explosions = 0;
        HomingMissile_Launcher& missile = Fire();
        engine::Ref<engine::GameObject> flying = engine::RefOf(missile.gameObject());
        ASSERT_TRUE(MarkerShown(near));
        c.dropOut(*world, near);
        driver->RunFrames(2);
        // Only the target and its marker change over. The missile keeps to its old course, which
        // the untouched health of Other confirms further down.
        EXPECT_EQ(missile.closestTarget.get(), &other.gameObject()) << "the marker moves on";
        EXPECT_TRUE(MarkerShown(other));
        if (nearObject) {
            EXPECT_FALSE(MarkerShown(near)) << "only the new target wears one";
        }
        ASSERT_TRUE(RunUntil([&] { return !flying; }, 3));
        EXPECT_EQ(explosions, 1);
        EXPECT_FLOAT_EQ(Health(other).totalHealth, 100) << "the flight was not redirected";
        EXPECT_TRUE(errors.lines.empty());
    }
}

TEST_F(WeaponsTest, AFallingEnemyIsNoTarget) {
    // The nearer of the two, so only its being dead can make the launcher pass it over.
    auto& falling = Enemy("Falling", {3, 0, -25});
    auto& next = Enemy("Next", {-3, 0, -20});
    Run(0.1);
    Health(falling).applyDamage(500);
    Run(0.1);
    // Makes sure the enemy counts as killed yet is still in the scene; otherwise the choice of
    // Next would prove nothing.
    ASSERT_TRUE(Health(falling).isCallOnce);
    HomingMissile_Launcher& missile = Fire();
    EXPECT_EQ(missile.closestTarget.get(), &next.gameObject());
    EXPECT_FALSE(MarkerShown(falling));
}

TEST_F(WeaponsTest, AMissileMissesATargetThatWalkedOnAndGoesOffAtTheEnd) {
    auto& runner = Enemy("Runner", {0, 0, 0}, {{20, 0, 0}});
    // At 8 units a second the runner covers the blast's radius of 3 in under 0.4 s, so it gets
    // clear of the strike and the blast alike.
    runner.gameObject().GetComponent<engine::NavMeshAgent>()->speed = 8;
    HomingMissile_Launcher& missile = Fire();
    engine::Ref<engine::GameObject> flying = engine::RefOf(missile.gameObject());
    ASSERT_TRUE(RunUntil([&] { return !flying; }, 3));
    EXPECT_EQ(explosions, 1);
    Run(0.1);
    EXPECT_FLOAT_EQ(Health(runner).totalHealth, 100);
}

TEST_F(WeaponsTest, TwoBlastsOverOneEnemyWithinThreeSecondsHurtOnce) {
    auto& enemy = Enemy("Enemy", {0, 0, 0});
    enemy.SetEnabled(false);
    // Room for two counted blasts of 110 each: 300 falls to 190 and then to 80, without the enemy
    // dying.
    Health(enemy).totalHealth = 300;
    Run(0.1);
    world->Instantiate(Blast(), {1, 1, 0}, engine::Euler(0, 0, 0));
    Run(0.1);
    // Comes 0.1 s after the first and also covers the enemy, about 1.4 units from its centre, yet
    // the health must stay at 190.
    world->Instantiate(Blast(), {-1, 1, 0}, engine::Euler(0, 0, 0));
    Run(0.1);
    EXPECT_FLOAT_EQ(Health(enemy).totalHealth, 190);
    // With the two short runs before it, the third blast comes about 3.2 s after the first, when
    // the enemy can be hurt again.
    Run(3);
    world->Instantiate(Blast(), {0, 1, 1}, engine::Euler(0, 0, 0));
    Run(0.1);
    EXPECT_FLOAT_EQ(Health(enemy).totalHealth, 80);
}

// The minigun on the player's view: its reach is its first child, 40 units ahead.
class MiniGunTest : public CombatFixture {
  protected:
    MiniGunTest() {
        Building building(*world);
        auto& g = world->CreateObject("MiniGun");
        g.transform().localPosition = {0, 1.4f, -20};
        // Must be created before the other children, since the gun takes its first child as the
        // reach. With the gun at z -20 the line ends at z 20, so a target at the origin stands
        // halfway along it.
        world->CreateObject("Reach", &g).transform().localPosition = {0, 0, 40};
        auto& tracer = world->CreateObject("MiniGunTracer", &g);
        // Starts switched off, so that any emission seen later was turned on by the gun.
        tracer.AddComponent<engine::ParticleSystem>().emissionEnabled = false;
        g.AddComponent<engine::AudioSource>();
        // Aside of the line of fire; the shells fly on the layer rays pass through.
        auto& port = world->CreateObject("ShellEject", &g);
        port.transform().localPosition = {0.3f, 0, 0.2f};
        gun = &g.AddComponent<combat::MiniGun_FireScript_Handler>();
        gun->bulletTracer = engine::RefOf(tracer);
        gun->miniGunFiring = engine::AudioClip::Make("minigun_loop", 2);
        gun->shellEject_Point = engine::RefOf(port);
        gun->shell = {"Shell", [this](engine::GameObject& s) {
                          ++shells;
                          s.SetLayer(engine::Physics::kIgnoreRaycastLayer);
                          s.AddComponent<engine::SphereCollider>().radius = 0.02f;
                          s.AddComponent<engine::Rigidbody>().mass = 0.02f;
                          s.AddComponent<combat::ShellRemover_Handler>();
                      }};
        gun->hitSparks = {"Sparks", [this](engine::GameObject& s) {
                              ++sparks;
                              s.AddComponent<combat::HitParticles_Enabler>();
                          }};
    }
    combat::MiniGun_FireScript_Handler* gun = nullptr;
    int shells = 0, sparks = 0;
};

TEST_F(MiniGunTest, WhatIsOnTheLineOfFireDecidesWhetherItFires) {
    struct Case {
        const char* what;
        const char* on;  // "enemy", "wall" or "nothing"
        const char* button;
        bool fires;
    };
    const Case cases[] = {
        {"an enemy draws fire by itself", "enemy", "Up", true},
        {"a wall holds it even with the button down", "wall", "Down", false},
        {"with a clear line the button fires", "nothing", "Down", true},
        {"with a clear line the button stops it", "nothing", "Up", false},
    };
    // One gun goes through all the cases in order, so each case sets the button itself and clears
    // away its target at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* target = nullptr;
        if (std::string(c.on) == "enemy") {
            auto& e = Enemy("Enemy", {0, 0, 0});
            e.SetEnabled(false);
            target = &e.gameObject();
        } else if (std::string(c.on) == "wall") {
            target = &Solid("Wall", {0, 1.5f, 0}, {4, 3, 1});
        }
        gun->fireButton_State(c.button);
        driver->RunFrames(30);
        EXPECT_EQ(gun->firing, c.fires);
        EXPECT_EQ(gun->pst->emissionEnabled, c.fires);
        auto* audio = gun->gameObject().GetComponent<engine::AudioSource>();
        EXPECT_EQ(audio->isPlaying(), c.fires);
        if (std::string(c.on) == "enemy") {
            // Thirty frames cost about 30 health, or roughly one a frame; the tolerance allows one
            // hit more or less.
            EXPECT_NEAR(target->GetComponent<HealthManager>()->totalHealth, 100 - 30, 1.01f);
        }
        if (target) world->Destroy(*target);
        // Lets the removal take effect, so the next case does not find the old target still on the
        // line.
        driver->RunFrames(1);
    }
}

TEST_F(MiniGunTest, FiringThrowsShellsAndSparksThatSoonGo) {
    auto& e = Enemy("Enemy", {0, 0, 0});
    e.SetEnabled(false);
    Health(e).totalHealth = 1000;
    Run(1);
    // About one shell and one spark every 0.1 s; the margin of one covers where the first and last
    // fall within the second.
    EXPECT_NEAR(shells, 10, 1);
    EXPECT_NEAR(sparks, 10, 1);
    auto* shell = world->FindObjectOfType<combat::ShellRemover_Handler>();
    ASSERT_NE(shell, nullptr);
    EXPECT_GT(glm::length(shell->gameObject().GetComponent<engine::Rigidbody>()->velocity), 0.1f);
    // With its target gone and the button never pressed, the gun stops. No new shells or sparks
    // then hide whether the old ones remove themselves.
    world->Destroy(e.gameObject());
    Run(2.1);
    EXPECT_EQ(world->FindObjectOfType<combat::ShellRemover_Handler>(), nullptr);
    EXPECT_EQ(world->FindObjectOfType<combat::HitParticles_Enabler>(), nullptr);
}

TEST(TrailEffectManager, TheTrailTimeBreathesAroundATenthOfASecond) {
    engine::World w;
    engine::FrameDriver driver(w);
    auto& g = w.CreateObject("Missile");
    auto& trail = g.AddComponent<engine::TrailRenderer>();
    trail.time = 0.3f;
    auto& pulse = g.AddComponent<combat::TrailEffectManager>();
    pulse.trailRender = engine::RefOf(trail);
    std::vector<float> times;
    for (int i = 0; i < 12; ++i) {
        driver.RunFor(0.1);
        times.push_back(trail.time);
    }
    // Down by 0.05 a step to about 0.1, then back and forth by 0.05 there.
    for (size_t i = 1; i < times.size(); ++i) {
        const float step = std::abs(times[i] - times[i - 1]);
        // A sample may show no change when no pulse fell between two readings; otherwise the
        // change must be exactly one step, up or down.
        EXPECT_TRUE(step < 1e-4f || std::abs(step - 0.05f) < 1e-4f) << i;
    }
    // From 0.3, four steps of 0.05 reach 0.1, so by the sixth sample the descent is over and the
    // value stays within one step of 0.1.
    for (size_t i = 5; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.1f, 0.051f) << i;
    // Differing extremes rule out a trail that merely settled at one value, which the range check
    // above would accept.
    EXPECT_NE(*std::min_element(times.begin() + 5, times.end()),
              *std::max_element(times.begin() + 5, times.end()))
        << "it keeps pulsing";
}

}  // namespace
