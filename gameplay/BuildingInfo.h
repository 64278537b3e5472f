// The checkpoint building: the counter the guard stands at, the queue of clients outside on
// their paths, the doors into the bank (accepted) and away from it (rejected), and the shop
// counter with its shopkeeper. It creates the clients, carries out the guard's judgement and
// puts a new client at the back of the queue each time one leaves. It also keeps the desk table
// (the tools and the fun objects on offer, three at a time, changing every 15 s) and the shop
// shelves: where everything stood at the start so it can be put back, and which panel is open.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "gameplay/ShopShelves.h"
#include "gameplay/StaticVariables.h"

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

    // --- the desk table
    // Designer-set, by index: table index i is the desk object of UseableObjectType i + 1.
    // Indices 0-8 are the fixed tools; from 9 on the fun objects take turns on the table.
    std::vector<engine::Ref<engine::GameObject>> pickupObjects_OnTable;
    // Run time: where each table object stood at the start (index i for object i from 1 on;
    // index 0 repeats object 1, since the hands are never put back).
    StaticVariables::TransformValues pickupObjectsOnTableTransformValues;
    std::vector<int> rndPickableObjects;  // run time: table indices of the fun objects on offer
    int arrayNum = 0;                     // place in the cycle of offered sets

    // --- the shop counter
    engine::Ref<engine::GameObject> shopPanelsObject;  // parent of the six panels
    // Hats, hair, shirts, legs, feet, glasses; hair to feet hold the girls' range as child 0
    // and the boys' as child 1.
    std::vector<engine::Ref<engine::GameObject>> shopPanels;
    engine::Ref<engine::GameObject> shopPanelBtns;   // the six panel switches, child i for panel i
    std::string blueBtnMat;                          // switch colour of the closed panels
    std::string greenBtnMat;                         // switch colour of the open panel
    engine::Ref<engine::GameObject> shopBtnsObject;  // the nine price buttons
    engine::Ref<engine::GameObject> shopBtnsParticlesObject;  // the nine purchase sparkles
    std::vector<int> shopPrices;  // price by shelf index, the same on every panel
    // The shelves of the six panels, by panel and range.
    ShopShelves shelves;
    int selectedShopPanelNum = 0;                       // run time: the open or last opened panel
    engine::Ref<engine::GameObject> selectedShopPanel;  // run time: the item group on show
    int unlockedCount = 0;                              // run time: bought items last counted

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

    // Records where the table objects and the shelf items stand, and numbers the shelf items.
    void Set_Pickup_Objects_Positions();
    // One turn of the fun objects on the table: shows the next set, and `sec` seconds later
    // starts the next turn.
    engine::SequenceHandle Set_Random_PickableObjects(float sec);
    void Set_Random_PickableObjects_By_WatchVideo();
    // 0 closes the shop; 1-6 open panel panelNum - 1 (hats ... glasses).
    void OpenShopPanel(int panelNum);
    // Price buttons of the open panel: a price for what is not bought, the item for what is.
    void CheckShopBtns();
    // Counts the bought items of panel panelNum (1-6, as for OpenShopPanel) into unlockedCount.
    void CalculateUnockedCount(int panelNum);

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterBindings(engine::BindingBuilder<BuildingInfo>& b);

  private:
    engine::Sequence GoToBankSequence(bool go, float sec);
    engine::Sequence ShopPersonSequence(float sec, std::string animationString);
    // Clones `templateIndex` at the start of `startPath`, numbers, names and dresses it.
    AI_Info* Spawn(int templateIndex, const engine::Ref<engine::GameObject>& startPath,
                   bool tutorial);
    void PlayShopPerson(const std::string& state);
    engine::Sequence RandomPickableObjectsSequence(float sec);
    // Takes the next offered set of fun objects from the cycle and advances it.
    std::vector<int> NextOfferedSet();
    // Shows the offered fun objects and hides the others (`hideAll`: hides them all).
    void ShowOfferedObjects(bool hideAll);
    // The item group of panel `panel` (0-5) for the client at the counter; null when unknown.
    engine::GameObject* GroupForClient(int panel) const;
    void SetSelectorMaterial(int panel, const std::string& material);

    engine::SequenceHandle rotation_;  // the fun-object rotation; one per building
};

}  // namespace gameplay
