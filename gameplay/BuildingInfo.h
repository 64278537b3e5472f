// The checkpoint building: the counter the guard stands at, the queue of clients outside on
// their paths, the doors into the bank (accepted) and away from it (rejected), and the shop
// counter with its shopkeeper. It creates the clients, carries out the guard's judgement and
// puts a new client at the back of the queue each time one leaves.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/World.h"

namespace gameplay {

class AI_Info;

class BuildingInfo : public engine::Component {
    CHECKPOINT_COMPONENT(BuildingInfo)
  public:
    // --- the queue (run time)
    std::vector<engine::Ref<AI_Info>> ai;  // head first; ai[i] walks pathManagers[i]
    int aiCount = 0;                       // clients created in this scene so far
    engine::Ref<engine::GameObject> instantiateAI;

    // --- designer-set
    // Client templates; in the tutorial the first two are the scripted clients. The last one
    // only ever turns up in the first queue of a normal level.
    std::vector<engine::ObjectTemplate> aiCharacters;
    engine::Ref<engine::GameObject> aiObjects;  // parent of every client
    // Queue paths, one per queue place (path 0 leads to the counter). A path is a scene object
    // whose children are its waypoints.
    std::vector<engine::Ref<engine::GameObject>> pathManagers;
    engine::Ref<engine::GameObject> pathManager_Into_Bank;
    engine::Ref<engine::GameObject> pathManager_Out_Of_Bank;

    engine::Ref<engine::GameObject> shopPerson;
    // The shopkeeper's third idle gesture (the other three are fixed names).
    std::string shopPerson_Gesture_State = "Wave";

    engine::Ref<engine::GameObject> playerPos_Facing_AI;
    engine::Ref<engine::GameObject> aiPos_Observation;
    engine::Ref<engine::GameObject> aiPos_FlyAway;
    engine::ObjectTemplate hiveObject;  // the bee swarm a client with bees brings along
    engine::Ref<engine::GameObject> hivePos;
    engine::Ref<engine::GameObject> propsDrop_Pos;
    engine::Ref<engine::GameObject> propsSell_Pos;
    engine::Ref<engine::GameObject> shop;
    engine::Ref<engine::GameObject> extraObjects;
    engine::Ref<engine::GameObject> playerPos_Facing_Scanner;
    engine::Ref<engine::GameObject> playerPos_Facing_Stamp_Reject;
    engine::Ref<engine::GameObject> playerPos_Facing_Stamp_Accept;

    // --- operations
    // Level set-up: fills the queue and starts everybody walking.
    void SetupBuilding();
    void Create_First_AI();
    void Start_First_Move();
    // The guard's verdict on the client at the counter: true lets them into the bank.
    void Go_To_Bank(bool go);
    // The judged client says their line and walks off; `sec` later the next one is made.
    engine::SequenceHandle Go_To_Bank_Coroutine(bool go, float sec);
    // A new client at the back of the queue, and everybody moves up one place.
    void Create_AI();
    void Start_Move();

    void Change_ShopPerson_Idle_Animation();
    // Plays `animationString` on the shopkeeper `sec` seconds from now.
    engine::SequenceHandle Change_ShopPerson_Animation(float sec, std::string animationString);

    void InspectFields(nlohmann::json& f) const override;
    static void RegisterBindings(engine::BindingBuilder<BuildingInfo>& b);

  private:
    engine::Sequence GoToBankSequence(bool go, float sec);
    engine::Sequence ShopPersonSequence(float sec, std::string animationString);
    // Clones `templateIndex` at the start of `startPath`, numbers, names and dresses it.
    AI_Info* Spawn(int templateIndex, const engine::Ref<engine::GameObject>& startPath,
                   bool tutorial);
    void PlayShopPerson(const std::string& state);
};

}  // namespace gameplay
