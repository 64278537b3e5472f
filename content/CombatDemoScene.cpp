#include "content/CombatDemoScene.h"

#include <array>
#include <string>
#include <vector>

#include "combat/EnemyShooting_AI.h"
#include "combat/Fight_Tutorial.h"
#include "combat/HealthManager.h"
#include "combat/HitParticles_Enabler.h"
#include "combat/HomingMissile_Launcher.h"
#include "combat/LauncherMechanics_Handler.h"
#include "combat/MiniGun_FireScript_Handler.h"
#include "combat/RocketDamage_AreaHandler.h"
#include "combat/ShellRemover_Handler.h"
#include "combat/TrailEffectManager.h"
#include "content/FigurePoses.h"
#include "content/SceneBuilder.h"
#include "content/UiBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"

namespace content {

namespace {

using engine::GameObject;
using engine::RefOf;
using glm::vec3;

// Shells, missiles and blasts fly on the layer rays pass through: they never block a line of
// sight or of fire.
constexpr int kEffectsLayer = engine::Physics::kIgnoreRaycastLayer;

// Where the player starts, and the patrols: each enemy's start and waypoints, walked there
// and back.
constexpr vec3 kPlayerStart{0, 0, -24};
// The enemy's feet start at `start`; the waypoints are visited from the first to the last. All lie
// on the floor, y = 0.
struct Patrol {
    vec3 start;
    std::vector<vec3> waypoints;
};
// One enemy is built per entry. The size is part of the type, so a new patrol also needs the 4
// raised; raising it alone would add an enemy at the origin with no waypoints.
const std::array<Patrol, 4> kPatrols{{
    {{-12, 0, 10}, {{-12, 0, 20}, {-4, 0, 4}, {-16, 0, -2}}},
    {{12, 0, 14}, {{14, 0, 22}, {6, 0, 6}, {16, 0, 2}}},
    {{0, 0, 22}, {{-6, 0, 24}, {6, 0, 24}}},
    {{-22, 0, 12}, {{-22, 0, 22}, {-14, 0, -2}}},
}};

// Leaves the object to be moved by code instead of by forces or gravity. It adds a rigid body
// unconditionally, so call it once per object.
void Kinematic(GameObject& g) {
    auto& rb = g.AddComponent<engine::Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
}

std::shared_ptr<const engine::AudioClip> Clip(const char* name, float seconds) {
    return engine::AudioClip::Make(name, seconds);
}

// The yard: a floor with a wall round it and crates to hide behind.
void BuildYard(engine::World& w) {
    // BuildLauncher and BuildFightTutorial dereference the result of finding "Yard", so this name
    // must stay and the yard must be built before them.
    GameObject& yard = w.CreateObject("Yard");
    // Centred at -0.5 with a height of 1, the floor has its top at y = 0, where the player and the
    // patrols stand. It ends 30 from the middle, just where the walls' inner faces begin (30.5
    // less half of 1). The north and south walls are 62 long to close the corners.
    Solid("Floor", yard, {0, -0.5f, 0}, {60, 1, 60}, "yard_concrete");
    Solid("WallNorth", yard, {0, 1.5f, 30.5f}, {62, 3, 1}, "yard_wall");
    Solid("WallSouth", yard, {0, 1.5f, -30.5f}, {62, 3, 1}, "yard_wall");
    Solid("WallEast", yard, {30.5f, 1.5f, 0}, {1, 3, 60}, "yard_wall");
    Solid("WallWest", yard, {-30.5f, 1.5f, 0}, {1, 3, 60}, "yard_wall");
    // Each centre is half the box's height, so it stands on the floor. The crates' tops at 1.5 are
    // just above an enemy's eyes (1.45) and just below the player's camera (1.6); the container,
    // 2.5 high, is taller than both.
    Solid("Crate_1", yard, {-8, 0.75f, 12}, {3, 1.5f, 3}, "crate_wood");
    Solid("Crate_2", yard, {9, 0.75f, 12}, {2, 1.5f, 4}, "crate_wood");
    Solid("Container", yard, {20, 1.25f, -8}, {4, 2.5f, 10}, "container_red");
}

engine::ObjectTemplate Explosion() {
    return {"Explosion", [](GameObject& g) {
                Burst(g, 1.5f);
                g.AddComponent<combat::HitParticles_Enabler>();
                // Unlike the sources on the weapons and bodies, this one keeps the default
                // playOnAwake: nothing here holds a reference through which to start it.
                auto& boom = g.AddComponent<engine::AudioSource>();
                boom.clip = Clip("explosion", 1.2f);
            }};
}

// Kept apart from Explosion, which is only sight and sound; the missile carries both templates.
engine::ObjectTemplate ExplosiveDamage() {
    return {"ExplosiveDamage", [](GameObject& g) {
                g.SetLayer(kEffectsLayer);
                auto& area = g.AddComponent<engine::SphereCollider>();
                // Wide enough to catch an enemy who walked on while the missile flew.
                area.radius = 5;
                // A trigger reports what is inside it without pushing anything, and the kinematic
                // body below keeps the area from falling.
                area.isTrigger = true;
                Kinematic(g);
                g.AddComponent<combat::RocketDamage_AreaHandler>();
            }};
}

engine::ObjectTemplate Missile(GameObject& noTarget) {
    // Captured by value as a Ref, because the function below runs when a missile is cloned, long
    // after this call has returned.
    engine::Ref<GameObject> aimless = RefOf(noTarget);
    return {"HomingMissile", [aimless](GameObject& g) {
                g.SetLayer(kEffectsLayer);
                Mesh(g, "missile");
                auto& body = g.AddComponent<engine::SphereCollider>();
                body.radius = 0.2f;
                body.isTrigger = true;
                Kinematic(g);
                auto& trail = g.AddComponent<engine::TrailRenderer>();
                trail.time = 0.3f;
                trail.width = 0.25f;
                // The trail is added first so that its manager can be given a reference to it.
                g.AddComponent<combat::TrailEffectManager>().trailRender = RefOf(trail);
                auto& m = g.AddComponent<combat::HomingMissile_Launcher>();
                m.noTarget = aimless;
                // Both templates are set on every cloned missile, so it can leave its effect and
                // its damage wherever it ends without asking the launcher.
                m.explosion = Explosion();
                m.explosiveDamage = ExplosiveDamage();
            }};
}

engine::ObjectTemplate Shell() {
    return {"Shell", [](GameObject& g) {
                g.SetLayer(kEffectsLayer);
                Mesh(g, "shell_brass");
                // Neither a trigger nor made kinematic, unlike the missile: physics throws the
                // shell about and lets it land. It is 2 cm in radius and weighs 0.02.
                g.AddComponent<engine::SphereCollider>().radius = 0.02f;
                g.AddComponent<engine::Rigidbody>().mass = 0.02f;
                g.AddComponent<combat::ShellRemover_Handler>();
            }};
}

engine::ObjectTemplate HitSparks() {
    return {"HitSparks", [](GameObject& g) {
                Burst(g, 0.4f);
                g.AddComponent<combat::HitParticles_Enabler>();
            }};
}

// The minigun sits on the view's axis, so its line of fire goes where the player looks.
combat::MiniGun_FireScript_Handler& BuildMiniGun(GameObject& camera) {
    GameObject& gun = Child("MiniGun", camera, {0, 0, 0.4f});
    // Seen held low on the right, as a player expects a gun in hand, not across his sight.
    Mesh(gun, "minigun").shape =
        engine::MeshShape::Of(engine::MeshPrimitive::Box, {0.12f, 0.12f, 0.22f},
                              {0.2f, -0.2f, -0.1f})
            .Add(engine::MeshPrimitive::Box, {0.07f, 0.07f, 0.4f}, {0.2f, -0.19f, 0.2f});
    // None of the references set below points at this marker, so whatever needs it must go through
    // the hierarchy. Keep its name and its place as the gun's first child.
    Child("MiniGunReach", gun, {0, 0, 40});
    GameObject& tracer = Child("MiniGunTracer", gun, {0, 0, 0.6f});
    auto& stream = tracer.AddComponent<engine::ParticleSystem>();
    // The stream stays silent until its emission is switched on; the object itself is active from
    // the start.
    stream.emissionEnabled = false;
    GameObject& port = Child("ShellEject", gun, {0.15f, 0.05f, 0.1f});
    // A quarter turn about the vertical points the port's forward to the gun's right, away from
    // the line of fire.
    port.transform().localRotation = engine::Euler(0, 90, 0);
    auto& audio = gun.AddComponent<engine::AudioSource>();
    // The source is given no clip; the firing loop goes to the handler instead.
    audio.playOnAwake = false;
    auto& mg = gun.AddComponent<combat::MiniGun_FireScript_Handler>();
    mg.bulletTracer = RefOf(tracer);
    mg.miniGunFiring = Clip("minigun_loop", 2);
    mg.shell = Shell();
    mg.shellEject_Point = RefOf(port);
    mg.hitSparks = HitSparks();
    return mg;
}

// Needs the yard to exist, since the marker for aimless missiles is placed under it.
combat::LauncherMechanics_Handler& BuildLauncher(engine::World& w, GameObject& camera) {
    GameObject& launcher = Child("RocketLauncher", camera, {-0.3f, -0.3f, 0.5f});
    launcher.tag = "Launcher";
    Mesh(launcher, "rocket_launcher").shape =
        engine::MeshShape::Of(engine::MeshPrimitive::Box, {0.14f, 0.14f, 0.7f}, {0, 0, 0.1f});
    // The tube's box ends at 0.1 + 0.35 = 0.45, so a missile appears clear of the mesh. With the
    // launcher 0.5 ahead of the camera, that is 1.3 in front of the player when he looks level,
    // well outside his 0.3 capsule.
    GameObject& spawn = Child("RocketSpawn_Point", launcher, {0, 0, 0.8f});
    auto& sound = launcher.AddComponent<engine::AudioSource>();
    sound.clip = Clip("rocket_launch", 0.8f);
    sound.playOnAwake = false;
    auto& l = launcher.AddComponent<combat::LauncherMechanics_Handler>();
    l.rocketSpawn_Point = RefOf(spawn);
    l.fireRocket = RefOf(sound);
    // Where a missile goes with nobody to hunt: high over the middle of the yard.
    l.rocket = Missile(Marker("NoTarget", *w.Find("Yard"), {0, 12, 10}));
    return l;
}

// Returns the health component because its damage image can only be set once the screen exists.
// The weapons hang from the camera, so they turn and tilt with the player's view.
combat::HealthManager& BuildPlayer(engine::World& w) {
    GameObject& player = w.CreateObject("Player");
    player.tag = "Player";
    // On the default layer, unlike the guard at the desk: the enemies' sight must find him.
    // His own weapons fire from in front of his body.
    player.transform().localPosition = kPlayerStart;
    GameObject& camera = Child("PlayerCamera", player, {0, 1.6f, 0});
    auto& fpc = player.AddComponent<engine::FirstPersonController>();
    fpc.cameraObject = RefOf(camera);
    fpc.minPitch = -60;
    fpc.maxPitch = 60;
    fpc.moveSpeed = 3;
    // Raising the centre by half the height puts the object's origin at his feet, so a position
    // with y = 0 stands on the floor.
    Capsule(player, 0.3f, 1.8f).center = {0, 0.9f, 0};
    Kinematic(player);
    player.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& health = player.AddComponent<combat::HealthManager>();
    health.totalHealth = 100;
    health.isPlayer = true;
    health.dieSound = Clip("player_die", 1.5f);
    BuildMiniGun(camera);
    BuildLauncher(w, camera);
    return health;
}

// An enemy soldier: a body on a kinematic rigid body (so blasts notice it) that the navigation
// agent moves, its target marker (first child), its eyes, tracer and gun (the fourth child).
void BuildEnemy(engine::World& w, int n, const Patrol& patrol, GameObject& player,
                GameObject& enemies) {
    const std::string name = "Enemy_" + std::to_string(n);
    GameObject& enemy = w.CreateObject(name, &enemies);
    enemy.tag = "Enemy";
    enemy.transform().localPosition = patrol.start;
    auto& figure = Mesh(enemy, "soldier");
    figure.materials = {"soldier", "skin_default", "soldier_boots", "soldier_helmet"};
    figure.shape = SoldierShape();
    Capsule(enemy, 0.35f, 1.8f).center = {0, 0.9f, 0};
    Kinematic(enemy);
    auto& voice = enemy.AddComponent<engine::AudioSource>();
    voice.playOnAwake = false;
    auto& health = enemy.AddComponent<combat::HealthManager>();
    health.totalHealth = 100;
    health.dieSound = Clip("enemy_die", 1.2f);
    auto& anim = enemy.AddComponent<engine::LegacyAnimation>();
    anim.AddClip("idle", 2, engine::AnimationWrap::Loop);
    anim.AddClip("walk", 1.1f, engine::AnimationWrap::Loop);
    anim.AddClip("walkAndLook", 2.2f, engine::AnimationWrap::Loop);
    anim.AddClip("shooting", 0.6f, engine::AnimationWrap::Loop);
    anim.AddClip("dead", 1.6f);
    auto& agent = enemy.AddComponent<engine::NavMeshAgent>();
    agent.speed = 1.6f;  // a patrol's walk
    agent.stoppingDistance = 0.1f;

    GameObject& marker = Child("TargetMarker", enemy, {0, 2.3f, 0});
    Mesh(marker, "target_marker");
    marker.SetActive(false);
    GameObject& eyes = Child("RayCastOrigin", enemy, {0, 1.45f, 0.1f});
    GameObject& tracer = Child("BulletTracer", enemy, {0.25f, 1.3f, 0.6f});
    tracer.AddComponent<engine::ParticleSystem>().emissionEnabled = false;
    GameObject& gun = Child("EnemyGun", enemy, {0.25f, 1.3f, 0.4f});
    Mesh(gun, "rifle").shape =
        engine::MeshShape::Of(engine::MeshPrimitive::Box, {0.06f, 0.09f, 0.8f}, {0, 0, 0.05f})
            .Add(engine::MeshPrimitive::Box, {0.05f, 0.16f, 0.07f}, {0, -0.09f, -0.12f});
    GameObject& flash = Child("MuzzleFlash", gun, {0, 0, 0.5f});
    auto& burst = Mesh(flash, "muzzle_flash");
    // A bright core in a star of flame, facing along the barrel.
    burst.shape = engine::MeshShape::Of(engine::MeshPrimitive::Sphere, glm::vec3(0.14f))
                      .Add(engine::MeshPrimitive::Box, {0.34f, 0.05f, 0.02f})
                      .Add(engine::MeshPrimitive::Box, {0.05f, 0.34f, 0.02f})
                      .Add(engine::MeshPrimitive::Sphere, {0.09f, 0.09f, 0.3f}, {0, 0, 0.12f});
    burst.SetEnabled(false);

    Pose(enemy, SoldierPoses());
    auto& ai = enemy.AddComponent<combat::EnemyShooting_AI>();
    ai.player = RefOf(player);
    ai.rayCast_Origin = RefOf(eyes);
    ai.bulletTracer = RefOf(tracer);
    ai.muzzleFlash = RefOf(flash);
    ai.petroling = true;
    ai.pingPong = true;
    GameObject& route = w.CreateObject(name + "_Waypoints");
    for (size_t i = 0; i < patrol.waypoints.size(); ++i)
        ai.patrollingArea.push_back(
            RefOf(Marker("Waypoint_" + std::to_string(i), route, patrol.waypoints[i])));
}

// A tutorial hint's motion: it pulses while its animator runs.
std::shared_ptr<const engine::AnimatorController> HintPulse() {
    // Made on the first call and shared from then on, so both hints run on the same read-only
    // controller.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "HintPulse";
        // Must match the name of a state in the list below.
        c->defaultState = "Pulse";
        engine::AnimatorState pulse;
        pulse.name = "Pulse";
        pulse.length = 0.6f;
        pulse.loop = true;
        c->states = {pulse};
        return c;
    }();
    return controller;
}

// The fight tutorial's zone, a few steps ahead of the player; its hints are on the screen, in
// the bottom-left corner, clear of the weapon buttons on the right however narrow the screen
// (held upright it is 1080 units across, and the rocket button reaches 500 in from the right).
void BuildFightTutorial(engine::World& w, GameObject& screen) {
    GameObject& zone = Marker("FightTutorial", *w.Find("Yard"), kPlayerStart + vec3(0, 1, 5));
    auto& box = Box(zone, {6, 2, 2});
    box.isTrigger = true;
    auto& tutorial = zone.AddComponent<combat::Fight_Tutorial>();
    GameObject& kick =
        Picture("KickHint", screen, anchor::kBottomLeft, {80, 120}, {200, 200}, "hint_kick");
    GameObject& punch =
        Picture("PunchHint", screen, anchor::kBottomLeft, {300, 120}, {200, 200}, "hint_punch");
    for (GameObject* hint : {&kick, &punch}) {
        auto& animator = hint->AddComponent<engine::Animator>();
        animator.SetController(HintPulse());
        animator.SetEnabled(false);
    }
    tutorial.kick = RefOf(kick);
    tutorial.puch = RefOf(punch);
}

// The combat screen: the red damage overlay over everything, and the weapon buttons, each named
// after the operation it sends.
void BuildCombatScreen(engine::World& w, combat::HealthManager& player) {
    GameObject& screen = ScreenRoot(w, "CombatScreen");
    GameObject& overlay = Stretch("DamageImage", screen);
    // Zero alpha keeps the red invisible even once the object is activated; the alpha has to be
    // raised as well.
    overlay.AddComponent<engine::Image>().color = {0.8f, 0, 0, 0};
    overlay.SetActive(false);
    player.damageImage = RefOf(overlay);

    GameObject& playerObject = player.gameObject();
    // These paths repeat the names given in BuildPlayer, BuildMiniGun and BuildLauncher. The
    // results are dereferenced at once, so a rename must be made in both places.
    GameObject& gun = *playerObject.FindChild("PlayerCamera/MiniGun");
    GameObject& launcher = *playerObject.FindChild("PlayerCamera/RocketLauncher");
    using namespace anchor;
    // Firing takes two buttons that call the same operation with different words: this one starts
    // it with "Down", the next ends it with "Up".
    Button("fireButton_State_Down", screen, kBottomRight, {-80, 120}, {200, 200}, "FIRE", gun,
           "fireButton_State", engine::BindArg(std::string("Down")));
    Button("fireButton_State_Up", screen, kBottomRight, {-80, 340}, {200, 120}, "CEASE", gun,
           "fireButton_State", engine::BindArg(std::string("Up")));
    Button("rocketLauncher_Clicked", screen, kBottomRight, {-300, 120}, {200, 200}, "ROCKET",
           launcher, "rocketLauncher_Clicked");
    BuildFightTutorial(w, screen);
}

}  // namespace

void BuildCombatDemoScene(engine::World& w) {
    BuildYard(w);
    combat::HealthManager& player = BuildPlayer(w);
    // All under one object, so how many are left is its child count.
    GameObject& enemies = w.CreateObject(kCombatDemoEnemies);
    for (size_t i = 0; i < kPatrols.size(); ++i)
        BuildEnemy(w, static_cast<int>(i + 1), kPatrols[i], player.gameObject(), enemies);
    // Comes last, as it needs the yard for the tutorial zone and the finished weapons for the
    // buttons.
    BuildCombatScreen(w, player);
}

}  // namespace content
