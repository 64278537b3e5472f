// The guard's crosshair, hands and the flights of what he takes and lets go.
#include "gameplay/PlayerInfo.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/nav/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/SoundController.h"
#include "gameplay/Triggers.h"
#include "gameplay/guard/GuardHelpers.h"

namespace gameplay {

using namespace guard;

namespace {

// The look limits with something in the hand: a little above the desk, well down onto it.
constexpr float kMinPitch = -15;
constexpr float kMaxPitch = 75;

}  // namespace

// ---------------------------------------------------------------- lookups

bool PlayerInfo::IsWeapon(StaticVariables::ItemType t) {
    // Covers both hand slots and the hidden one, so a concealed weapon gets the same treatment as
    // one carried openly.
    return t == ItemType::Weapon_L || t == ItemType::Weapon_R || t == ItemType::Weapon_Hidden;
}

bool PlayerInfo::IsAnimal(StaticVariables::ItemType t) {
    return t == ItemType::Animal || t == ItemType::Animal_Hidden;
}

bool PlayerInfo::IsBeeSwarm(const Triggers& t) {
    // Both tests are needed: animalType is only trusted once the item type says animal, openly
    // carried or hidden.
    return IsAnimal(t.itemType) && t.animalType == StaticVariables::AnimalType::Bee;
}

// Null when there is no manager or the manager has no building set, so callers test the result
// before touching the desk.
BuildingInfo* PlayerInfo::Building() {
    GamePlayManager* gm = Manager();
    return gm ? gm->buildingInfo.get() : nullptr;
}

AI_Info* PlayerInfo::CurrentAI() {
    GamePlayManager* gm = Manager();
    return gm ? gm->currentAI.get() : nullptr;
}

// The assigned reference is tried first, then the children are searched, inactive ones included. A
// controller found by the search is not stored here, as Awake does that, and the result can still
// be null.
engine::FirstPersonController* PlayerInfo::Controller() const {
    if (engine::FirstPersonController* c = firstPersonController.get()) return c;
    return gameObject().GetComponentInChildren<engine::FirstPersonController>(true);
}

// pickedObject can point at a tool model or at a plain desk object, so the tool type, not that
// reference, tells which of the two is held.
bool PlayerInfo::ToolInHand() const {
    return pickedObjectType != Tool::Hands && pickedObjectType != Tool::None;
}

bool PlayerInfo::HoldsPlainDeskObject() const { return !ToolInHand() && pickedObject; }

// Props sit in their own reference, apart from tools and desk objects, so all three have to be
// empty before the hands count as free.
bool PlayerInfo::HandsFree() const { return !ToolInHand() && !pickedObject && !pickedPropsObject; }

// ---------------------------------------------------------------- engine

void PlayerInfo::Awake() {
    if (!firstPersonController)
        if (auto* c = gameObject().GetComponentInChildren<engine::FirstPersonController>(true))
            firstPersonController = engine::RefOf(*c);
}

void PlayerInfo::OnEnable() {
    maxDistance = 100;
    // The reach in force at the moment of enabling becomes the value that ReleasePlayer and a
    // change of tool restore later, so distance must hold the normal reach by now.
    defaultDistance = distance;
    startRayCast = false;
    SetCaption("");
    SetCounterCaption("");
    SetObjectActive(pointerAdImage, false);
    SetActive(pointerCoinsBG, false);
    HideActionButtons();
}

void PlayerInfo::OnDisable() {
    // The put-back sequence stops with the guard; the next let-go starts a fresh one, which
    // takes whatever is still waiting in the list.
    resetingDroppedObjects = false;
}

// Each fixed step aims first and then moves the flying objects. findingUntil_ is a world time,
// with a negative value meaning no countdown: set to 15, the inspection result stays up until the
// time reaches 15, then the value returns to -1 so the hiding happens once.
void PlayerInfo::FixedUpdate() {
    Project_RayCast();
    carrying_.AdvanceFlights();
    if (findingUntil_ >= 0 && world().time().time >= findingUntil_) {
        findingUntil_ = -1;
        SetActive(inspectionResult, false);
    }
}

// ---------------------------------------------------------------- small helpers

void PlayerInfo::FreezePlayer() {
    // Stops aiming and movement together. ReleasePlayer or ReleaseAfterTool has to follow, or the
    // guard stays frozen.
    startRayCast = false;
    if (auto* c = Controller()) c->controllerOn = false;
}

// Does what ReleaseAfterTool does and also restores the normal reach. Use the other one when a
// tool's changed reach should survive the release.
void PlayerInfo::ReleasePlayer() {
    ReleaseAfterTool();
    distance = defaultDistance;
}

void PlayerInfo::ShowButton(const Ref<engine::Button>& button) {
    Set_Button_Interactable(button, true);
}

void PlayerInfo::HideButton(const Ref<engine::Button>& button) {
    Set_Button_Interactable(button, false);
}

// The buttons belong to the manager, so without one there is nothing to hide.
void PlayerInfo::HideActionButtons() {
    GamePlayManager* gm = Manager();
    if (!gm) return;
    for (auto* b : {&gm->sellBtn, &gm->useBtn, &gm->grabBtn, &gm->wearBtn, &gm->throwBtn})
        HideButton(*b);
}

void PlayerInfo::SetCaption(const std::string& text) { SetText(pointerText, text); }

void PlayerInfo::SetCounterCaption(const std::string& text) { SetText(pointerCounterText, text); }

// Tells whether the carried prop can be used like a tool. A weapon counts only when it has a
// weapon type, so one marked None is refused; among animals only a bee swarm counts. An empty
// hand, or a prop without Triggers, gives false.
bool PlayerInfo::CarryingUsableProp() const {
    const Triggers* t = TriggersOf(pickedPropsObject);
    if (!t) return false;
    if (IsWeapon(t->itemType)) return t->weaponType != StaticVariables::WeaponType::None;
    return IsBeeSwarm(*t);
}

void PlayerInfo::ClientBodyColliders(bool on) {
    if (AI_Info* ai = CurrentAI()) ai->Enable_Body_Colliders(on);
}

// Affects only the box on the client's own root object. As a trigger it lets things pass through,
// and as a solid box it can be hit. Nothing happens when the desk is empty or the client has no
// box.
void PlayerInfo::ClientBoxIsTrigger(bool trigger) {
    if (AI_Info* ai = CurrentAI())
        if (auto* box = ai->gameObject().GetComponent<engine::BoxCollider>())
            box->isTrigger = trigger;
}

void PlayerInfo::ClientAllColliders(bool enable, bool full) {
    if (AI_Info* ai = CurrentAI()) ai->Enable_All_AI_Colliders(enable, full);
}

// ---------------------------------------------------------------- targeting and the hand

void PlayerInfo::SetupPlayer() { ChangePickedupObject(0); }

void PlayerInfo::RotatePlayerView(GameObject* T) {
    if (!T) return;
    if (auto* c = Controller()) c->ReAim(*T);
}

// Inactive objects are found too, so a designer event may aim the view at something not yet shown.
// An unknown name is logged and the view stays where it was.
void PlayerInfo::RotatePlayerViewByName(std::string objectName) {
    GameObject* g = world().FindIncludingInactive(objectName);
    if (!g) {
        engine::LogWarning("PlayerInfo.RotatePlayerView: no object '" + objectName + "'");
        return;
    }
    RotatePlayerView(g);
}

// Despite the name, this switches the button's whole object on or off, so a button that is not
// interactable vanishes instead of turning grey.
void PlayerInfo::Set_Button_Interactable(engine::Button* button, bool interactable) {
    if (button) button->gameObject().SetActive(interactable);
}

void PlayerInfo::Set_Button_Interactable(const Ref<engine::Button>& button, bool interactable) {
    Set_Button_Interactable(button.get(), interactable);
}

void PlayerInfo::SetButtonInteractableByName(std::string buttonName, bool interactable) {
    GameObject* g = world().FindIncludingInactive(buttonName);
    engine::Button* button = g ? g->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::LogWarning("PlayerInfo.Set_Button_Interactable: no button '" + buttonName + "'");
        return;
    }
    Set_Button_Interactable(button, interactable);
}

void PlayerInfo::Start_RayCast(bool start) { startRayCast = start; }

// The same index picks the object and its stored resting place, so the two lists must keep the
// same order. The rigidbody goes first, otherwise physics could move the object again after it is
// placed. A missing entry or an empty reference is skipped.
void PlayerInfo::PutDeskObjectBack(int index) {
    BuildingInfo* b = Building();
    if (!b) return;
    const Ref<GameObject>* entry = EntryAt(b->pickupObjects_OnTable, index);
    GameObject* obj = entry ? entry->get() : nullptr;
    if (!obj) return;
    DestroyRigidbody(*obj);
    PlaceFrom(*obj, b->pickupObjectsOnTableTransformValues, index);
}

void PlayerInfo::ChangePickedupObject(int num) {
    // The desk holds tools 0 (bare hands) to 22 (the eggs tray); anything else would reach past
    // the in-hand models, so the hand keeps what it has.
    if (num < 0 || num > kLastUseableIndex) {
        engine::LogWarning("PlayerInfo.ChangePickedupObject: there is no tool number " +
                           std::to_string(num));
        return;
    }
    // A plain desk object held at the carry point goes back to where it belongs first.
    if (HoldsPlainDeskObject()) carrying_.LetGoOfPlainDeskObject(false);

    // The enum runs one ahead of the tool number: 0 becomes 1, the bare hands, and 22 becomes 23.
    // This assignment has to come after the let-go above, because HoldsPlainDeskObject judges by
    // the old type and would miss the held object once a tool type was stored.
    pickedObjectType = static_cast<Tool>(num + 1);
    // All models are hidden before the chosen one is shown, so two tools are never visible
    // together whatever was held before.
    for (const auto& model : useableObjects) SetActive(model, false);
    fullScannerStarted = false;
    pickedObject_Num = num;
    if (auto* c = Controller()) {
        c->minPitch = kMinPitch;
        c->maxPitch = kMaxPitch;
    }
    // The crosshair comes back on for each change, which undoes the hiding done by a tool that
    // works by aim. The branch below hides it again if the new tool is of that kind.
    SetObjectActive(pointerImage, true);
    const Ref<GameObject>* model = EntryAt(useableObjects, num);
    if (model) SetActive(*model, true);

    if (pickedObjectType == Tool::Hands) {
        // Only the reference is cleared here, since the models were hidden above. The client's
        // colliders are set to the opposite of the tool branch: body colliders off, the general
        // set on.
        pickedObject.reset();
        ClientBodyColliders(false);
        ClientAllColliders(true, false);
    } else {
        // A tool without a model leaves pickedObject empty while the type still names the tool.
        // Code that needs the model must therefore test the reference as well as ToolInHand.
        pickedObject = model ? *model : Ref<GameObject>();
        if (GamePlayManager* gm = Manager()) ShowButton(gm->throwBtn);
        const ToolRow& row = tools.For(pickedObjectType);
        // The order decides when a row has both flags: working by aim wins and the client's box is
        // left as it was. Only a tool with neither flag gets the normal reach back here; the other
        // two kinds keep the current distance.
        if (row.worksByAim) {
            // Working by being aimed, the crosshair would only be in the way.
            SetObjectActive(pointerImage, false);
        } else if (row.solidClient) {
            // The spray has to hit the client, not pass through its trigger.
            ClientBoxIsTrigger(false);
        } else {
            distance = defaultDistance;
        }
        if (BuildingInfo* b = Building())
            for (int i = 1; i < static_cast<int>(b->pickupObjects_OnTable.size()); ++i)
                if (i != num) PutDeskObjectBack(i);
        ClientBodyColliders(true);
        ClientAllColliders(false, false);
    }
    // Runs for bare hands and tools alike, so a target chosen with the previous hand does not
    // carry over to the new one.
    Remove_RayCast_Target();
}

// Starts at the camera and follows its view, so the ray matches what the player sees in the middle
// of the screen. Without a controller or a camera it falls back to the guard's own position and
// facing.
PlayerInfo::Ray PlayerInfo::CrosshairRay() const {
    if (auto* c = Controller())
        if (GameObject* cam = c->cameraObject.get())
            return {cam->transform().position(), cam->transform().forward()};
    return {transform().position(), transform().forward()};
}

void PlayerInfo::Project_RayCast() { targeting_.Project_RayCast(); }

void PlayerInfo::Remove_RayCast_Target() { targeting_.Remove_RayCast_Target(); }

void PlayerInfo::Change_Outline_Object(Triggers* T, bool enable) {
    targeting_.Change_Outline_Object(T, enable);
}

// An unknown name, or an object without Triggers, is passed on as null without a warning, unlike
// the other lookups by name.
void PlayerInfo::ChangeOutlineByName(std::string objectName, bool enable) {
    GameObject* g = world().FindIncludingInactive(objectName);
    Change_Outline_Object(g ? g->GetComponent<Triggers>() : nullptr, enable);
}

// ---------------------------------------------------------------- grab, wear, sell, throw

Triggers* PlayerInfo::ButtonTarget() const {
    // Goes through triggers_AfterBtn and not through triggers, so the buttons act on the target
    // kept for them. Null when either link is empty.
    return triggers_AfterBtn ? triggers_AfterBtn->targetTrigger.get() : nullptr;
}

// The grabbing and throwing calls are passed straight to carrying_, which also owns the flights
// that FixedUpdate advances. They stay on this class so that bindings and other code have one
// entry point.
void PlayerInfo::GrabFunction() { carrying_.GrabFunction(); }
void PlayerInfo::WearFunction() { carrying_.WearFunction(); }
void PlayerInfo::SellFunction() { carrying_.SellFunction(); }
void PlayerInfo::ThrowFunction() { carrying_.ThrowFunction(); }
void PlayerInfo::ThrowPickedupObject(bool throwByBtn) { carrying_.ThrowPickedupObject(throwByBtn); }
void PlayerInfo::PickObject_By_WatchAd() { carrying_.PickObject_By_WatchAd(); }
void PlayerInfo::PickWatchedObject(Triggers* reachedFor) {
    carrying_.PickWatchedObject(reachedFor);
}

// Hands back the handle of the sequence started in carrying_, so the caller can hold on to it.
// ChangePos below does the same.
engine::SequenceHandle PlayerInfo::ThrowGunAfterTime(float sec) {
    return carrying_.ThrowGunAfterTime(sec);
}

engine::SequenceHandle PlayerInfo::ChangePos(float sec) { return carrying_.ChangePos(sec); }

// ---------------------------------------------------------------- tool use

void PlayerInfo::ReleaseAfterTool() {
    // Gives back aiming and movement but leaves distance alone, so a reach set for the tool in
    // hand stays in force.
    startRayCast = true;
    if (engine::FirstPersonController* c = Controller()) c->controllerOn = true;
}

// The client linked to the target comes first, so a tool aimed at someone away from the desk
// affects that person. A target without a link, or no target, means the client at the desk, which
// may be null.
AI_Info* PlayerInfo::ClientOfTarget(Triggers* T) {
    if (T)
        if (AI_Info* ai = T->aiInfo.get()) return ai;
    return CurrentAI();
}

void PlayerInfo::UseFunction() { toolUse_.UseFunction(); }

engine::SequenceHandle PlayerInfo::Action() { return toolUse_.Action(); }

engine::SequenceHandle PlayerInfo::Shoot(const engine::ObjectTemplate& Obj, GameObject* origin,
                                         float force) {
    return toolUse_.Shoot(Obj, origin, force);
}

engine::SequenceHandle PlayerInfo::Hit_AI(float startDelay) { return toolUse_.Hit_AI(startDelay); }

// Shoot is not bound here, so it can be called from code but not by name from a script or designer
// event.
void PlayerInfo::RegisterToolUseBindings(engine::BindingBuilder<PlayerInfo>& b) {
    b.Op("UseFunction", &PlayerInfo::UseFunction)
        .Op("Action", &PlayerInfo::Action)
        .Op("Hit_AI", &PlayerInfo::Hit_AI);
}

// ---------------------------------------------------------------- inspect and bindings

void PlayerInfo::RegisterBindings(engine::BindingBuilder<PlayerInfo>& b) {
    // RotatePlayerView, Set_Button_Interactable and Change_Outline_Object are bound to their
    // by-name variants, because a script passes an object's name where code passes a pointer. The
    // quoted names are what scripts use, so a method can be renamed freely as long as its string
    // stays the same.
    b.Op("SetupPlayer", &PlayerInfo::SetupPlayer)
        .Op("RotatePlayerView", &PlayerInfo::RotatePlayerViewByName)
        .Op("Set_Button_Interactable", &PlayerInfo::SetButtonInteractableByName)
        .Op("ChangePickedupObject", &PlayerInfo::ChangePickedupObject)
        .Op("Start_RayCast", &PlayerInfo::Start_RayCast)
        .Op("Project_RayCast", &PlayerInfo::Project_RayCast)
        .Op("Remove_RayCast_Target", &PlayerInfo::Remove_RayCast_Target)
        .Op("Change_Outline_Object", &PlayerInfo::ChangeOutlineByName)
        .Op("GrabFunction", &PlayerInfo::GrabFunction)
        .Op("WearFunction", &PlayerInfo::WearFunction)
        .Op("SellFunction", &PlayerInfo::SellFunction)
        .Op("ThrowFunction", &PlayerInfo::ThrowFunction)
        .Op("ThrowPickedupObject", &PlayerInfo::ThrowPickedupObject)
        .Op("PickObject_By_WatchAd", &PlayerInfo::PickObject_By_WatchAd)
        .Op("ThrowGunAfterTime", &PlayerInfo::ThrowGunAfterTime)
        .Op("ChangePos", &PlayerInfo::ChangePos);
    // Adds the tool operations to the same builder, so they appear beside the ones above as
    // operations of one component.
    RegisterToolUseBindings(b);
    // Run-time state such as the tool in hand is bound along with the designer-set references. A
    // write through these fields skips ChangePickedupObject, so models, colliders and buttons do
    // not follow it.
    b.Field("pickedObjectType", &PlayerInfo::pickedObjectType);
    b.Field("pickedObjectType_Old", &PlayerInfo::pickedObjectType_Old);
    b.Field("startRayCast", &PlayerInfo::startRayCast);
    b.Field("pickedObject_Num", &PlayerInfo::pickedObject_Num);
    b.Field("pickedObject", &PlayerInfo::pickedObject);
    b.Field("pickedObject_Old", &PlayerInfo::pickedObject_Old);
    b.Field("pickedPropsObject", &PlayerInfo::pickedPropsObject);
    b.Field("droppedObjects", &PlayerInfo::droppedObjects);
    b.Field("resetingDroppedObjects", &PlayerInfo::resetingDroppedObjects);
    b.Field("useableObjects", &PlayerInfo::useableObjects).Required();
    b.Field("pickedProps_Pos", &PlayerInfo::pickedProps_Pos).Required();
    b.Field("pickedObject_Pos", &PlayerInfo::pickedObject_Pos);
    b.Field("firstPersonController", &PlayerInfo::firstPersonController);
    b.Field("pointerImage", &PlayerInfo::pointerImage).Required();
    b.Field("pointerAdImage", &PlayerInfo::pointerAdImage);
    b.Field("pointerText", &PlayerInfo::pointerText).Required();
    b.Field("pointerCounterText", &PlayerInfo::pointerCounterText);
    b.Field("pointerCoinsBG", &PlayerInfo::pointerCoinsBG);
    b.Field("inspectionResult", &PlayerInfo::inspectionResult);
    b.Field("nailPrefab", &PlayerInfo::nailPrefab).Required();
    b.Field("bulletPrefab", &PlayerInfo::bulletPrefab).Required();
    b.Field("bullet_AK47_Prefab", &PlayerInfo::bullet_AK47_Prefab).Required();
    b.Field("bananaPrefab", &PlayerInfo::bananaPrefab).Required();
    b.Field("eggPrefab", &PlayerInfo::eggPrefab).Required();
    b.Field("rocketPrefab", &PlayerInfo::rocketPrefab).Required();
    b.Field("crowPrefab", &PlayerInfo::crowPrefab).Required();
    b.Field("nailHitParticles", &PlayerInfo::nailHitParticles);
    b.Field("bulletHitParticles", &PlayerInfo::bulletHitParticles);
    b.Field("rocketHitParticles", &PlayerInfo::rocketHitParticles);
    b.Field("crowHitParticles", &PlayerInfo::crowHitParticles);
    b.Field("eggHitParticles", &PlayerInfo::eggHitParticles);
    b.Field("distance", &PlayerInfo::distance);
    b.Field("maxDistance", &PlayerInfo::maxDistance);
    b.Field("defaultDistance", &PlayerInfo::defaultDistance);
    b.Field("fullScannerStarted", &PlayerInfo::fullScannerStarted);
    b.Field("myObject", &PlayerInfo::myObject);
    b.Field("triggers", &PlayerInfo::triggers);
    b.Field("triggers_AfterBtn", &PlayerInfo::triggers_AfterBtn);
    b.Field("layersToCheck", &PlayerInfo::layersToCheck);
    b.Field("destinationPoint", &PlayerInfo::destinationPoint);
    b.Field("destinationScale", &PlayerInfo::destinationScale);
    b.Field("destinationPosition", &PlayerInfo::destinationPosition);
    b.Field("destinationRotation", &PlayerInfo::destinationRotation);
    b.Field("myHitInfo", &PlayerInfo::myHitInfo);
    b.Field("outlineObject", &PlayerInfo::outlineObject);
    b.Field("shoot", &PlayerInfo::shoot);
    b.Field("weaponsPrefabs", &PlayerInfo::weaponsPrefabs).Required();
    b.Field("hitting", &PlayerInfo::hitting);
}

}  // namespace gameplay
