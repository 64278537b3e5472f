// The guard behind the desk: what he is looking at (the target of the crosshair ray, with its
// caption, icon, outline and the action buttons it offers), what he holds (a desk tool in the
// hand, or a carried object such as an item taken off a client, a shop item, a client's weapon
// or bees, an animal), and how things travel: a tool flying from the desk into the hand, an
// item flying off a client or a shelf, onto a client, onto the shop counter, or being thrown
// and later put back. The tool actions themselves (use button, projectiles, hit rules) live in
// PlayerInfoToolUse.cpp on the same component.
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

    // ---- Tool use on clients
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

  private:
    // Holds the guard frozen for as long as it lives: a tool sequence that ends, and one that is
    // stopped half-way (the guard switched off mid-use), both give him back.
    class Frozen {
      public:
        // `busy`, when given, is the sequence's own guard flag (`shoot`): set while frozen,
        // cleared with the release, so a stopped sequence does not leave the tool locked.
        explicit Frozen(PlayerInfo& player, bool* busy = nullptr);
        Frozen(const Frozen&) = delete;
        Frozen& operator=(const Frozen&) = delete;
        ~Frozen() { Release(); }
        void Release();

      private:
        PlayerInfo* player_;
        bool* busy_;
    };

    engine::Sequence ActionSequence();
    // One sequence per kind of tool, each reading the tool's row.
    engine::Sequence InspectSequence(const ToolRow& row, engine::Ref<engine::GameObject> model);
    engine::Sequence StampSequence(const ToolRow& row, engine::Ref<engine::GameObject> model);
    engine::Sequence SwingSequence(const ToolRow& row, engine::Ref<engine::GameObject> model);
    engine::Sequence SpraySequence(const ToolRow& row, engine::Ref<engine::GameObject> model);
    engine::Sequence AnimalSequence(const ToolRow& row, engine::Ref<engine::GameObject> model);
    engine::Sequence JetPackSequence(const ToolRow& row);
    engine::Sequence ScanSequence(engine::Ref<engine::GameObject> model);
    void LaunchFrom(const ToolRow& row, engine::GameObject* model);
    // The thermometer's reading: the client's body temperature and a tenth.
    // Writes the client's temperature on `reading` and on the inspection card.
    void ShowReading(engine::GameObject* reading);
    // The full scanner's bars hidden and black, its screen and verdict hidden.
    void ClearScanner(engine::GameObject* model) const;
    // How the client at the counter takes a hit: from the tool in the hand, or from what is
    // carried with bare hands.
    void TakeToolHit(AI_Info& ai, HitReaction reaction);
    void TakeCarriedHit(AI_Info& ai);
    engine::Sequence ShootSequence(engine::ObjectTemplate Obj,
                                   engine::Ref<engine::GameObject> origin, float force);
    engine::Sequence Hit_AI_Sequence(float startDelay);
    // Where a shot from `from` flies: to the point the crosshair is on, so that it strikes what
    // the guard aims at although the muzzle sits below and beside his eyes.
    glm::vec3 AimedDirection(const glm::vec3& from, const glm::vec3& muzzleAxis) const;
    // Bare hands: release the carried bees, fire the carried gun or throw the carried weapon.
    void CarriedPropAction();
    // A client's own weapon or bees: free on a VIP, otherwise one rewarded video per client.
    void PaidUse();
    bool PaidUseStarts();
    void BuyFromShop(const Triggers& T);
    void OpenShopFromButton(const Triggers& T);
    // The hidden weapon of the client at the counter comes out, outlined red for good; the
    // weapon, or null when he hides none.
    engine::GameObject* RevealHiddenWeapon();
    // Puts `what` on the inspection card in `colour` for a moment.
    void ShowFinding(const std::string& what, glm::vec4 colour);
    // The card's words for a search for a hidden weapon that found `weapon` (null: none).
    void ShowSearchFinding(const engine::GameObject* weapon);
    // A tool sequence gives back the ray and the walk-and-look at its end; the ray keeps the
    // length it had.
    void ReleaseAfterTool();

  public:
    // ---- end of tool use

    // --- engine
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    static void RegisterBindings(engine::BindingBuilder<PlayerInfo>& b);

  private:
    // The crosshair's line of sight: from the guard's eyes along his view.
    struct Ray {
        glm::vec3 origin;
        glm::vec3 direction;
    };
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
    void HideActionButtons();  // sell, use, grab, wear, throw
    void ShowButton(const engine::Ref<engine::Button>& button);
    void HideButton(const engine::Ref<engine::Button>& button);
    // Hides the price badge, the video marker and the sell, use, grab and wear buttons, all but
    // `kept` (the throw button belongs to the tool in hand, not to a target).
    void WithdrawOffers(const engine::Ref<engine::Button>* kept);
    // Makes the hit object the target; a new one first withdraws what the last one offered,
    // except the button `offered` that the new one offers too.
    void Retarget(engine::GameObject& hit, const engine::Ref<engine::Button>* offered);
    // Makes the hit object the target of one button.
    void MakeTarget(engine::GameObject& hit, const engine::Ref<engine::Button>& button);
    void MakeUseTarget(engine::GameObject& hit, int picture);
    void SetUsePicture(int picture);
    // The picture for using a carried weapon or bee swarm on the current client; -1 leaves it.
    int PaidUsePicture() const;
    void SetCaption(const std::string& text);
    void SetCounterCaption(const std::string& text);
    // True when the carried object is a weapon with a weapon type or a bee swarm.
    bool CarryingUsableProp() const;
    // The client's own box is an aiming aid a little larger than the person, and it stands in
    // front of much of what the client wears. The guard sees the item, not the box: when the
    // ray meets the box first and the first solid thing past it is that client's own item (or
    // wear target), the item is what was hit. Anywhere else on the box the client stays the
    // target.
    void LookPastClientBox(const Ray& ray, engine::RaycastHit& hit) const;
    void TargetTriggerHit(engine::GameObject& hit, Triggers& T);
    void TargetClientHit(engine::GameObject& hit, Triggers& T);
    void PutDeskObjectBack(int index);
    // The client's body colliders on or off (when there is a current client).
    static void ClientBodyColliders(bool on);
    static void ClientAllColliders(bool enable, bool full);
    // The client's own box: a trigger the ray and shots pass, or solid for a spray to strike.
    static void ClientBoxIsTrigger(bool trigger);
    // Desk tool flight into the hand, started by the grab button or by the rewarded video.
    void StartDeskPick(Triggers& T);
    // To take a non-tool object into the hand.
    void TakeIntoHand(Triggers& T);

    // The flights, one step each.
    void AdvanceFlights();
    void FlyDeskTool(Triggers& T);
    void FlyItem(Triggers& T);
    void FlyWear(Triggers& T);
    void FlySale(Triggers& T);
    void FlyAnimal(Triggers& T);
    void Restock(Triggers& T);
    void SpeakPickLine(UseableObjectType type);

    engine::Sequence ThrowGunAfterTimeSequence(float sec);
    // Put-back of let-go carried objects, one after the other, `sec` apart.
    engine::Sequence PutBackDropped(float sec);
    // A desk object returns to its place on the desk after `sec`.
    engine::Sequence PutBackDeskObject(float sec, int index);
    // A desk object that gives no tool is held as it is, at the carry point.
    bool HoldsPlainDeskObject() const;
    bool ToolInHand() const;
    bool HandsFree() const;  // no tool, no desk object, nothing carried
    // The pick-up of a watched video: `T` when it is a desk object and the hands are free.
    void PickByVideo(Triggers* T);
    void LetGoOfPlainDeskObject(bool throwByBtn);
    void Launch(engine::GameObject& X, bool throwByBtn);

    // Bound forms that take scene objects by name.
    void RotatePlayerViewByName(std::string objectName);
    void ChangeOutlineByName(std::string objectName, bool enable);
    void SetButtonInteractableByName(std::string buttonName, bool interactable);

    // The missing tool table has been reported.
    bool warnedNoTools_ = false;
    double findingUntil_ = -1;  // game time the inspection card goes; below 0: not showing
    // A wear flight has taken its destination from the client's slot.
    bool wearDestinationTaken_ = false;
    // The layer a carried object had before it went onto the ray-ignoring layer, so that it can
    // be aimed at again once it is let go.
    int carriedLayer_ = 0;
    // Where a plain desk object sat in the scene before it was held at the carry point.
    engine::Ref<engine::GameObject> plainDeskObjectParent_;
};

}  // namespace gameplay
