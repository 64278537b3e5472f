#include "gameplay/BuildingInfo.h"

#include <algorithm>
#include <array>

#include "engine/Animator.h"
#include "engine/Inspect.h"
#include "engine/Log.h"
#include "engine/PathFollower.h"
#include "engine/Transform.h"
#include "gameplay/AI_Info.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/SoundController.h"
#include "gameplay/StaticVariables.h"

namespace gameplay {

using engine::Ref;

namespace {

GamePlayManager* Manager() { return GamePlayManager::instance.get(); }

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

// ---------------------------------------------------------------- tools

void BuildingInfo::InspectFields(nlohmann::json& f) const {
    using engine::Field;
    Field(f, "ai", ai);
    Field(f, "aiCount", aiCount);
    Field(f, "instantiateAI", instantiateAI);
    nlohmann::json templates = nlohmann::json::array();
    for (const auto& t : aiCharacters) templates.push_back(t.name);
    f["aiCharacters"] = templates;
    Field(f, "aiObjects", aiObjects);
    Field(f, "pathManagers", pathManagers);
    Field(f, "pathManager_Into_Bank", pathManager_Into_Bank);
    Field(f, "pathManager_Out_Of_Bank", pathManager_Out_Of_Bank);
    Field(f, "shopPerson", shopPerson);
    Field(f, "shopPerson_Gesture_State", shopPerson_Gesture_State);
    Field(f, "playerPos_Facing_AI", playerPos_Facing_AI);
    Field(f, "aiPos_Observation", aiPos_Observation);
    Field(f, "aiPos_FlyAway", aiPos_FlyAway);
    f["hiveObject"] =
        hiveObject.name.empty() ? nlohmann::json(nullptr) : nlohmann::json(hiveObject.name);
    Field(f, "hivePos", hivePos);
    Field(f, "propsDrop_Pos", propsDrop_Pos);
    Field(f, "propsSell_Pos", propsSell_Pos);
    Field(f, "shop", shop);
    Field(f, "extraObjects", extraObjects);
    Field(f, "playerPos_Facing_Scanner", playerPos_Facing_Scanner);
    Field(f, "playerPos_Facing_Stamp_Reject", playerPos_Facing_Stamp_Reject);
    Field(f, "playerPos_Facing_Stamp_Accept", playerPos_Facing_Stamp_Accept);
}

void BuildingInfo::RegisterBindings(engine::BindingBuilder<BuildingInfo>& b) {
    b.Op("SetupBuilding", &BuildingInfo::SetupBuilding)
        .Op("Create_First_AI", &BuildingInfo::Create_First_AI)
        .Op("Start_First_Move", &BuildingInfo::Start_First_Move)
        .Op("Go_To_Bank", &BuildingInfo::Go_To_Bank)
        .Op("Create_AI", &BuildingInfo::Create_AI)
        .Op("Start_Move", &BuildingInfo::Start_Move)
        .Op("Change_ShopPerson_Idle_Animation", &BuildingInfo::Change_ShopPerson_Idle_Animation)
        .Op("Change_ShopPerson_Animation", &BuildingInfo::Change_ShopPerson_Animation);
}

}  // namespace gameplay
