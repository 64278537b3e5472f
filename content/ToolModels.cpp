#include "content/ToolModels.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/ClientFigure.h"
#include "content/ClientRig.h"
#include "content/DeskTable.h"
#include "content/Tools.h"
#include "content/Tuning.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AnimationEvents.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/ToolPress.h"
#include "gameplay/Triggers.h"

namespace content {

namespace {

using engine::GameObject;
using gameplay::StaticVariables;
using Tool = StaticVariables::UseableObjectType;

using gameplay::ToolKind;
using gameplay::ToolRow;

// The look and sound of an in-hand model; how it works, and so which parts it has, is its
// tool's row.
struct ToolModel {
    Tool tool;
    const char* name;
    const char* sound;  // the working sound, empty for none
    float seconds;
};

// In the order of the tools' numbers: entry i is tool number i + 1.
constexpr ToolModel kModels[] = {
    {Tool::Hands, "Hands", "", 0},
    {Tool::Scanner, "Scanner", "sfx_scanner_sweep_0", 1.6f},
    {Tool::MetalDetector, "MetalDetector", "sfx_metal_detector_sweep_0", 1.8f},
    {Tool::Thermometer, "Thermometer", "sfx_thermometer_read_0", 1.2f},
    {Tool::Hammer, "Hammer", "sfx_hammer_bonk_0", 0.5f},
    {Tool::WaterGun, "WaterGun", "sfx_water_gun_spray_0", 1.5f},
    {Tool::StampAccept, "Stamp_Accept", "sfx_accept_stamp_thud_0", 0.5f},
    {Tool::StampReject, "Stamp_Reject", "sfx_reject_stamp_thud_0", 0.5f},
    {Tool::Breatheliser, "Breatheliser", "sfx_breatheliser_beep", 0.8f},
    {Tool::BaseballBat, "BaseballBat", "sfx_bat_swing_0", 0.7f},
    {Tool::BoxingGlove, "BoxingGlove", "sfx_glove_punch_0", 0.4f},
    {Tool::JetPack, "JetPack", "", 0},
    {Tool::FullScanner, "FullScanner", "sfx_scanner_sweep_1", 1.4f},
    {Tool::FlameThrower, "FlameThrower", "sfx_flamethrower_burst_0", 2.2f},
    {Tool::NailGun, "NailGun", "sfx_nail_gun_shot", 0.3f},
    {Tool::Shower, "Shower", "sfx_shower_spray", 2.0f},
    {Tool::BananaPeel, "BananaPeel", "", 0},
    {Tool::SprayCan, "SprayCan", "sfx_spray_can_hiss", 1.2f},
    {Tool::Bazooka, "Bazooka", "sfx_bazooka_launch", 1.0f},
    {Tool::Crow, "Crow", "sfx_crow_caw", 0.9f},
    {Tool::BullDog, "BullDog", "sfx_bulldog_growl", 1.6f},
    {Tool::Camera, "PhotoCamera", "sfx_camera_shutter", 0.4f},
    {Tool::EggsTray, "EggsTray", "", 0},
};

// `landing`, when given, is the operation called on the frame where the blow, the bite or the
// stamp lands.
// How far into a swing or a press its blow lands.
constexpr float kLandsAt = 0.4f;

std::shared_ptr<const engine::AnimatorController> States(const char* name, const char* action,
                                                         float length, const char* landing,
                                                         const char* alsoLanding = nullptr) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    c->defaultState = "Idle";
    engine::AnimatorState use{.name = action, .length = length, .loop = false, .exitTo = "Idle"};
    for (const char* op : {landing, alsoLanding})
        if (op) use.events.push_back({.time = length * kLandsAt, .op = op});
    c->states = {{.name = "Idle", .length = 2.0f, .loop = true}, use};
    return c;
}

GameObject& Child(engine::World& w, const std::string& name, GameObject& parent,
                  glm::vec3 at = {}) {
    auto& g = w.CreateObject(name, &parent);
    g.transform().localPosition = at;
    return g;
}

engine::MeshRenderer& Mesh(GameObject& g, const std::string& material) {
    auto& look = g.AddComponent<engine::MeshRenderer>();
    look.materials = {material};
    return look;
}

// The part at `path` below `model`, made with every group on the way that is not there yet.
GameObject& MakePart(engine::World& w, GameObject& model, const std::string& path,
                     glm::vec3 at = {}) {
    GameObject* g = &model;
    for (size_t from = 0; from < path.size();) {
        const size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        GameObject* next = g->FindChild(name).get();
        g = next ? next : &Child(w, name, *g);
        from = slash + 1;
    }
    if (g != &model) g->transform().localPosition = at;
    return *g;
}

void BuildLauncher(engine::World& w, GameObject& m, const ToolModel& t,
                   gameplay::Play_Audio& audio) {
    // The first child is what shows loaded (the rocket in the tube, the crow on the arm), and
    // the shot leaves from where it sits. That is just in front of the hand and raised toward
    // the guard's line of sight, so a shot starts on his side of the desk and clears its edge
    // wherever he can see the client over it; further out it would start in the desk top or
    // inside the client at the counter.
    constexpr glm::vec3 kMuzzle{0, 0.15f, 0.1f};
    auto& loaded = Child(w, "Loaded", m);
    Mesh(Child(w, "Round", loaded, kMuzzle), std::string("round_") + t.name);
    audio.bulletPoint = engine::RefOf(Child(w, "BulletPoint", m, kMuzzle));
}

// A screen on top of a tool, facing the guard who holds it.
GameObject& Screen(GameObject& screen, const char* material, glm::vec2 size) {
    constexpr float kDepth = 0.012f;
    Mesh(screen, material).shape =
        engine::MeshShape::Of(engine::MeshPrimitive::Box, {size.x, size.y, kDepth});
    return screen;
}

// Digits on a tool's screen.
constexpr glm::vec4 kLcdGreen{0.55f, 1.0f, 0.6f, 1};

// A text on a screen: just off the face the guard sees (the tool's back, -Z), read from his
// side.
engine::Text& WrittenOn(GameObject& text, int fontSize, glm::vec4 color) {
    text.transform().localPosition = {0, 0, -0.008f};
    text.transform().localRotation = engine::Euler(0, 180, 0);
    auto& t = text.AddComponent<engine::Text>();
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

void BuildThermometer(engine::World& w, GameObject& m, const ToolRow& row) {
    // The display over the body shows while measuring, with the reading on it.
    auto& display = Screen(MakePart(w, m, row.displayPart, {0, 0.09f, 0}), "thermometer_display",
                           {0.18f, 0.065f});
    WrittenOn(MakePart(w, m, row.readingPart), 24, kLcdGreen);
    display.SetActive(false);
}

void BuildFullScanner(engine::World& w, GameObject& m, const ToolRow& row) {
    // The screen's bars fill one by one, then the verdict shows.
    auto& screen =
        Screen(MakePart(w, m, row.screenPart, {0, 0.1f, 0}), "full_scanner_screen", {0.2f, 0.08f});
    auto& bars = Child(w, "Bars", screen);
    for (int i = 0; i < 6; ++i) {
        auto& bar = Child(w, "Bar_" + std::to_string(i), bars);
        bar.AddComponent<engine::Image>().color = {0, 0, 0, 1};
        bar.SetActive(false);
    }
    auto& verdict = Child(w, "Verdict", screen);
    WrittenOn(verdict, 20, kLcdGreen);
    verdict.SetActive(false);
    screen.SetActive(false);
}

void BuildAnimal(engine::World& w, GameObject& m, const ToolModel& t, const ToolRow& row,
                 gameplay::Play_Audio& audio) {
    auto& animal = MakePart(w, m, row.animalPart, {0, -0.5f, 0.5f});
    Mesh(animal, "bulldog");
    animal.AddComponent<engine::Animator>().SetController(
        States(t.name, row.animation.c_str(), 1.2f, "Hit_AI"));
    animal.AddComponent<gameplay::AnimationEvents>();
    audio.playOnLoop = true;
}

// A tool that is used by an animation of its own: a swing lands a blow through its hit event,
// with a burst in the tool's colour (a boxing glove's red, a bat's wood) where it lands; a press
// (a stamp, the metal detector) never hurts anybody.
// A stamp comes down with weight: drawn back, slammed onto the client with a thump, pressed.
void Animate(GameObject& m, const ToolModel& t, const ToolRow& row, bool swing,
             gameplay::Play_Audio& audio) {
    const std::string name = std::string(t.name) + (swing ? "Swing" : "Press");
    const bool stamp = row.kind == ToolKind::Stamp;
    const char* landing = swing ? "Hit_AI" : stamp ? "Play_MyAudio_1" : nullptr;
    m.AddComponent<engine::Animator>().SetController(States(name.c_str(), row.animation.c_str(),
                                                            swing ? 0.8f : 0.6f, landing,
                                                            swing ? "Play_Particles" : nullptr));
    if (swing) {
        m.AddComponent<gameplay::AnimationEvents>();
        auto& burst = m.AddComponent<engine::ParticleSystem>();
        burst.loop = false;
        burst.duration = 0.7f;
        burst.playOnAwake = false;
        audio.particles = engine::RefOf(burst);
    }
    if (stamp) m.AddComponent<gameplay::ToolPress>().landsAt = kLandsAt;
}

GameObject& BuildModel(engine::World& w, GameObject& hand, const ToolModel& t, const ToolRow& row) {
    // "Held_" and the tool's name, so a model in the hand is never taken for the desk object it
    // stands for.
    auto& m = Child(w, "Held_" + StaticVariables::Name(t.tool), hand);
    // In the hand it looks as it did lying on the desk.
    auto& look = Mesh(m, std::string("tool_") + t.name);
    look.materials = DeskObjectMaterials(look.materials.front());
    look.shape = DeskObjectShape(t.tool);
    if (t.tool == Tool::Hands) {  // bare hands: his own, in his sleeve
        look.shape = GuardHandShape();
        look.materials = {look.materials.front(), "uniform_shirt"};
    }
    auto& audio = m.AddComponent<gameplay::Play_Audio>();
    if (*t.sound) audio.audioClip_1 = engine::AudioClip::Make(t.sound, t.seconds);
    switch (row.kind) {
        case ToolKind::Swing:
            Animate(m, t, row, true, audio);
            break;
        case ToolKind::Stamp:
            Animate(m, t, row, false, audio);
            break;
        case ToolKind::Inspect:
            if (!row.animation.empty()) Animate(m, t, row, false, audio);
            if (!row.displayPart.empty()) BuildThermometer(w, m, row);
            break;
        case ToolKind::Spray: {
            auto& spray = Child(w, "Spray", m, {0, 0, 0.4f}).AddComponent<engine::ParticleSystem>();
            spray.playOnAwake = false;
            audio.particles = engine::RefOf(spray);
            audio.playOnLoop = true;
            break;
        }
        case ToolKind::Launch:
            BuildLauncher(w, m, t, audio);
            break;
        case ToolKind::Scan:
            BuildFullScanner(w, m, row);
            break;
        case ToolKind::Animal:
            BuildAnimal(w, m, t, row, audio);
            break;
        case ToolKind::None:
        case ToolKind::JetPack:
            break;
    }
    m.SetActive(false);
    return m;
}

using engine::MeshPrimitive;
using engine::MeshShape;

// What a projectile looks like, flying along its forward; a nail or a bullet is a speck the
// size of its capsule.
MeshShape ProjectileShape(std::string_view name, float radius, float length) {
    using namespace tool_part;
    if (name == "Banana")  // a curve of three pieces, ends up and brown
        return MeshShape::Of(MeshPrimitive::Sphere, {0.05f, 0.05f, 0.09f}, {0, 0.02f, -0.06f})
            .Add(MeshPrimitive::Sphere, {0.055f, 0.055f, 0.09f})
            .Add(MeshPrimitive::Sphere, {0.05f, 0.05f, 0.09f}, {0, 0.02f, 0.06f})
            .Add(MeshPrimitive::Sphere, glm::vec3(0.022f), {0, 0.036f, -0.1f}, kWood)
            .Add(MeshPrimitive::Sphere, glm::vec3(0.022f), {0, 0.036f, 0.1f}, kWood);
    if (name == "Egg") return MeshShape::Of(MeshPrimitive::Sphere, {0.055f, 0.055f, 0.075f});
    if (name == "Rocket")  // the body, its red nose and its black fins
        return MeshShape::Of(MeshPrimitive::RoundedBox, {0.08f, 0.08f, 0.36f})
            .Add(MeshPrimitive::Sphere, {0.08f, 0.08f, 0.14f}, {0, 0, 0.18f}, kRed)
            .Add(MeshPrimitive::Box, {0.2f, 0.015f, 0.08f}, {0, 0, -0.16f}, kGrip)
            .Add(MeshPrimitive::Box, {0.015f, 0.2f, 0.08f}, {0, 0, -0.16f}, kGrip);
    if (name == "CrowFlying")  // the body, the head, beak and eyes, the wings spread
        return MeshShape::Of(MeshPrimitive::Sphere, {0.12f, 0.12f, 0.26f})
            .Add(MeshPrimitive::Sphere, glm::vec3(0.08f), {0, 0.04f, 0.14f})
            .Add(MeshPrimitive::Box, {0.02f, 0.02f, 0.05f}, {0, 0.04f, 0.2f}, kSteel)
            .Add(MeshPrimitive::Sphere, glm::vec3(0.016f), {-0.03f, 0.06f, 0.16f}, kWhite)
            .Add(MeshPrimitive::Sphere, glm::vec3(0.016f), {0.03f, 0.06f, 0.16f}, kWhite)
            .Add(MeshPrimitive::Box, {0.52f, 0.015f, 0.12f}, {0, 0.02f, 0});
    return MeshShape::Of(MeshPrimitive::Sphere, {radius * 2, radius * 2, length});
}

// How fast what the guard throws (an egg, a banana, a weapon) turns over in flight, degrees a
// second; what he fires flies straight.
constexpr float kThrownTumble = 540;

// A projectile: a body, a capsule, its trigger type and a first child that is its visible
// part (hidden when it strikes).
engine::ObjectTemplate Projectile(const char* name, StaticVariables::TriggerType type, float radius,
                                  float length, float tumble = 0) {
    return {name, [=](GameObject& root) {
                auto& rb = root.AddComponent<engine::Rigidbody>();
                rb.mass = 0.2f;
                auto& cap = root.AddComponent<engine::CapsuleCollider>();
                cap.radius = radius;
                cap.height = length;
                cap.direction = 2;
                auto& t = root.AddComponent<gameplay::Triggers>();
                t.triggerType = type;
                t.price = tuning::kNotForSalePrice;
                auto& look = Mesh(root.world().CreateObject("Visual", &root),
                                  std::string("projectile_") + name);
                look.materials = DeskObjectMaterials(look.materials.front());
                look.shape = ProjectileShape(name, radius, length);
                look.tumble = tumble;
            }};
}

// An impact effect; `left` ones stay where they went off until they have played.
engine::ObjectTemplate Impact(const char* name, float seconds, bool left = false) {
    return {name, [=](GameObject& root) {
                auto& fx = root.AddComponent<engine::ParticleSystem>();
                fx.loop = false;
                fx.duration = seconds;
                fx.destroyWhenDone = left;
            }};
}

// A thrown copy of a client's weapon.
engine::ObjectTemplate ThrownWeapon(const char* name, StaticVariables::WeaponType type) {
    return {name, [=](GameObject& root) {
                root.AddComponent<engine::Rigidbody>().mass = 0.8f;
                root.AddComponent<engine::BoxCollider>().size = {0.1f, 0.1f, 0.6f};
                auto& t = root.AddComponent<gameplay::Triggers>();
                t.triggerType = StaticVariables::TriggerType::AI_Trigger;
                t.weaponType = type;
                t.price = tuning::kNotForSalePrice;
                auto& look =
                    Mesh(root.world().CreateObject("Visual", &root), std::string("thrown_") + name);
                look.shape = WeaponShape(type);
                look.tumble = kThrownTumble;
            }};
}

}  // namespace

void BuildToolModels(engine::World& w, GameObject& camera, gameplay::PlayerInfo& player) {
    player.tools = Tools();
    auto& hand = Child(w, "Hand", camera, tuning::kHeldToolAt);
    for (const ToolModel& t : kModels)
        player.useableObjects.push_back(
            engine::RefOf(BuildModel(w, hand, t, player.tools.For(t.tool))));

    using TT = StaticVariables::TriggerType;
    player.nailPrefab = Projectile("Nail", TT::Nail_Trigger, 0.01f, 0.06f);
    player.bulletPrefab = Projectile("Bullet", TT::Bullet_Trigger, 0.01f, 0.03f);
    player.bullet_AK47_Prefab = Projectile("Bullet_AK47", TT::Bullet_Trigger, 0.012f, 0.04f);
    player.bananaPrefab = Projectile("Banana", TT::Banana_Trigger, 0.05f, 0.18f, kThrownTumble);
    player.eggPrefab = Projectile("Egg", TT::Egg_Trigger, 0.03f, 0.07f, kThrownTumble);
    player.rocketPrefab = Projectile("Rocket", TT::Rocket_Trigger, 0.05f, 0.5f);
    player.crowPrefab = Projectile("CrowFlying", TT::Crow_Trigger, 0.12f, 0.4f);
    player.nailHitParticles = Impact("NailHit", 0.5f);
    player.bulletHitParticles = Impact("BulletHit", 0.5f);
    player.rocketHitParticles = Impact("Explosion", 1.0f);
    player.crowHitParticles = Impact("Feathers", 1.0f);
    player.eggHitParticles = Impact("EggSplash", 3.0f, true);

    // In the order the guard's throw picks them: the umbrellas, then weapons 3 to 7.
    using WT = StaticVariables::WeaponType;
    player.weaponsPrefabs = {
        ThrownWeapon("Umbrella_1", WT::Umbrella), ThrownWeapon("Umbrella_2", WT::Umbrella),
        ThrownWeapon("Weapon_3", WT::Bat),        ThrownWeapon("Weapon_4", WT::Knife),
        ThrownWeapon("Weapon_5", WT::Knife),      ThrownWeapon("Weapon_6", WT::Knife),
        ThrownWeapon("Weapon_7", WT::Grenade)};
}

}  // namespace content
