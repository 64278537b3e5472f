#include "gameplay/BuildingInfo.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/Triggers.h"

namespace gameplay {

using engine::GameObject;
using engine::Ref;
using Gender = StaticVariables::Gender;
using TransformValues = StaticVariables::TransformValues;

namespace {

// A client carried off by the jet pack flies on its own and is not put back on a path.
bool OnJetPack(const AI_Info& ai) {
    engine::GameObject* pack = ai.jetPack.get();
    return pack && pack->activeSelf();
}

void SetPath(AI_Info& ai, const Ref<engine::GameObject>& path) {
    if (engine::PathFollower* f = ai.pathFollower.get()) f->pathContainer = path;
}

void StartWalking(AI_Info& ai) {
    if (engine::PathFollower* f = ai.pathFollower.get()) f->StartMove();
}

// The first table index of the fun objects; the tools before it always stay on the table.
constexpr int kFirstFunObject = 9;
constexpr float kRotationPeriod = 15.0f;
// The offered sets of fun objects, in the order they come round.
constexpr std::array<std::array<int, 3>, 8> kOfferedSets{{{9, 10, 11},
                                                          {18, 22, 9},
                                                          {12, 13, 14},
                                                          {12, 22, 14},
                                                          {15, 16, 17},
                                                          {15, 22, 17},
                                                          {18, 19, 20},
                                                          {11, 22, 20}}};
// Panels with a girls' range (child 0) and a boys' range (child 1): hair, shirts, legs, feet.

// Appends where `g` stands now. A missing object still takes its place in the lists, so that
// list index and object index stay the same for every object after it.
void Record(TransformValues& values, const GameObject* g) {
    values.scales.push_back(g ? g->transform().localScale : glm::vec3(1.0f));
    values.positions.push_back(g ? g->transform().position() : glm::vec3(0.0f));
    values.rotations.push_back(g ? g->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Numbers the items of one shelf group and records their places; an empty list of live items
// is filled from the group, so a shelf laid out only as children still works.
void RecordShelf(GameObject* group, TransformValues& values, std::vector<Ref<GameObject>>& live) {
    if (!group) return;
    const bool fill = live.empty();
    for (int c = 0; c < group->childCount(); ++c) {
        GameObject& item = group->GetChild(c);
        if (Triggers* t = item.GetComponent<Triggers>()) t->shopNum = c;
        Record(values, &item);
        if (fill) live.push_back(engine::RefOf(item));
    }
}

// The saved key that says whether a shelf item has been bought: its kind followed by its place
// ("Hat" + 4). Girls' and boys' items at the same place share it.
std::optional<std::string> BoughtKey(const GameObject& item, int i) {
    const Triggers* t = item.GetComponent<Triggers>();
    if (!t) return std::nullopt;
    return StaticVariables::Name(t->itemType) + std::to_string(i);
}

engine::BoxCollider* ColliderOf(GameObject* g) {
    if (!g) return nullptr;
    if (const Triggers* t = g->GetComponent<Triggers>())
        if (engine::BoxCollider* b = t->boxCollider.get()) return b;
    return g->GetComponent<engine::BoxCollider>();
}

void EnableCollider(GameObject* g, bool on) {
    if (engine::BoxCollider* b = ColliderOf(g)) b->SetEnabled(on);
}

}  // namespace

void BuildingInfo::SetupBuilding() { Create_First_AI(); }

AI_Info* BuildingInfo::Spawn(int templateIndex, const Ref<engine::GameObject>& startPath,
                             bool tutorial) {
    const engine::ObjectTemplate& t = aiCharacters.at(static_cast<size_t>(templateIndex));
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    if (engine::GameObject* start = startPath.get()) {
        position = start->transform().position();
        rotation = start->transform().rotation();
    }
    engine::GameObject& g = world().Instantiate(t, position, rotation, aiObjects.get());
    instantiateAI = engine::RefOf(g);
    AI_Info* client = g.GetComponent<AI_Info>();
    if (!client) {
        // A template without the client component cannot stand in the queue; it is removed so
        // the queue stays made of clients only.
        engine::LogError("client template '" + t.name + "' has no AI_Info");
        world().Destroy(g);
        return nullptr;
    }
    client->tutorialAI = tutorial;
    ai.push_back(engine::RefOf(*client));
    ++aiCount;
    client->aiNum = aiCount;
    g.name = "AI_" + std::to_string(aiCount);
    client->activeAI = false;
    client->Check_Customization();
    client->Enable_All_AI_Colliders(false, true);
    world().Trace("client_created", {{"client", g.name},
                                     {"template", t.name},
                                     {"tutorial", tutorial},
                                     {"queueLength", ai.size()}});
    return client;
}

void BuildingInfo::Create_First_AI() {
    const int n = static_cast<int>(aiCharacters.size());
    if (n == 0 || pathManagers.empty()) {
        engine::LogError("BuildingInfo on '" + gameObject().name +
                         "' has no client templates or no queue paths; the queue stays empty");
        return;
    }
    auto& rnd = world().random();
    for (size_t i = 0; i < pathManagers.size(); ++i) {
        int index;
        bool tutorial = false;
        if (StaticVariables::InTutorial && i <= 1 && static_cast<int>(i) < n) {
            index = static_cast<int>(i);
            tutorial = true;
        } else if (StaticVariables::InTutorial) {
            // The last template is the special guest of a normal level's opening queue.
            index = rnd.Range(0, n - 1);
        } else {
            index = rnd.Range(0, n);
        }
        if (AI_Info* client = Spawn(index, pathManagers[i], tutorial))
            SetPath(*client, pathManagers[i]);
    }
    if (GamePlayManager* gm = Manager()) gm->currentAI = ai.empty() ? Ref<AI_Info>() : ai.front();
    Start_First_Move();
}

void BuildingInfo::Start_First_Move() {
    for (const auto& a : ai)
        if (AI_Info* client = a.get()) StartWalking(*client);
}

void BuildingInfo::Go_To_Bank(bool go) {
    GamePlayManager* gm = Manager();
    AI_Info* current = gm ? gm->currentAI.get() : nullptr;
    if (!current) {
        engine::LogWarning("Go_To_Bank: there is no client at the counter");
        return;
    }
    // Until the next client steps up the judged one still counts as the client at the
    // counter; a second stamp on them must not book them again or send the next in line off.
    if (current->aiChecked) {
        engine::LogWarning("Go_To_Bank: '" + current->gameObject().name +
                           "' has already been judged");
        return;
    }
    current->aiChecked = true;
    LevelInfo* rules = gm->levelInfo.get();
    if (rules) rules->Check_Rules(current);
    const bool penalty = go != current->acceptableAI;
    if (rules) rules->Update_People_Check(penalty);
    gm->checkedAI = engine::RefOf(*current);
    current->Enable_All_AI_Colliders(false, true);
    Go_To_Bank_Coroutine(go, 0.25f);
}

engine::SequenceHandle BuildingInfo::Go_To_Bank_Coroutine(bool go, float sec) {
    return StartSequence(GoToBankSequence(go, sec));
}

engine::Sequence BuildingInfo::GoToBankSequence(bool go, float sec) {
    GamePlayManager* gm = Manager();
    Ref<AI_Info> judged = gm ? gm->checkedAI : Ref<AI_Info>();
    if (!ai.empty()) {
        auto it = std::find(ai.begin(), ai.end(), judged);
        ai.erase(it != ai.end() ? it : ai.begin());
    }
    if (AI_Info* client = judged.get()) {
        SoundController* sc = SoundController::instance.get();
        if (go) {
            client->Talk(5);
            if (sc && client->gameObject().activeInHierarchy())
                client->StartSequence(client->Play_Dialogue_Coroutine(sc->accepted, "Happy"));
        } else {
            client->Talk(6);
            if (sc && client->gameObject().activeInHierarchy())
                client->Play_Dialogue(sc->rejected, "Angry");
        }
        co_await engine::Wait(client->dialogueLength);
        if (AI_Info* still = judged.get()) {
            still->Reaction(go ? 1 : 2);
            SetPath(*still, go ? pathManager_Into_Bank : pathManager_Out_Of_Bank);
        }
    }
    co_await engine::Wait(sec);
    Create_AI();
}

void BuildingInfo::Create_AI() {
    const int n = static_cast<int>(aiCharacters.size());
    if (n == 0 || pathManagers.empty()) {
        engine::LogError("BuildingInfo on '" + gameObject().name +
                         "' has no client templates or no queue paths; no new client");
        return;
    }
    const int index = world().random().Range(0, n - 1);
    if (AI_Info* client = Spawn(index, pathManagers.front(), false))
        SetPath(*client, pathManagers.back());
    if (GamePlayManager* gm = Manager()) gm->currentAI = ai.empty() ? Ref<AI_Info>() : ai.front();
    Start_Move();
}

void BuildingInfo::Start_Move() {
    const size_t places = std::min(ai.size(), pathManagers.size());
    for (size_t i = 0; i < places; ++i) {
        AI_Info* client = ai[i].get();
        if (!client) continue;
        SetPath(*client, pathManagers[i]);
        if (!OnJetPack(*client)) StartWalking(*client);
    }
    if (GamePlayManager* gm = Manager())
        if (AI_Info* judged = gm->checkedAI.get())
            if (!OnJetPack(*judged)) StartWalking(*judged);
}

// ---------------------------------------------------------------- shopkeeper

void BuildingInfo::PlayShopPerson(const std::string& state) {
    engine::GameObject* person = shopPerson.get();
    if (!person) return;
    if (auto* a = person->GetComponent<engine::Animator>()) a->Play(state);
}

void BuildingInfo::Change_ShopPerson_Idle_Animation() {
    const int r = world().random().Range(0, 4);
    static constexpr std::array<const char*, 4> kFixed{"Angry", "Beckon", nullptr, "LookAround"};
    PlayShopPerson(r == 2 ? shopPerson_Gesture_State : std::string(kFixed[static_cast<size_t>(r)]));
    Change_ShopPerson_Animation(2.0f, "Idle");
}

engine::SequenceHandle BuildingInfo::Change_ShopPerson_Animation(float sec,
                                                                 std::string animationString) {
    return StartSequence(ShopPersonSequence(sec, std::move(animationString)));
}

engine::Sequence BuildingInfo::ShopPersonSequence(float sec, std::string animationString) {
    co_await engine::Wait(sec);
    PlayShopPerson(animationString);
}

// ---------------------------------------------------------------- the desk table

void BuildingInfo::OnEnable() {
    Set_Random_PickableObjects(kRotationPeriod);
    Set_Pickup_Objects_Positions();
    OpenShopPanel(0);
}

void BuildingInfo::OnDisable() {
    // The fun objects only take turns while the building is enabled.
    StopSequence(rotation_);
    rotation_ = {};
}

void BuildingInfo::Set_Pickup_Objects_Positions() {
    // Places are appended, never replaced: a second enable in the same scene records behind the
    // first set, and everybody who puts things back reads from the start, so the places stay
    // those of the scene start even if things were lying about at the second enable.
    const int n = static_cast<int>(pickupObjects_OnTable.size());
    if (n > 0) {
        // The hands (index 0) are never put back; their entry repeats object 1's.
        Record(pickupObjectsOnTableTransformValues, At(pickupObjects_OnTable, 1));
        for (int i = 1; i < n; ++i)
            Record(pickupObjectsOnTableTransformValues, At(pickupObjects_OnTable, i));
    }

    // Hats and glasses stand on their panel; hair to feet hold the girls' range as child 0 and
    // the boys' as child 1.
    ShopShelves::ForEachShelf([&](int p, Gender gender) {
        GameObject* panel = At(shopPanels, p);
        GameObject* group = !ShopShelves::HasRanges(p) ? panel
                            : gender == Gender::Female ? Child(panel, 0)
                                                       : Child(panel, 1);
        ShopShelf& shelf = shelves.At(p, gender);
        RecordShelf(group, shelf.places, shelf.items);
    });
}

engine::SequenceHandle BuildingInfo::Set_Random_PickableObjects(float sec) {
    // One rotation per building: a second one running beside it would move the cycle on twice
    // per period and swap the offer at odd moments, so a new start takes over from the old.
    StopSequence(rotation_);
    rotation_ = StartSequence(RandomPickableObjectsSequence(sec));
    return rotation_;
}

void BuildingInfo::Set_Random_PickableObjects_By_WatchVideo() {
    // After the video the next set goes on the table at once and the 15 s count starts over.
    Set_Random_PickableObjects(kRotationPeriod);
}

std::vector<int> BuildingInfo::NextOfferedSet() {
    const int k = arrayNum;
    if (k >= 0 && k < static_cast<int>(kOfferedSets.size())) {
        arrayNum = k + 1;
        const auto& set = kOfferedSets[static_cast<size_t>(k)];
        return {set.begin(), set.end()};
    }
    // Past the end (or a start the scene set out of range) the cycle begins again.
    arrayNum = 1;
    return {kOfferedSets[0].begin(), kOfferedSets[0].end()};
}

void BuildingInfo::ShowOfferedObjects(bool hideAll) {
    const PlayerInfo* player = nullptr;
    if (GamePlayManager* gm = Manager()) player = gm->playerInfo.get();
    const int held = player ? player->pickedObject_Num : -1;
    for (int i = kFirstFunObject; i < static_cast<int>(pickupObjects_OnTable.size()); ++i) {
        GameObject* g = At(pickupObjects_OnTable, i);
        if (!g) continue;
        // An object the guard has in his hand, or that is flying into it, is not on the table
        // just now: the rotation leaves it alone.
        const Triggers* t = g->GetComponent<Triggers>();
        const bool inHand =
            (t && t->picked) ||
            (player && (player->pickedObject.get() == g || player->pickedPropsObject.get() == g));
        if (inHand) continue;
        const bool offered = std::find(rndPickableObjects.begin(), rndPickableObjects.end(), i) !=
                             rndPickableObjects.end();
        g->SetActive(!hideAll && offered && i != held);
    }
}

engine::Sequence BuildingInfo::RandomPickableObjectsSequence(float sec) {
    for (;;) {
        rndPickableObjects = NextOfferedSet();
        ShowOfferedObjects(true);
        co_await engine::Wait(0.15f);
        ShowOfferedObjects(false);
        co_await engine::Wait(sec);
        sec = kRotationPeriod;
    }
}

// ---------------------------------------------------------------- the shop counter

GameObject* BuildingInfo::GroupForClient(int panel) const {
    GameObject* p = At(shopPanels, panel);
    if (!ShopShelves::HasRanges(panel)) return p;
    GamePlayManager* gm = Manager();
    const AI_Info* client = gm ? gm->currentAI.get() : nullptr;
    if (!client) return nullptr;
    switch (client->gender) {
        case Gender::Male:
            return Child(p, 1);
        case Gender::Female:
            return Child(p, 0);
    }
    return nullptr;
}

void BuildingInfo::SetSelectorMaterial(int panel, const std::string& material) {
    if (GameObject* btn = Child(shopPanelBtns.get(), panel))
        GamePlayManager::ChangeMaterial(btn, material, 0);
}

void BuildingInfo::OpenShopPanel(int panelNum) {
    if (panelNum < 0) return;
    if (panelNum == 0) {
        SetSelectorMaterial(selectedShopPanelNum, blueBtnMat);
        EnableCollider(shop.get(), true);
        SetActive(shopPanelsObject, false);
        SetActive(shopPerson, true);
        Change_ShopPerson_Animation(1.0f, "Awake");
        return;
    }
    if (panelNum > 6) {
        engine::LogWarning("OpenShopPanel: there is no shop panel " + std::to_string(panelNum));
        return;
    }
    SetActive(At(shopPanels, selectedShopPanelNum), false);
    SetSelectorMaterial(selectedShopPanelNum, blueBtnMat);

    selectedShopPanelNum = panelNum - 1;
    SetActive(shopPerson, false);
    SetActive(shopPanelsObject, true);
    EnableCollider(shop.get(), false);

    GameObject* panel = At(shopPanels, selectedShopPanelNum);
    if (ShopShelves::HasRanges(selectedShopPanelNum)) {
        SetActive(Child(panel, 0), false);
        SetActive(Child(panel, 1), false);
        // A client of no known sex (or none at the counter) leaves the range as it was.
        if (GameObject* group = GroupForClient(selectedShopPanelNum))
            selectedShopPanel = engine::RefOf(*group);
    } else {
        selectedShopPanel = panel ? engine::RefOf(*panel) : Ref<GameObject>();
    }
    CheckShopBtns();
    SetActive(selectedShopPanel, true);
    SetActive(panel, true);
    SetSelectorMaterial(selectedShopPanelNum, greenBtnMat);
}

void BuildingInfo::CheckShopBtns() {
    const int p = selectedShopPanelNum;
    GameObject* panel = At(shopPanels, p);
    GameObject* group = selectedShopPanel.get();
    if (!group) return;
    // The live items follow the range on show, so the price buttons and the items they unlock
    // always belong to the same shelf, even when the client at the counter has changed since
    // the panel was opened. A range left over from another panel has nothing to do with the
    // open one and is not refreshed.
    bool girls = false;
    if (ShopShelves::HasRanges(p)) {
        if (group == Child(panel, 0)) {
            girls = true;
        } else if (group != Child(panel, 1)) {
            engine::LogWarning("CheckShopBtns: the range on show is not one of panel " +
                               std::to_string(p));
            return;
        }
    } else if (group != panel) {
        engine::LogWarning("CheckShopBtns: the shelf on show is not panel " + std::to_string(p));
        return;
    }
    ShopShelf* shelf = shelves.Find(p, girls ? Gender::Female : Gender::Male);
    std::vector<Ref<GameObject>>* live = shelf ? &shelf->items : nullptr;
    GameObject* buttons = shopBtnsObject.get();
    const int items = group->childCount();
    for (int i = 0; i < items; ++i) {
        const std::optional<std::string> key = BoughtKey(group->GetChild(i), i);
        if (!key) continue;
        const int bought = engine::Prefs().GetInt(*key, 0);
        GameObject* button = Child(buttons, i);
        GameObject* item = live ? At(*live, i) : nullptr;
        if (bought == 0) {
            if (i < static_cast<int>(shopPrices.size()))
                if (GameObject* label = Child(Child(button, 0), 0))
                    if (auto* text = label->GetComponent<engine::Text>())
                        text->text = std::to_string(shopPrices[static_cast<size_t>(i)]);
            SetActive(button, true);
            EnableCollider(item, false);
        } else if (bought == 1) {
            SetActive(button, false);
            EnableCollider(item, true);
        }
    }
    // A shelf with fewer than nine items leaves the last price buttons with nothing behind
    // them; they would otherwise keep the price of another panel and sell nothing.
    if (buttons)
        for (int i = items; i < buttons->childCount(); ++i) SetActive(&buttons->GetChild(i), false);
}

void BuildingInfo::CalculateUnockedCount(int panelNum) {
    unlockedCount = 0;
    if (panelNum < 1 || panelNum > 6) return;
    GameObject* group = GroupForClient(panelNum - 1);
    if (!group) return;
    for (int i = 0; i < group->childCount(); ++i) {
        const std::optional<std::string> key = BoughtKey(group->GetChild(i), i);
        if (key && engine::Prefs().GetInt(*key, 0) == 1) ++unlockedCount;
    }
}

// ---------------------------------------------------------------- tools

void BuildingInfo::RegisterBindings(engine::BindingBuilder<BuildingInfo>& b) {
    b.Op("SetupBuilding", &BuildingInfo::SetupBuilding)
        .Op("Create_First_AI", &BuildingInfo::Create_First_AI)
        .Op("Start_First_Move", &BuildingInfo::Start_First_Move)
        .Op("Go_To_Bank", &BuildingInfo::Go_To_Bank)
        .Op("Create_AI", &BuildingInfo::Create_AI)
        .Op("Start_Move", &BuildingInfo::Start_Move)
        .Op("Change_ShopPerson_Idle_Animation", &BuildingInfo::Change_ShopPerson_Idle_Animation)
        .Op("Change_ShopPerson_Animation", &BuildingInfo::Change_ShopPerson_Animation)
        .Op("Set_Pickup_Objects_Positions", &BuildingInfo::Set_Pickup_Objects_Positions)
        .Op("Set_Random_PickableObjects", &BuildingInfo::Set_Random_PickableObjects)
        .Op("Set_Random_PickableObjects_By_WatchVideo",
            &BuildingInfo::Set_Random_PickableObjects_By_WatchVideo)
        .Op("OpenShopPanel", &BuildingInfo::OpenShopPanel)
        .Op("CheckShopBtns", &BuildingInfo::CheckShopBtns)
        .Op("CalculateUnockedCount", &BuildingInfo::CalculateUnockedCount);
    b.Field("ai", &BuildingInfo::ai);
    b.Field("aiCount", &BuildingInfo::aiCount);
    b.Field("instantiateAI", &BuildingInfo::instantiateAI);
    b.Field("aiCharacters", &BuildingInfo::aiCharacters).Required();
    b.Field("aiObjects", &BuildingInfo::aiObjects).Required();
    b.Field("pathManagers", &BuildingInfo::pathManagers).Required();
    b.Field("pathManager_Into_Bank", &BuildingInfo::pathManager_Into_Bank).Required();
    b.Field("pathManager_Out_Of_Bank", &BuildingInfo::pathManager_Out_Of_Bank).Required();
    b.Field("shopPerson", &BuildingInfo::shopPerson);
    b.Field("shopPerson_Gesture_State", &BuildingInfo::shopPerson_Gesture_State);
    b.Field("playerPos_Facing_AI", &BuildingInfo::playerPos_Facing_AI).Required();
    b.Field("aiPos_Observation", &BuildingInfo::aiPos_Observation).Required();
    b.Field("aiPos_FlyAway", &BuildingInfo::aiPos_FlyAway);
    b.Field("hiveObject", &BuildingInfo::hiveObject);
    b.Field("hivePos", &BuildingInfo::hivePos);
    b.Field("propsDrop_Pos", &BuildingInfo::propsDrop_Pos).Required();
    b.Field("propsSell_Pos", &BuildingInfo::propsSell_Pos).Required();
    b.Field("shop", &BuildingInfo::shop).Required();
    b.Field("extraObjects", &BuildingInfo::extraObjects);
    b.Field("playerPos_Facing_Scanner", &BuildingInfo::playerPos_Facing_Scanner);
    b.Field("playerPos_Facing_Stamp_Reject", &BuildingInfo::playerPos_Facing_Stamp_Reject);
    b.Field("playerPos_Facing_Stamp_Accept", &BuildingInfo::playerPos_Facing_Stamp_Accept);
    b.Field("pickupObjects_OnTable", &BuildingInfo::pickupObjects_OnTable).Required();
    b.Field("pickupObjectsOnTableTransformValues",
            &BuildingInfo::pickupObjectsOnTableTransformValues);
    b.Field("rndPickableObjects", &BuildingInfo::rndPickableObjects);
    b.Field("arrayNum", &BuildingInfo::arrayNum);
    b.Field("shopPanelsObject", &BuildingInfo::shopPanelsObject);
    b.Field("shopPanels", &BuildingInfo::shopPanels).Required();
    b.Field("shopPanelBtns", &BuildingInfo::shopPanelBtns);
    b.Field("blueBtnMat", &BuildingInfo::blueBtnMat);
    b.Field("greenBtnMat", &BuildingInfo::greenBtnMat);
    b.Field("shopBtnsObject", &BuildingInfo::shopBtnsObject).Required();
    b.Field("shopBtnsParticlesObject", &BuildingInfo::shopBtnsParticlesObject);
    b.Field("shopPrices", &BuildingInfo::shopPrices);
    // Each shelf's lists under their own names: every template list, then every list of the
    // items on the shelves, then every list of places.
    ShopShelves::ForEachShelf([&](int p, Gender g) {
        b.Get(
            "shop" + ShopShelves::Name(p, g), [ p, g ](const BuildingInfo& s) -> const auto& {
                return s.shelves.Find(p, g)->templates;
            });
    });
    ShopShelves::ForEachShelf([&](int p, Gender g) {
        b.Field(
            "myShop" + ShopShelves::Name(p, g),
            [ p, g ](const BuildingInfo& s) -> const auto& { return s.shelves.Find(p, g)->items; },
            [p, g](BuildingInfo& s, std::vector<Ref<GameObject>> items) {
                s.shelves.At(p, g).items = std::move(items);
            });
    });
    ShopShelves::ForEachShelf([&](int p, Gender g) {
        b.Get(
            "shop" + ShopShelves::Name(p, g) + "TransformValues",
            [ p,
              g ](const BuildingInfo& s) -> const auto& { return s.shelves.Find(p, g)->places; });
    });
    b.Field("selectedShopPanelNum", &BuildingInfo::selectedShopPanelNum);
    b.Field("selectedShopPanel", &BuildingInfo::selectedShopPanel);
    b.Field("unlockedCount", &BuildingInfo::unlockedCount);
}

}  // namespace gameplay
