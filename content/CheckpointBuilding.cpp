#include "content/CheckpointBuilding.h"

#include <string>
#include <vector>

#include "content/AnimatorControllers.h"
#include "content/CheckpointScenery.h"
#include "content/ClientTemplates.h"
#include "content/DeskTable.h"
#include "content/SceneBuilder.h"
#include "content/ShopCounter.h"
#include "content/SoundBank.h"
#include "content/Tuning.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/QueueSpacing.h"
#include "gameplay/Triggers.h"
#include "gameplay/poses.h"

namespace content {

namespace {

using gameplay::StaticVariables;

// The client at the counter stands here, facing the guard.
constexpr glm::vec3 kCounter{0, 0, 1.5f};

// A place the guard is put at: the body turns to the marker's heading and the view tilts to
// its "Look" child's pitch.
engine::GameObject& GuardSpot(const std::string& name, engine::GameObject& parent, glm::vec3 at,
                              float yaw, float pitch) {
    auto& m = Marker(name, parent, at, yaw);
    Child("Look", m, {0, 1.6f, 0}).transform().localRotation = engine::Euler(pitch, 0, 0);
    return m;
}

// A path is an object whose children are its waypoints, walked in order.
engine::Ref<engine::GameObject> Path(const std::string& name, engine::GameObject& parent,
                                     const std::vector<glm::vec3>& points) {
    auto& p = Marker(name, parent, points.front());
    for (size_t i = 0; i < points.size(); ++i) Marker("Point_" + std::to_string(i), p, points[i]);
    return engine::RefOf(p);
}

// The swarm a client with bees on the hat brings to the counter.
engine::ObjectTemplate BeeSwarm() {
    return {"BeeSwarm", [](engine::GameObject& root) {
                Box(root, {0.8f, 0.6f, 0.8f}).isTrigger = true;
                auto& t = root.AddComponent<gameplay::Triggers>();
                t.triggerType = StaticVariables::TriggerType::Animal_Trigger;
                t.animalType = StaticVariables::AnimalType::Bee;
                auto& buzz = root.AddComponent<gameplay::Play_Audio>();
                buzz.audioClip_1 = BeesBuzzing();
                buzz.playOnLoop = true;
                buzz.playOnAwake = true;
                auto& swarm = Child("Swarm", root).AddComponent<engine::ParticleSystem>();
                swarm.loop = true;
                buzz.particles = engine::RefOf(swarm);
            }};
}

// The floor, the back wall, daylight, the lamp over the desk and the street beyond.
void BuildShell(engine::GameObject& root) {
    Solid("Floor", root, {0, -0.05f, 0}, {40, 0.1f, 40}, "floor_tiles");
    Solid("Wall_Back", root, {0, 1.5f, -2.0f}, {12, 3, 0.2f}, "wall_plaster");
    // Afternoon sun from over the guard's left shoulder.
    auto& sun = Marker("Sun", root, {0, 10, 0}).AddComponent<engine::Light>();
    sun.gameObject().transform().SetRotation(engine::Euler(50, 30, 0));
    sun.type = engine::LightType::Directional;
    sun.intensity = 1.1f;
    // Seen only: the shop fronts across the street.
    Mesh(Marker("StreetFronts", root, {0, 1.5f, 22}), "street_brick").shape =
        engine::MeshShape::Of(engine::MeshPrimitive::Box, {40, 3, 1});
    auto& lamp = Marker("DeskLamp", root, {0.6f, 1.4f, 0.6f}).AddComponent<engine::Light>();
    lamp.color = {1.0f, 0.92f, 0.8f, 1.0f};
    lamp.range = 4;
}

// Where the guard stands: at the desk facing the client, and turned to the scanner and to each
// stamp, looking down at what he is working with.
void BuildGuardSpots(engine::GameObject& root, gameplay::BuildingInfo& b) {
    b.playerPos_Facing_AI = engine::RefOf(GuardSpot("playerPos_Facing_AI", root, {0, 0, 0}, 0, 4));
    b.playerPos_Facing_Scanner =
        engine::RefOf(GuardSpot("playerPos_Facing_Scanner", root, {0.4f, 0, 0}, 35, 30));
    b.playerPos_Facing_Stamp_Accept =
        engine::RefOf(GuardSpot("playerPos_Facing_Stamp_Accept", root, {0.2f, 0, 0}, 10, 55));
    b.playerPos_Facing_Stamp_Reject =
        engine::RefOf(GuardSpot("playerPos_Facing_Stamp_Reject", root, {-0.2f, 0, 0}, -10, 55));
}

// Where the client at the counter stands, where one carried off by the jet pack flies to and
// where a hive lands on him; and the side table things the guard lets go of are put back on.
void BuildClientPlaces(engine::GameObject& root, gameplay::BuildingInfo& b) {
    b.aiPos_Observation = engine::RefOf(Marker("aiPos_Observation", root, kCounter, 180));
    b.aiPos_FlyAway = engine::RefOf(Marker("aiPos_FlyAway", root, {0, 25, 8}));
    b.hivePos = engine::RefOf(Marker("hivePos", root, kCounter + glm::vec3(0, 2.1f, 0)));
    // One of four places on the side table at his right, chosen at random, where he can take
    // them again.
    auto& drops = Marker("propsDrop_Pos", root, {1.9f, 0.95f, 0.1f});
    Bevelled(Solid("SideTable", root, {1.9f, 0.45f, 0.1f}, {0.7f, 0.9f, 0.9f}, "side_table_wood"));
    for (int i = 0; i < 4; ++i)
        Marker("Drop_" + std::to_string(i), drops,
               {1.75f + 0.3f * static_cast<float>(i % 2), 0.97f,
                -0.15f + 0.4f * static_cast<float>(i / 2)},
               90.0f * static_cast<float>(i));
    b.propsDrop_Pos = engine::RefOf(drops);
}

// The queue: everybody comes in from the street, turns into the lane and walks up to their
// place; place 0 is the counter itself. From the counter the accepted go into the bank and the
// rejected back out to the street.
void BuildQueuePaths(engine::GameObject& root, gameplay::BuildingInfo& b) {
    const glm::vec3 lane{0, 0, 11.0f};
    for (int i = 0; i < tuning::kQueuePlaces; ++i) {
        const float fi = static_cast<float>(i);
        const glm::vec3 street{4.0f + 1.5f * fi, 0, 14.0f};
        const glm::vec3 place = kCounter + glm::vec3(0, 0, tuning::kQueueGap * fi);
        b.pathManagers.push_back(Path("Path_" + std::to_string(i), root, {street, lane, place}));
    }
    // Accepted: round the desk and through the gate into the bank hall behind the guard.
    b.pathManager_Into_Bank =
        Path("Path_Into_Bank", root,
             {kCounter, {1.7f, 0, 1.8f}, {2.6f, 0, 0.4f}, {2.6f, 0, -4.0f}, {2.6f, 0, -9.0f}});
    // Rejected: back down the side of the lane and off along the street.
    b.pathManager_Out_Of_Bank =
        Path("Path_Out_Of_Bank", root,
             {kCounter, {-1.6f, 0, 2.2f}, {-2.4f, 0, 8.0f}, {-6.0f, 0, 14.0f}, {-14.0f, 0, 14.0f}});
}

// People waiting in the bank hall behind the gate; each stands in a pose of their own.
void BuildBankHall(engine::GameObject& root) {
    auto& hall = Marker("BankHall", root, {2.6f, 0, -10.0f});
    auto bystander = [&hall](const std::string& name, glm::vec3 at, float yaw, int pose) {
        auto& g = Marker(name, hall, at, yaw);
        Mesh(g, "bystander_" + name).shape = StandingFigure();
        g.AddComponent<engine::Animator>().SetController(BystanderController());
        g.AddComponent<gameplay::poses>().pose = pose;
    };
    bystander("Teller", {2.0f, 0, -12.0f}, 0, 12);
    bystander("Customer_A", {3.4f, 0, -10.5f}, 200, 0);
    bystander("Customer_B", {1.2f, 0, -9.5f}, 140, 0);
}

}  // namespace

gameplay::BuildingInfo& BuildCheckpointBuilding(engine::World& w) {
    auto& root = w.CreateObject("Building");
    auto& b = root.AddComponent<gameplay::BuildingInfo>();
    b.aiCharacters = ClientTemplates();
    b.aiObjects = engine::RefOf(w.CreateObject("AI_Objects"));

    BuildShell(root);
    // The desk with the tools and the fun objects on it.
    BuildDeskTable(w, root, b);
    BuildGuardSpots(root, b);
    BuildClientPlaces(root, b);
    b.hiveObject = BeeSwarm();
    BuildQueuePaths(root, b);
    auto& spacing = root.AddComponent<gameplay::QueueSpacing>();
    spacing.bodyWidth = tuning::kQueueBodyWidth;
    spacing.catchUpSeconds = tuning::kQueueCatchUpSeconds;
    // The shop counter on the guard's left, with the shopkeeper and the display behind it.
    BuildShopCounter(w, root, b);
    // What the guard has let go of belongs here until it is put back.
    b.extraObjects = engine::RefOf(Marker("ExtraObjects", root, {1.5f, 1.0f, -1.6f}));
    BuildBankHall(root);
    BuildCheckpointScenery(root);
    return b;
}

}  // namespace content
