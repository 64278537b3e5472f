// A small checkpoint desk for the guard's tests: the level controller with the five action
// buttons, the guard (walk-and-look controller, camera, carry point, in-hand models for every
// tool, crosshair and captions), the building with its drop points, sale point and shop
// counter, a wall to look at, and one client at the desk with a few item slots placed where
// the crosshair can reach each of them. The guard stands at the origin looking along +Z.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/Tools.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/Triggers.h"
#include "tests/gameplay/SceneStandIns.h"

namespace desk_scene {

using engine::GameObject;
using gameplay::AI_Info;
using gameplay::ItemsSelection;
using gameplay::PlayerInfo;
using gameplay::StaticVariables;
using gameplay::Triggers;
using Gender = StaticVariables::Gender;
using ItemType = StaticVariables::ItemType;
using Tool = StaticVariables::UseableObjectType;
using TriggerType = StaticVariables::TriggerType;
using Yes_No = StaticVariables::UseableObjectByVideo;

using stand_ins::FakeAds;

// Builds a complete desk in a world and hands back a Desk full of direct pointers, so a test can
// turn the view, press buttons and check what is shown without searching for objects. BuildDesk
// creates everything in one build batch, calling BuildClient inside it, and runs DressClient once
// the batch has ended, because dressing works on a live client. ClientOptions passes through both
// steps. Positions are chosen together: camera height, client, shop and wall are placed so that a
// ray from the camera can meet each target.
struct ClientOptions {
    Gender gender = Gender::Male;
    bool vip = false;
    bool hat = true;       // wears hat 0
    bool glasses = false;  // wears glasses 0
    bool gun = false;      // carries "Weapon_1" in the right hand
};

// A bundle of non-owning pointers to objects in the world, so it may be copied or returned freely
// but must not be used after that world is gone. Without a client, client and clientBody stay null
// and slots stays empty.
struct Desk {
    engine::World* w = nullptr;
    gameplay::GamePlayManager* gm = nullptr;
    gameplay::BuildingInfo* building = nullptr;
    gameplay::SoundController* sound = nullptr;
    PlayerInfo* player = nullptr;
    engine::FirstPersonController* fpc = nullptr;
    GameObject* camera = nullptr;
    GameObject* carry = nullptr;      // pickedProps_Pos
    GameObject* toolPoint = nullptr;  // the first pickedObject_Pos
    // Filled in step with the guard's own useableObjects list, so an index means the same model in
    // both. Index i belongs to the tool with enum value i + 1.
    std::vector<GameObject*> models;  // in-hand models, 0 hands … 22 eggs tray
    engine::Button *useBtn = nullptr, *sellBtn = nullptr, *grabBtn = nullptr, *wearBtn = nullptr,
                   *throwBtn = nullptr;
    engine::Text *caption = nullptr, *counter = nullptr, *badgeText = nullptr;
    engine::Image *crosshair = nullptr, *adMarker = nullptr;
    GameObject* badge = nullptr;
    GameObject* wall = nullptr;
    GameObject* wallSpot = nullptr;  // a point on the wall that nothing at the desk hides
    GameObject* dropPoints = nullptr;
    GameObject* sellPoint = nullptr;
    GameObject* shop = nullptr;
    GameObject* cash = nullptr;
    GameObject* extra = nullptr;
    FakeAds* ads = nullptr;

    AI_Info* client = nullptr;
    GameObject* clientBody = nullptr;  // the client's own collider object (the root)
    std::map<ItemType, ItemsSelection*> slots;

    bool Shown(const engine::Button* b) const { return b->gameObject().activeSelf(); }

    // Turns the view to the centre of `target`'s box collider (or its position).
    void Aim(GameObject& target) const {
        glm::vec3 at = target.transform().position();
        // Uses the box centre because it can differ from the object's origin: the client's root
        // stands at height 0, while its box centre is at 0.9. A target with another kind of
        // collider is aimed at by its position.
        if (auto* box = target.GetComponent<engine::BoxCollider>())
            at = target.transform().TransformPoint(box->center);
        const glm::vec3 d = at - camera->transform().position();
        // Yaw 0 looks along +Z and grows towards +X. The shop at (2, 1.6, 2) seen from the camera
        // at (0, 1.6, 0) gives a difference of (2, 0, 2), so yaw is 45 and pitch 0.
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        // The sign is flipped because looking up is a negative pitch here. The hat at height 2.3
        // and depth 3 is 0.7 above the camera, which gives about -13 degrees.
        const float pitch = -glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
        fpc->SetYawPitch(yaw, pitch);
    }

    // Returns null both for a kind the client has no slot for and for an index past the last item,
    // so a test can ask without checking first. It returns the item whether or not the client
    // currently wears it.
    GameObject* Slot(ItemType t, int item = 0) const {
        auto it = slots.find(t);
        if (it == slots.end()) return nullptr;
        const auto& list = it->second->items;
        return item < static_cast<int>(list.size()) ? list[static_cast<size_t>(item)].get()
                                                    : nullptr;
    }
    // The anchor is the object the items hang from; for wearable kinds it is also the target to
    // aim at when dressing the client.
    GameObject* Anchor(ItemType t) const {
        auto it = slots.find(t);
        return it == slots.end() ? nullptr : it->second->parentObject.get();
    }
};

// The item type stays None for triggers not tied to a slot, such as the shop or a desk tool. The
// returned reference lets callers fill in the fields that only their kind of trigger needs.
inline Triggers& AddTriggers(GameObject& g, TriggerType type, ItemType item = ItemType::None) {
    auto& t = g.AddComponent<Triggers>();
    t.triggerType = type;
    t.itemType = item;
    return t;
}

// Makes a cube collider of the given edge length, positioned relative to the parent. Callers that
// need a world position pass zero here and call SetPosition afterwards.
inline GameObject& BoxObject(engine::World& w, const std::string& name, GameObject* parent,
                             glm::vec3 localPos, float size) {
    auto& g = w.CreateObject(name, parent);
    g.transform().localPosition = localPos;
    g.AddComponent<engine::BoxCollider>().size = glm::vec3(size);
    return g;
}

// A slot of the client: its anchor (the wear target) at `anchorPos` and `count` items on it.
inline ItemsSelection& AddSlot(Desk& d, GameObject& root, ItemType type, glm::vec3 anchorPos,
                               int count, const std::vector<std::string>& names = {}) {
    auto& slot = stand_ins::AddItemSlot(root, type, count, names);
    // Only the six kinds a client can be dressed in have a wear target to aim at.
    const bool wearable = type == ItemType::Hat || type == ItemType::Hair ||
                          type == ItemType::Shirt || type == ItemType::Leg ||
                          type == ItemType::Feet || type == ItemType::Glasses;
    GameObject& anchor = *slot.parentObject;
    anchor.transform().localPosition = anchorPos;
    if (wearable) {
        anchor.AddComponent<engine::BoxCollider>().size = glm::vec3(0.4f);
        AddTriggers(anchor, TriggerType::AI_Trigger, type).parentObject = Yes_No::Yes;
    }
    for (size_t i = 0; i < slot.items.size(); ++i) {
        GameObject& item = *slot.items[i];
        item.GetComponent<engine::BoxCollider>()->size = glm::vec3(0.3f);
        item.transform().localScale = glm::vec3(1.0f + 0.1f * static_cast<float>(i));
        item.AddComponent<engine::Outline>();
        item.GetComponent<Triggers>()->price = 50;
    }
    d.slots[type] = &slot;
    return slot;
}

inline void BuildClient(Desk& d, const ClientOptions& o) {
    engine::World& w = *d.w;
    auto& root = w.CreateObject("AI_1");
    root.transform().SetPosition({0, 0, 3});
    auto& ai = root.AddComponent<AI_Info>();
    ai.gender = o.gender;
    ai.VIPClient =
        o.vip ? gameplay::LevelInfo::FunObjects::Yes : gameplay::LevelInfo::FunObjects::No;
    root.AddComponent<engine::Animator>().SetController(stand_ins::LoopingStates(
        {"Idle", "Walk", "Hit", "Fall", "Idle_Trick_1", "Idle_Trick_2", "Idle_Trick_3",
         "Idle_Trick_4", "Idle_Trick_5", "Idle_Trick_6", "Battle_0", "Battle_1", "Battle_2"}));
    auto& own = root.AddComponent<engine::BoxCollider>();
    own.isTrigger = true;
    own.center = {0, 0.9f, 0};
    own.size = {0.8f, 1.8f, 0.8f};
    AddTriggers(root, TriggerType::AI_Trigger);

    auto& spine = w.CreateObject("Spine", &root);
    auto& capsule = spine.AddComponent<engine::CapsuleCollider>();
    capsule.center = {0, 0.9f, 0};
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    AddTriggers(spine, TriggerType::AI_Trigger);
    ai.bodyColliders.push_back(engine::RefOf(capsule));

    // Everything sticks out of the body towards the guard or above it, so the ray reaches it.
    AddSlot(d, root, ItemType::Hat, {0, 2.3f, 0}, 3);
    AddSlot(d, root, ItemType::Glasses, {0, 1.6f, -0.7f}, 1);
    AddSlot(d, root, ItemType::Shirt, {0.6f, 1.2f, -0.7f}, 1);
    AddSlot(d, root, ItemType::Weapon_R, {-0.6f, 1.2f, -0.7f}, 1, {"Weapon_1"});
    d.client = &ai;
    d.clientBody = &root;
}

// Draws the items the options ask for (the others stay empty) once the client is live.
inline void DressClient(Desk& d, const ClientOptions& o) {
    // The choice is made after Fill_ItemList and before Enable_Items, so the last call works with
    // the final selection. An undressed slot gets an empty reference. Use it only for kinds
    // BuildClient has added, each with at least one item, since it reads the slot and items[0]
    // unchecked.
    auto dress = [&](ItemType t, bool on) {
        ItemsSelection* s = d.slots[t];
        s->Fill_ItemList();
        s->haveItem = on;
        s->selectedItem = on ? s->items[0] : engine::Ref<GameObject>();
        s->Enable_Items(true);
    };
    dress(ItemType::Hat, o.hat);
    dress(ItemType::Glasses, o.glasses);
    dress(ItemType::Shirt, false);
    dress(ItemType::Weapon_R, o.gun);
    // Set even when the gun option is off, because Slot finds the item regardless of whether it is
    // carried.
    if (auto* t = d.Slot(ItemType::Weapon_R)->GetComponent<Triggers>())
        t->weaponType = StaticVariables::WeaponType::Gun;
    d.client->activeAI = true;
    d.gm->currentAI = engine::RefOf(*d.client);
    // As the client does on arrival with the guard's hands empty.
    d.client->Enable_Body_Colliders(false);
    d.client->Enable_All_AI_Colliders(true, true);
}

// A desk object of tool `type` at world `at`.
inline Triggers& DeskObject(Desk& d, Tool type, glm::vec3 at, bool byVideo = false) {
    // The object hangs under the building if there is one and otherwise at the top level. Its
    // world position is set afterwards, so the building's own placement does not affect where it
    // ends up.
    auto& g = BoxObject(*d.w, StaticVariables::Name(type),
                        d.building ? &d.building->gameObject() : nullptr, {0, 0, 0}, 0.3f);
    g.transform().SetPosition(at);
    g.AddComponent<engine::Outline>();
    auto& t = AddTriggers(g, TriggerType::PickableObject_Trigger);
    t.useableObjectType = type;
    t.useableObjectByVideo = byVideo ? Yes_No::Yes : Yes_No::No;
    t.info = StaticVariables::Name(type);
    return t;
}

inline Desk BuildDesk(engine::World& w, bool withClient = true, ClientOptions o = {}) {
    Desk d;
    d.w = &w;
    w.BeginBuild();
    // The level controller comes first, so everything after it finds it when it wakes up.
    auto& g = w.CreateObject("GamePlayManager");
    d.gm = &g.AddComponent<gameplay::GamePlayManager>();
    d.ads = &stand_ins::AddFakeAds(w, false);  // a test finishes watching when it likes

    auto& sc = stand_ins::AddSoundController(w);
    auto line = [](const std::string& name) {
        return stand_ins::VoiceBank(name, gameplay::SoundController::kVoicesPerLine);
    };
    // Each bank says its own name, so a test can tell which line was spoken.
    sc.clothesRemove = line("clothesRemove");
    sc.clothesWear = line("clothesWear");
    sc.pantsRemove = line("pantsRemove");
    sc.pantsWear = line("pantsWear");
    sc.scannerPick = line("scannerPick");
    sc.acceptStampPick = line("acceptStampPick");
    sc.rejectStampPick = line("rejectStampPick");
    sc.hammerPick = line("hammerPick");
    sc.gunPick = line("gunPick");
    sc.tattooRemoverPick = line("tattooRemoverPick");
    sc.waterGunPick = line("waterGunPick");
    d.sound = &sc;

    // The guard.
    auto& player = stand_ins::AddGuard(w);
    d.player = &player;
    d.fpc = player.firstPersonController.get();
    d.camera = &d.fpc->camera();
    auto& p = player.gameObject();
    auto& cam = *d.camera;
    player.distance = 5;
    player.tools = content::Tools();
    d.carry = &w.CreateObject("PropsPos", &cam);
    d.carry->transform().localPosition = {0.3f, -0.3f, 0.8f};
    player.pickedProps_Pos = engine::RefOf(*d.carry);
    d.toolPoint = &w.CreateObject("ToolPos", &cam);
    d.toolPoint->transform().localPosition = {0.2f, -0.2f, 0.6f};
    player.pickedObject_Pos = engine::RefOf(*d.toolPoint);
    for (int i = 0; i <= PlayerInfo::kLastUseableIndex; ++i) {
        auto& m = w.CreateObject("Hand_" + StaticVariables::Name(static_cast<Tool>(i + 1)), &cam);
        m.transform().localPosition = {0.25f, -0.25f, 0.7f};
        m.SetActive(false);
        d.models.push_back(&m);
        player.useableObjects.push_back(engine::RefOf(m));
    }
    // The full scanner's screen: bars and verdict.
    {
        GameObject& model = *d.models[12];
        auto& frame = w.CreateObject("Frame", &model);
        auto& screen = w.CreateObject("Screen", &frame);
        auto& bars = w.CreateObject("Bars", &screen);
        for (int i = 0; i < 3; ++i)
            w.CreateObject("Bar_" + std::to_string(i), &bars).AddComponent<engine::Image>();
        w.CreateObject("Verdict", &screen).AddComponent<engine::Text>();
    }

    auto& ui = w.CreateObject("UI");
    auto& cross = w.CreateObject("Crosshair", &ui);
    d.crosshair = &cross.AddComponent<engine::Image>();
    player.pointerImage = engine::RefOf(*d.crosshair);
    auto& ad = w.CreateObject("AdMarker", &ui);
    d.adMarker = &ad.AddComponent<engine::Image>();
    player.pointerAdImage = engine::RefOf(*d.adMarker);
    d.caption = &w.CreateObject("Caption", &ui).AddComponent<engine::Text>();
    player.pointerText = engine::RefOf(*d.caption);
    d.counter = &w.CreateObject("Counter", &ui).AddComponent<engine::Text>();
    player.pointerCounterText = engine::RefOf(*d.counter);
    d.badge = &w.CreateObject("CoinsBG", &ui);
    d.badgeText = &w.CreateObject("Label", d.badge).AddComponent<engine::Text>();
    player.pointerCoinsBG = engine::RefOf(*d.badge);

    // The building.
    auto& b = w.CreateObject("Building");
    d.building = &b.AddComponent<gameplay::BuildingInfo>();
    stand_ins::AddShopkeeper(w, *d.building,
                             {"Idle", "Angry", "Beckon", "Wave", "LookAround", "Awake"});
    d.dropPoints = &w.CreateObject("PropsDrop", &b);
    for (int i = 0; i < 3; ++i) {
        auto& spot = w.CreateObject("Drop_" + std::to_string(i), d.dropPoints);
        spot.transform().SetPosition({-3.0f - static_cast<float>(i), 1, 1});
    }
    d.building->propsDrop_Pos = engine::RefOf(*d.dropPoints);
    d.sellPoint = &w.CreateObject("PropsSell", &b);
    d.sellPoint->transform().SetPosition({2.5f, 1, 2});
    d.building->propsSell_Pos = engine::RefOf(*d.sellPoint);
    d.shop = &BoxObject(w, "Shop", &b, {0, 0, 0}, 0.6f);
    d.shop->transform().SetPosition({2, 1.6f, 2});
    d.shop->AddComponent<engine::Outline>();
    auto& counter = AddTriggers(*d.shop, TriggerType::Shop_Trigger);
    d.cash = &w.CreateObject("Cash", d.shop);
    d.cash->SetActive(false);
    counter.cashParticles = engine::RefOf(*d.cash);
    d.building->shop = engine::RefOf(*d.shop);
    d.extra = &w.CreateObject("ExtraObjects", &b);
    d.building->extraObjects = engine::RefOf(*d.extra);
    d.wall = &BoxObject(w, "Wall", nullptr, {0, 0, 0}, 1);
    // Behind the client: looking past anything at the desk meets it.
    d.wall->transform().SetPosition({0, 1.6f, 4.5f});
    d.wall->GetComponent<engine::BoxCollider>()->size = {20, 10, 0.2f};
    d.wallSpot = &w.CreateObject("WallSpot");
    d.wallSpot->transform().SetPosition({2, 1.6f, 4.4f});

    // The level controller with its buttons.
    d.gm->buildingInfo = engine::RefOf(*d.building);
    d.gm->playerInfo = engine::RefOf(player);
    stand_ins::AddActionButtons(w, *d.gm, &ui);
    d.useBtn = d.gm->useBtn.get();
    d.sellBtn = d.gm->sellBtn.get();
    d.grabBtn = d.gm->grabBtn.get();
    d.wearBtn = d.gm->wearBtn.get();
    d.throwBtn = d.gm->throwBtn.get();
    d.gm->useBtnSprites = {{"use", {120, 120}}, {"use_ad", {160, 120}}};
    // Wired as the designer wires them.
    d.useBtn->onClick.AddBinding(p, "UseFunction");
    d.grabBtn->onClick.AddBinding(p, "GrabFunction");
    d.wearBtn->onClick.AddBinding(p, "WearFunction");
    d.sellBtn->onClick.AddBinding(p, "SellFunction");
    d.throwBtn->onClick.AddBinding(p, "ThrowFunction");

    if (withClient) BuildClient(d, o);
    w.EndBuild();
    if (withClient) DressClient(d, o);
    return d;
}

}  // namespace desk_scene
