// A small checkpoint for the client and queue tests: a level with the controller, the rules, the
// building with its queue paths and markers and the kit's character templates, a sound
// controller, the guard and a recording ad facade.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"
#include "tests/gameplay/SceneStandIns.h"

namespace queue_scene {

using gameplay::AI_Info;
using gameplay::StaticVariables;
using ItemType = StaticVariables::ItemType;
using Gender = StaticVariables::Gender;
using FunObjects = gameplay::LevelInfo::FunObjects;

using stand_ins::ClientSpec;
using stand_ins::ClientTemplate;
using stand_ins::RequiredSlots;
using stand_ins::VoiceBank;

using stand_ins::FakeAds;

// A stand-in for the revive offer of the level controller, counting how often the client at
// the counter started it.
class ReviveCounter : public engine::Component {
    CHECKPOINT_COMPONENT(ReviveCounter)
  public:
    // Goes up on every call and nothing here resets it, so a test reads it as a total since the
    // level was built.
    int started = 0;
    void Start_Revive_Countdown() { ++started; }
    // Binding by name lets a message sent to the manager's object find this counter, because
    // BuildLevel adds the component to that same object.
    static void RegisterBindings(engine::BindingBuilder<ReviveCounter>& b) {
        b.Op("Start_Revive_Countdown", &ReviveCounter::Start_Revive_Countdown);
    }
};

// The defaults give a full level with queue places at z = 2, 4 and 6. With sound or ads switched
// off, the matching pointer in the Checkpoint stays null, so a test must not read through it.
struct LevelOptions {
    int paths = 3;
    bool sound = true;
    bool ads = true;
};

// The parts of a level a test looks at.
struct Checkpoint {
    // These are plain pointers to objects in the World. The checkpoint owns none of them, so it
    // can be copied freely but must not be used once the world or its scene has gone.
    gameplay::GamePlayManager* gm = nullptr;
    gameplay::LevelInfo* level = nullptr;
    gameplay::BuildingInfo* building = nullptr;
    gameplay::SoundController* sound = nullptr;
    FakeAds* ads = nullptr;
    ReviveCounter* revive = nullptr;
    engine::FirstPersonController* player = nullptr;
    engine::GameObject* observation = nullptr;
    engine::GameObject* flyAway = nullptr;
    engine::GameObject* hivePos = nullptr;
    engine::GameObject* shopPerson = nullptr;
    engine::GameObject* rulesPointer = nullptr;
    engine::GameObject* vipPanel = nullptr;

    // Inactive objects are searched too, so a client that has been switched off is still found.
    // The result is null when no object has that name or when it carries no AI_Info.
    AI_Info* Client(const std::string& name) const {
        engine::GameObject* g = building->world().FindIncludingInactive("AI_Objects/" + name);
        return g ? g->GetComponent<AI_Info>() : nullptr;
    }
    AI_Info* Current() const { return gm->currentAI.get(); }
    // Lists the names in the order of building->ai. An empty reference becomes "?" instead of
    // being left out, so the later names keep their queue positions when a test compares the whole
    // list.
    std::vector<std::string> Queue() const {
        std::vector<std::string> names;
        for (const auto& a : building->ai) names.push_back(a ? a->gameObject().name : "?");
        return names;
    }
};

// Queue place i stands at z = 2 + 2i, path i starts 4 m behind it; the counter is at z = 2, the
// client is inspected at z = 1.5 in front of the guard at the origin.
inline Checkpoint BuildLevel(engine::World& w, std::vector<engine::ObjectTemplate> templates,
                             LevelOptions o = {}) {
    Checkpoint cp;
    // The level and the references between its parts are put together inside this one BeginBuild
    // and EndBuild pair. New objects and wiring belong inside it too.
    w.BeginBuild();
    if (o.sound) {
        auto& sc = stand_ins::AddSoundController(w);
        sc.accepted = VoiceBank("accepted", 24);
        sc.rejected = VoiceBank("rejected", 24);
        sc.greetings = VoiceBank("greetings", 12);
        cp.sound = &sc;
    }
    if (o.ads) {
        cp.ads = &stand_ins::AddFakeAds(w, false);  // no video is watched unless a test says so
    }

    auto& playerInfo = stand_ins::AddGuard(w);
    cp.player = playerInfo.firstPersonController.get();

    auto& b = w.CreateObject("Building");
    auto& building = b.AddComponent<gameplay::BuildingInfo>();
    cp.building = &building;
    // Only the templates are handed over here. No client is made from them in this function, so
    // AI_Objects starts out empty.
    building.aiCharacters = std::move(templates);
    auto& clients = w.CreateObject("AI_Objects");
    // This object has no parent and must keep its name, because Checkpoint::Client looks clients
    // up under the path "AI_Objects/".
    building.aiObjects = engine::RefOf(clients);
    auto marker = [&](const char* name, glm::vec3 at) -> engine::GameObject& {
        auto& m = w.CreateObject(name, &b);
        m.transform().SetPosition(at);
        return m;
    };
    // A path is a parent object with Point_0 at its start and Point_1 at its end, so each one
    // built here is a single straight stretch.
    auto path = [&](const std::string& name, glm::vec3 from, glm::vec3 to) {
        auto& p = marker(name.c_str(), from);
        auto& a = w.CreateObject("Point_0", &p);
        a.transform().SetPosition(from);
        auto& e = w.CreateObject("Point_1", &p);
        e.transform().SetPosition(to);
        return engine::RefOf(p);
    };
    // The index in pathManagers is the queue place. For i = 0 the path runs from z = 6 to z = 2,
    // and for i = 2 from z = 10 to z = 6.
    for (int i = 0; i < o.paths; ++i) {
        const float spot = 2.0f + 2.0f * static_cast<float>(i);
        building.pathManagers.push_back(
            path("Path_" + std::to_string(i), {0, 0, spot + 4}, {0, 0, spot}));
    }
    // Both exits begin at the inspection spot, where the client already stands. They end on
    // opposite sides of x = 0, which lets a test tell an admitted client from a rejected one by
    // position.
    building.pathManager_Into_Bank = path("Into_Bank", {0, 0, 1.5f}, {6, 0, 0});
    building.pathManager_Out_Of_Bank = path("Out_Of_Bank", {0, 0, 1.5f}, {-6, 0, 8});
    auto& observation = marker("AI_Observation", {0, 0, 1.5f});
    // Half a turn about the vertical axis makes a client at this spot look back towards the guard
    // at the origin.
    observation.transform().SetRotation(engine::Euler(0, 180, 0));
    cp.observation = &observation;
    building.aiPos_Observation = engine::RefOf(observation);
    // Straight above the inspection spot, so a client who flies off rises without moving sideways.
    cp.flyAway = &marker("AI_FlyAway", {0, 12, 1.5f});
    building.aiPos_FlyAway = engine::RefOf(*cp.flyAway);
    cp.hivePos = &marker("HivePos", {0, 2.2f, 1.5f});
    building.hivePos = engine::RefOf(*cp.hivePos);
    // This is a template and not an object: the function adds a box collider to the root of a
    // swarm when one is made from it.
    building.hiveObject = {
        "BeeSwarm", [](engine::GameObject& root) { root.AddComponent<engine::BoxCollider>(); }};
    building.playerPos_Facing_AI = engine::RefOf(marker("PlayerPos_Facing_AI", {0, 0, 0}));
    auto& shopkeeper =
        stand_ins::AddShopkeeper(w, building, {"Idle", "Angry", "Beckon", "Wave", "LookAround"});
    // Off to the side, clear of the queue places, which all lie on x = 0.
    shopkeeper.transform().SetPosition({4, 0, 0});
    cp.shopPerson = &shopkeeper;

    auto& l = w.CreateObject("LevelInfo");
    cp.level = &l.AddComponent<gameplay::LevelInfo>();

    auto& g = w.CreateObject("GamePlayManager");
    auto& gm = g.AddComponent<gameplay::GamePlayManager>();
    cp.gm = &gm;
    cp.revive = &g.AddComponent<ReviveCounter>();
    gm.levelInfo = engine::RefOf(*cp.level);
    gm.buildingInfo = engine::RefOf(building);
    gm.playerInfo = engine::RefOf(playerInfo);
    auto& ui = w.CreateObject("UI");
    stand_ins::AddRulesPanel(w, gm, &ui, &ui);
    auto& pointer = w.CreateObject("RulesPointer", &ui);
    // The pointer and the VIP panel below start switched off, so a test that finds one active
    // knows that something turned it on after the build.
    pointer.SetActive(false);
    gm.rulesPointer = engine::RefOf(pointer);
    cp.rulesPointer = &pointer;
    auto& vipPanel = w.CreateObject("VipStatusPanel", &ui);
    vipPanel.SetActive(false);
    gm.vipStatusPanel = engine::RefOf(vipPanel);
    cp.vipPanel = &vipPanel;
    gm.hitImage = engine::RefOf(w.CreateObject("HitImage", &ui).AddComponent<engine::Animator>());
    // The controller is set through gm.hitImage, so the reference has to be assigned first.
    gm.hitImage->SetController(stand_ins::LoopingStates({"Idle", "ON"}));
    w.EndBuild();
    return cp;
}

}  // namespace queue_scene
