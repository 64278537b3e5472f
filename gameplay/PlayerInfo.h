// The guard behind the desk: what he is looking at (the target of the crosshair ray, with its
// caption, icon, outline and the action buttons it offers), what he holds (a desk tool in the
// hand, or a carried object such as an item taken off a client, a shop item, a client's weapon
// or bees, an animal), and how things travel: a tool flying from the desk into the hand, an
// item flying off a client or a shelf, onto a client, onto the shop counter, or being thrown
// and later put back. The guard is the face the rest of the game knows by name; the
// targeting (the ray, the buttons and captions it offers), the tool actions (use button,
// projectiles, hit rules) and the carrying (grab, wear, sell, throw, the flights and the
// put-backs) are done by his parts in gameplay/guard/: Targeting, ToolUse and Carrying.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/ToolTable.h"
#include "gameplay/guard/Carrying.h"
#include "gameplay/guard/Targeting.h"
#include "gameplay/guard/ToolUse.h"

namespace engine {
class Button;
class FirstPersonController;
class Image;
class Text;
}  // namespace engine

namespace gameplay {

class AI_Info;
class BuildingInfo;
class GamePlayManager;
class Triggers;

class PlayerInfo : public engine::Component {
    CHECKPOINT_COMPONENT(PlayerInfo)
  public:
    using UseableObjectType = StaticVariables::UseableObjectType;

    // The last desk table index that maps onto a tool (22: the eggs tray).
    static constexpr int kLastUseableIndex = 22;

    // --- what is held, in the order the rest of the game knows it
    UseableObjectType pickedObjectType = UseableObjectType::Hands;
    UseableObjectType pickedObjectType_Old = UseableObjectType::None;
    bool startRayCast = false;
    int pickedObject_Num = 0;                      // index in useableObjects and on the desk table
    engine::Ref<engine::GameObject> pickedObject;  // in-hand model of the tool; empty: bare hands
    engine::Ref<engine::GameObject> pickedObject_Old;
    engine::Ref<engine::GameObject> pickedPropsObject;  // the carried non-tool object
    // Carried objects that were let go and wait to be put back on a drop point, oldest first.
    std::vector<engine::Ref<engine::GameObject>> droppedObjects;
    bool resetingDroppedObjects = false;
    // In-hand models by tool type - 1: 0 hands, 1 scanner, ... 22 eggs tray (designer-set).
    std::vector<engine::Ref<engine::GameObject>> useableObjects;
    engine::Ref<engine::GameObject> pickedProps_Pos;   // carry point in front of the camera
    engine::Ref<engine::GameObject> pickedObject_Pos;  // where a desk tool flies when picked
    // The walk-and-look controller; found on this object or below it when not set.
    engine::Ref<engine::FirstPersonController> firstPersonController;
    engine::Ref<engine::Image> pointerImage;    // crosshair
    engine::Ref<engine::Image> pointerAdImage;  // "watch an ad first" marker by the crosshair
    engine::Ref<engine::Text> pointerText;
    engine::Ref<engine::Text> pointerCounterText;    // shop unlock count, "n/9"
    engine::Ref<engine::GameObject> pointerCoinsBG;  // sale price badge; first child has the text
    // The card that says what the last inspection found ("CLEAR", a reading, a hidden weapon);
    // its first child has the text. It shows for a moment after each inspection.
    engine::Ref<engine::GameObject> inspectionResult;
    engine::ObjectTemplate nailPrefab, bulletPrefab, bullet_AK47_Prefab, bananaPrefab, eggPrefab,
        rocketPrefab, crowPrefab;
    engine::ObjectTemplate nailHitParticles, bulletHitParticles, rocketHitParticles,
        crowHitParticles, eggHitParticles;
    float distance = 5;  // current ray length; the designer value is the default length
    float maxDistance = 100;
    float defaultDistance = 5;
    bool fullScannerStarted = false;
    engine::Ref<engine::GameObject> myObject;  // the current target
    engine::Ref<Triggers> triggers;            // Triggers of the last object hit that had one
    engine::Ref<Triggers> triggers_AfterBtn;   // the same; what the buttons act on
    uint32_t layersToCheck = engine::Physics::kDefaultRaycastLayers;
    engine::Ref<engine::GameObject> destinationPoint;  // the slot anchor of a wear flight
    glm::vec3 destinationScale{1.0f};
    glm::vec3 destinationPosition{0.0f};
    glm::quat destinationRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::RaycastHit myHitInfo;
    engine::Ref<Triggers> outlineObject;  // the object whose outline targeting lit
    bool shoot = false;
    std::vector<engine::ObjectTemplate> weaponsPrefabs;  // thrown copies of clients' weapons
    bool hitting = false;
    // What each desk tool does in the hand; the level's recipe fills it in.
    ToolTable tools;

    // --- targeting and the hand
    void SetupPlayer();
    // Re-aims the view from a marker: body yaw from it, camera pitch from its first child.
    void RotatePlayerView(engine::GameObject* T);
    void Set_Button_Interactable(engine::Button* button, bool interactable);
    void Set_Button_Interactable(const engine::Ref<engine::Button>& button, bool interactable);
    // Takes desk tool `num` into the hand (0: bare hands).
    void ChangePickedupObject(int num);
    void Start_RayCast(bool start);
    // One targeting step: what the crosshair hits decides target, buttons, captions, outline.
    void Project_RayCast();
    void Remove_RayCast_Target();
    void Change_Outline_Object(Triggers* T, bool enable);

    // --- grab, wear, sell, throw
    void GrabFunction();
    void WearFunction();
    void SellFunction();
    void ThrowFunction();
    // Lets go of what is held: thrown (true) or dropped where it is (false).
    void ThrowPickedupObject(bool throwByBtn);
    // Takes the targeted desk object once its rewarded video has been watched.
    void PickObject_By_WatchAd();
    // Takes `reachedFor`, the desk object the guard reached for when he asked for the video,
    // if he still looks at it with free hands.
    void PickWatchedObject(Triggers* reachedFor);
    // What the action buttons act on now (none when nothing is aimed at).
    Triggers* ButtonTarget() const;
    // Started when a client's gun is grabbed: after `sec`, a tool still in the hand is put down.
    engine::SequenceHandle ThrowGunAfterTime(float sec);
    // Puts what was just let go back in its place after `sec`.
    engine::SequenceHandle ChangePos(float sec);

    // --- tool use on clients
    // The use button: buys at a shop price button, opens a shop panel, or runs what is in the
    // hand on the client (a client's own weapon or bees first cost a rewarded video).
    void UseFunction();
    // What the held object does when used: inspect, stamp, strike, spray, launch or fire.
    // Also started by targeting on every step while the scanner or the full scanner is aimed
    // at the client.
    engine::SequenceHandle Action();
    // Fires a clone of `Obj` from `origin` along its forward direction with an impulse of
    // `force`; one shot every 0.5 s.
    engine::SequenceHandle Shoot(const engine::ObjectTemplate& Obj, engine::GameObject* origin,
                                 float force);
    // One hit on the client at the counter after `startDelay`: whether it shrugs, fights back or
    // goes down. Started by sprays, by the blow of a swung tool (its animation's hit event) and
    // by projectiles; a hit that comes while another is running is ignored.
    engine::SequenceHandle Hit_AI(float startDelay);
    // The item kinds of a client's weapons (either hand, hidden) and of its animals.
    static bool IsWeapon(StaticVariables::ItemType t);
    static bool IsAnimal(StaticVariables::ItemType t);
    // A carried animal that is a bee swarm.
    static bool IsBeeSwarm(const Triggers& t);
    // The names the use button, animation events and scripts call these by.
    static void RegisterToolUseBindings(engine::BindingBuilder<PlayerInfo>& b);

    // --- engine
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    static void RegisterBindings(engine::BindingBuilder<PlayerInfo>& b);

  private:
    // The guard's parts do his work on his fields.
    friend class Carrying;
    friend class Targeting;
    friend class ToolUse;

    // The crosshair's line of sight: from the guard's eyes along his view.
    using Ray = SightLine;
    Ray CrosshairRay() const;

    // Scene lookups through the level controller.
    static BuildingInfo* Building();
    static AI_Info* CurrentAI();
    // The client a target belongs to: its own client, or the one at the counter.
    static AI_Info* ClientOfTarget(Triggers* T);
    engine::FirstPersonController* Controller() const;

    // Freezing stops the ray and the walk-and-look; releasing after a flight turns both back on
    // with the ray at its designer length.
    void FreezePlayer();
    void ReleasePlayer();
    // A tool sequence gives back the ray and the walk-and-look at its end; the ray keeps the
    // length it had.
    void ReleaseAfterTool();
    void HideActionButtons();  // sell, use, grab, wear, throw
    void ShowButton(const engine::Ref<engine::Button>& button);
    void HideButton(const engine::Ref<engine::Button>& button);
    void SetCaption(const std::string& text);
    void SetCounterCaption(const std::string& text);
    // True when the carried object is a weapon with a weapon type or a bee swarm.
    bool CarryingUsableProp() const;
    void PutDeskObjectBack(int index);
    // The client's body colliders on or off (when there is a current client).
    static void ClientBodyColliders(bool on);
    static void ClientAllColliders(bool enable, bool full);
    // The client's own box: a trigger the ray and shots pass, or solid for a spray to strike.
    static void ClientBoxIsTrigger(bool trigger);
    // A desk object that gives no tool is held as it is, at the carry point.
    bool HoldsPlainDeskObject() const;
    bool ToolInHand() const;
    bool HandsFree() const;  // no tool, no desk object, nothing carried

    // Bound forms that take scene objects by name.
    void RotatePlayerViewByName(std::string objectName);
    void ChangeOutlineByName(std::string objectName, bool enable);
    void SetButtonInteractableByName(std::string buttonName, bool interactable);

    double findingUntil_ = -1;  // game time the inspection card goes; below 0: not showing

    ToolUse toolUse_{*this};
    Carrying carrying_{*this};
    Targeting targeting_{*this};
};

}  // namespace gameplay
