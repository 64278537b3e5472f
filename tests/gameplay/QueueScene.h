// A small checkpoint for the client and queue tests: character templates with just the parts a
// client needs (animators, item slots with candidate items, VIP marker, hive, jet pack, tattoo
// and skin renderers, body colliders), and a level with the controller, the rules, the building
// with its queue paths and markers, a sound controller, the guard and a recording ad facade.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/nav/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/MyLookAt.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"
#include "gameplay/Triggers.h"
#include "tests/gameplay/SceneStandIns.h"

namespace queue_scene {

using gameplay::AI_Info;
using gameplay::StaticVariables;
using ItemType = StaticVariables::ItemType;
using Gender = StaticVariables::Gender;
using FunObjects = gameplay::LevelInfo::FunObjects;

inline std::shared_ptr<const engine::AnimatorController> BodyController() {
    return stand_ins::LoopingStates({"Idle",
                                     "Walk",
                                     "Battle_0",
                                     "Battle_1",
                                     "Battle_2",
                                     "Idle_Trick_1",
                                     "Idle_Trick_2",
                                     "Idle_Trick_3",
                                     "Idle_Trick_4",
                                     "Idle_Trick_5",
                                     "Idle_Trick_6",
                                     "Thinking_1",
                                     "Thinking_2",
                                     "Talk_1",
                                     "Talk_2",
                                     "Talk_3",
                                     "Talk_4",
                                     "Talk_Happy",
                                     "Talk_Angry",
                                     "Reaction_Positive",
                                     "Reaction_Negative",
                                     "Fall",
                                     "Hit"},
                                    "ClientBody");
}

inline std::shared_ptr<const engine::AnimatorController> FaceController() {
    return stand_ins::LoopingStates({"Idle", "Talking", "Happy", "Angry"}, "ClientFace");
}

using stand_ins::ClientSpec;
using stand_ins::RequiredSlots;
using stand_ins::VoiceBank;

// Builds a client under `root`, as a character template does.
inline void BuildClient(engine::GameObject& root, const ClientSpec& wanted) {
    auto& w = root.world();
    w.CreateObject("From_" + wanted.name, &root);  // lets a test tell which template made a client
    auto& ai = root.AddComponent<AI_Info>();
    ai.gender = wanted.gender;
    ai.VIPClient = wanted.vip ? FunObjects::Yes : FunObjects::No;
    auto& body = root.AddComponent<engine::Animator>();
    body.SetController(BodyController());
    auto& walker = root.AddComponent<engine::PathFollower>();
    walker.speed = wanted.walkSpeed;
    walker.onPathEnd.operation = "GoTo_Observation_Postion";
    walker.onMoveStart.operation = "Walk";
    root.AddComponent<engine::BoxCollider>().isTrigger = true;

    auto& head = w.CreateObject("Head", &root);
    head.transform().localPosition = {0, 1.7f, 0};
    auto& face = head.AddComponent<engine::Animator>();
    face.SetController(FaceController());
    ai.headAnimator = engine::RefOf(face);

    auto& skin = w.CreateObject("Skin", &root);
    skin.AddComponent<engine::SkinnedMesh>().materials = {"skin_default", "eyes_default"};
    ai.bodyMaterialInfo.push_back({0, engine::RefOf(skin)});
    ai.eyeMaterialInfo.push_back({1, engine::RefOf(skin)});
    ai.bodyMaterials = {"skin_light", "skin_tan", "skin_dark"};
    ai.eyeMaterials = {"eyes_blue", "eyes_brown"};

    auto& tattoo = w.CreateObject("Tattoo", &head);
    tattoo.AddComponent<engine::MeshRenderer>().materials = {"tattoo_none"};
    ai.tattooMaterialInfo.push_back({0, engine::RefOf(tattoo)});
    ai.tattooMaterials = {"tattoo_star", "tattoo_rose"};

    auto& vip = w.CreateObject("VIP", &root);
    vip.AddComponent<gameplay::MyLookAt>();  // the marker itself does not turn
    auto& vipArrow = w.CreateObject("VIP_Arrow", &vip);
    vipArrow.AddComponent<gameplay::MyLookAt>();
    ai.vipObject = engine::RefOf(vip);

    auto& hive = w.CreateObject("Hive", &head);
    hive.SetActive(false);
    ai.hive = engine::RefOf(hive);
    auto& pack = w.CreateObject("JetPack", &root);
    ai.jetPack = engine::RefOf(pack);

    auto& spine = w.CreateObject("Spine", &root);
    spine.AddComponent<engine::CapsuleCollider>();
    spine.AddComponent<gameplay::Triggers>().triggerType = StaticVariables::TriggerType::AI_Trigger;
    ai.bodyColliders.push_back(engine::RefOf(*spine.GetComponent<engine::CapsuleCollider>()));

    for (const auto& [type, count] : wanted.slots) {
        const std::string kind = StaticVariables::Name(type);
        auto& slot = root.AddComponent<gameplay::ItemsSelection>();
        slot.itemType = type;
        auto& anchor = w.CreateObject(kind + "_Anchor", &root);
        anchor.AddComponent<engine::BoxCollider>();
        slot.parentObject = engine::RefOf(anchor);
        for (int i = 0; i < count; ++i) {
            auto& item = w.CreateObject(kind + "_" + std::to_string(i), &anchor);
            item.AddComponent<engine::BoxCollider>();
            auto& t = item.AddComponent<gameplay::Triggers>();
            t.triggerType = StaticVariables::TriggerType::AI_Trigger;
            t.itemType = type;
            slot.items.push_back(engine::RefOf(item));
        }
        if (wanted.emptyEntries && count > 0) slot.items.push_back({});
    }
}

inline engine::ObjectTemplate ClientTemplate(const ClientSpec& wanted) {
    return {wanted.name, [wanted](engine::GameObject& root) { BuildClient(root, wanted); }};
}

using stand_ins::FakeAds;

// A stand-in for the revive offer of the level controller, counting how often the client at
// the counter started it.
class ReviveCounter : public engine::Component {
    CHECKPOINT_COMPONENT(ReviveCounter)
  public:
    int started = 0;
    void Start_Revive_Countdown() { ++started; }
    static void RegisterBindings(engine::BindingBuilder<ReviveCounter>& b) {
        b.Op("Start_Revive_Countdown", &ReviveCounter::Start_Revive_Countdown);
    }
};

struct LevelOptions {
    int paths = 3;
    bool sound = true;
    bool ads = true;
};

// The parts of a level a test looks at.
struct Checkpoint {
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

    AI_Info* Client(const std::string& name) const {
        engine::GameObject* g = building->world().FindIncludingInactive("AI_Objects/" + name);
        return g ? g->GetComponent<AI_Info>() : nullptr;
    }
    AI_Info* Current() const { return gm->currentAI.get(); }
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

    auto& playerObj = w.CreateObject("Player");
    cp.player = &playerObj.AddComponent<engine::FirstPersonController>();

    auto& b = w.CreateObject("Building");
    auto& building = b.AddComponent<gameplay::BuildingInfo>();
    cp.building = &building;
    building.aiCharacters = std::move(templates);
    auto& clients = w.CreateObject("AI_Objects");
    building.aiObjects = engine::RefOf(clients);
    auto marker = [&](const char* name, glm::vec3 at) -> engine::GameObject& {
        auto& m = w.CreateObject(name, &b);
        m.transform().SetPosition(at);
        return m;
    };
    auto path = [&](const std::string& name, glm::vec3 from, glm::vec3 to) {
        auto& p = marker(name.c_str(), from);
        auto& a = w.CreateObject("Point_0", &p);
        a.transform().SetPosition(from);
        auto& e = w.CreateObject("Point_1", &p);
        e.transform().SetPosition(to);
        return engine::RefOf(p);
    };
    for (int i = 0; i < o.paths; ++i) {
        const float spot = 2.0f + 2.0f * static_cast<float>(i);
        building.pathManagers.push_back(
            path("Path_" + std::to_string(i), {0, 0, spot + 4}, {0, 0, spot}));
    }
    building.pathManager_Into_Bank = path("Into_Bank", {0, 0, 1.5f}, {6, 0, 0});
    building.pathManager_Out_Of_Bank = path("Out_Of_Bank", {0, 0, 1.5f}, {-6, 0, 8});
    auto& observation = marker("AI_Observation", {0, 0, 1.5f});
    observation.transform().SetRotation(engine::Euler(0, 180, 0));
    cp.observation = &observation;
    building.aiPos_Observation = engine::RefOf(observation);
    cp.flyAway = &marker("AI_FlyAway", {0, 12, 1.5f});
    building.aiPos_FlyAway = engine::RefOf(*cp.flyAway);
    cp.hivePos = &marker("HivePos", {0, 2.2f, 1.5f});
    building.hivePos = engine::RefOf(*cp.hivePos);
    building.hiveObject = {
        "BeeSwarm", [](engine::GameObject& root) { root.AddComponent<engine::BoxCollider>(); }};
    building.playerPos_Facing_AI = engine::RefOf(marker("PlayerPos_Facing_AI", {0, 0, 0}));
    auto& shopkeeper =
        stand_ins::AddShopkeeper(w, building, {"Idle", "Angry", "Beckon", "Wave", "LookAround"});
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
    auto& playerInfo = cp.player->gameObject().AddComponent<gameplay::PlayerInfo>();
    playerInfo.firstPersonController = engine::RefOf(*cp.player);
    gm.playerInfo = engine::RefOf(playerInfo);
    auto& ui = w.CreateObject("UI");
    stand_ins::AddRulesPanel(w, gm, &ui, &ui);
    auto& pointer = w.CreateObject("RulesPointer", &ui);
    pointer.SetActive(false);
    gm.rulesPointer = engine::RefOf(pointer);
    cp.rulesPointer = &pointer;
    auto& vipPanel = w.CreateObject("VipStatusPanel", &ui);
    vipPanel.SetActive(false);
    gm.vipStatusPanel = engine::RefOf(vipPanel);
    cp.vipPanel = &vipPanel;
    gm.hitImage = engine::RefOf(w.CreateObject("HitImage", &ui).AddComponent<engine::Animator>());
    gm.hitImage->SetController(stand_ins::LoopingStates({"Idle", "ON"}));
    w.EndBuild();
    return cp;
}

}  // namespace queue_scene
