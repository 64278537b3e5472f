// The guard's crosshair, hands and the flights of what he takes and lets go.
#include "gameplay/PlayerInfo.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/FieldValues.h"
#include "engine/FirstPersonController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Outline.h"
#include "engine/PathFollower.h"
#include "engine/PreferenceStore.h"
#include "engine/Rigidbody.h"
#include "engine/Text.h"
#include "engine/World.h"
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

using engine::GameObject;
using engine::Ref;
using Tool = StaticVariables::UseableObjectType;
using ItemType = StaticVariables::ItemType;
using TriggerType = StaticVariables::TriggerType;
using Gender = StaticVariables::Gender;
using Yes_No = StaticVariables::UseableObjectByVideo;
using TransformValues = StaticVariables::TransformValues;
using guard::DestroyRigidbody;
using guard::EntryAt;
using guard::IsWearable;
using guard::PlaceFrom;
using guard::SetObjectActive;
using guard::TriggersOf;

namespace {

// The look limits with something in the hand: a little above the desk, well down onto it.
constexpr float kMinPitch = -15;
constexpr float kMaxPitch = 75;

// Clothes cut for one sex; hats and glasses fit everybody.
bool NeedsSameGender(ItemType t) {
    return t == ItemType::Hair || t == ItemType::Shirt || t == ItemType::Leg || t == ItemType::Feet;
}

}  // namespace

// ---------------------------------------------------------------- lookups

bool PlayerInfo::IsWeapon(StaticVariables::ItemType t) {
    return t == ItemType::Weapon_L || t == ItemType::Weapon_R || t == ItemType::Weapon_Hidden;
}

bool PlayerInfo::IsAnimal(StaticVariables::ItemType t) {
    return t == ItemType::Animal || t == ItemType::Animal_Hidden;
}

bool PlayerInfo::IsBeeSwarm(const Triggers& t) {
    return IsAnimal(t.itemType) && t.animalType == StaticVariables::AnimalType::Bee;
}

BuildingInfo* PlayerInfo::Building() {
    GamePlayManager* gm = Manager();
    return gm ? gm->buildingInfo.get() : nullptr;
}

AI_Info* PlayerInfo::CurrentAI() {
    GamePlayManager* gm = Manager();
    return gm ? gm->currentAI.get() : nullptr;
}

engine::FirstPersonController* PlayerInfo::Controller() const {
    if (engine::FirstPersonController* c = firstPersonController.get()) return c;
    return gameObject().GetComponentInChildren<engine::FirstPersonController>(true);
}

bool PlayerInfo::ToolInHand() const {
    return pickedObjectType != Tool::Hands && pickedObjectType != Tool::None;
}

bool PlayerInfo::HoldsPlainDeskObject() const { return !ToolInHand() && pickedObject; }

bool PlayerInfo::HandsFree() const { return !ToolInHand() && !pickedObject && !pickedPropsObject; }

// ---------------------------------------------------------------- engine

void PlayerInfo::Awake() {
    if (!firstPersonController)
        if (auto* c = gameObject().GetComponentInChildren<engine::FirstPersonController>(true))
            firstPersonController = engine::RefOf(*c);
}

void PlayerInfo::OnEnable() {
    maxDistance = 100;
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
    startRayCast = false;
    if (auto* c = Controller()) c->controllerOn = false;
}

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

void PlayerInfo::HideActionButtons() {
    GamePlayManager* gm = Manager();
    if (!gm) return;
    for (auto* b : {&gm->sellBtn, &gm->useBtn, &gm->grabBtn, &gm->wearBtn, &gm->throwBtn})
        HideButton(*b);
}

void PlayerInfo::SetCaption(const std::string& text) { SetText(pointerText, text); }

void PlayerInfo::SetCounterCaption(const std::string& text) { SetText(pointerCounterText, text); }

void PlayerInfo::WithdrawOffers(const Ref<engine::Button>* kept) {
    SetActive(pointerCoinsBG, false);
    SetObjectActive(pointerAdImage, false);
    if (GamePlayManager* gm = Manager())
        for (auto* b : {&gm->sellBtn, &gm->useBtn, &gm->grabBtn, &gm->wearBtn})
            if (b != kept) HideButton(*b);
}

void PlayerInfo::Retarget(GameObject& hit, const Ref<engine::Button>* offered) {
    // Whatever the last target offered goes with it: a grab button left standing over a video
    // desk object, or a sale badge over the client, would act on the wrong thing.
    if (myObject.get() != &hit) WithdrawOffers(offered);
    distance = maxDistance;
    myObject = engine::RefOf(hit);
}

void PlayerInfo::MakeTarget(GameObject& hit, const Ref<engine::Button>& button) {
    Retarget(hit, &button);
    ShowButton(button);
}

void PlayerInfo::MakeUseTarget(GameObject& hit, int picture) {
    GamePlayManager* gm = Manager();
    Retarget(hit, gm ? &gm->useBtn : nullptr);
    if (!gm) return;
    ShowButton(gm->useBtn);
    SetUsePicture(picture);
}

void PlayerInfo::SetUsePicture(int picture) {
    GamePlayManager* gm = Manager();
    if (!gm || picture < 0) return;
    engine::Button* button = gm->useBtn.get();
    engine::Image* image = button ? button->image() : nullptr;
    const engine::Sprite* sprite = EntryAt(gm->useBtnSprites, picture);
    if (!image || !sprite) return;
    // Targeting refreshes the picture on every step; only a real change resizes the image.
    if (image->sprite == *sprite) return;
    image->sprite = *sprite;
    image->SetNativeSize();
}

int PlayerInfo::PaidUsePicture() const {
    AI_Info* ai = CurrentAI();
    GameObject* prop = pickedPropsObject.get();
    if (!ai || !prop) return -1;
    if (ai->VIPClient == LevelInfo::FunObjects::Yes) return 0;
    switch (engine::Prefs().GetInt(ai->gameObject().name + prop->name, 0)) {
        case 0:
            return 1;  // a rewarded video first
        case 1:
            return 0;
        default:
            return -1;
    }
}

bool PlayerInfo::CarryingUsableProp() const {
    const Triggers* t = TriggersOf(pickedPropsObject);
    if (!t) return false;
    if (IsWeapon(t->itemType)) return t->weaponType != StaticVariables::WeaponType::None;
    return IsBeeSwarm(*t);
}

void PlayerInfo::ClientBodyColliders(bool on) {
    if (AI_Info* ai = CurrentAI()) ai->Enable_Body_Colliders(on);
}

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

void PlayerInfo::RotatePlayerViewByName(std::string objectName) {
    GameObject* g = world().FindIncludingInactive(objectName);
    if (!g) {
        engine::LogWarning("PlayerInfo.RotatePlayerView: no object '" + objectName + "'");
        return;
    }
    RotatePlayerView(g);
}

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

    pickedObjectType = static_cast<Tool>(num + 1);
    for (const auto& model : useableObjects) SetActive(model, false);
    fullScannerStarted = false;
    pickedObject_Num = num;
    if (auto* c = Controller()) {
        c->minPitch = kMinPitch;
        c->maxPitch = kMaxPitch;
    }
    SetObjectActive(pointerImage, true);
    const Ref<GameObject>* model = EntryAt(useableObjects, num);
    if (model) SetActive(*model, true);

    if (pickedObjectType == Tool::Hands) {
        pickedObject.reset();
        ClientBodyColliders(false);
        ClientAllColliders(true, false);
    } else {
        pickedObject = model ? *model : Ref<GameObject>();
        if (GamePlayManager* gm = Manager()) ShowButton(gm->throwBtn);
        const ToolRow& row = tools.For(pickedObjectType);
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
    Remove_RayCast_Target();
}

PlayerInfo::Ray PlayerInfo::CrosshairRay() const {
    if (auto* c = Controller())
        if (GameObject* cam = c->cameraObject.get())
            return {cam->transform().position(), cam->transform().forward()};
    return {transform().position(), transform().forward()};
}

void PlayerInfo::Project_RayCast() {
    if (!startRayCast) return;
    const Ray ray = CrosshairRay();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, distance, layersToCheck, hit)) return;
    LookPastClientBox(ray, hit);
    myHitInfo = hit;
    GameObject* obj = hit.gameObject.get();
    if (!obj) return;

    if (Triggers* T = obj->GetComponent<Triggers>()) {
        triggers = engine::RefOf(*T);
        triggers_AfterBtn = triggers;
        TargetTriggerHit(*obj, *T);
        return;
    }

    // Something that is not a game object of ours: a wall, the floor, the desk itself.
    Remove_RayCast_Target();
    if (ToolInHand()) {
        if (tools.For(pickedObjectType).worksAtAnything) MakeUseTarget(*obj, 0);
    } else if (pickedPropsObject && CarryingUsableProp()) {
        MakeUseTarget(*obj, PaidUsePicture());
    }
}

void PlayerInfo::LookPastClientBox(const Ray& ray, engine::RaycastHit& hit) const {
    const engine::Collider* box = hit.collider.get();
    GameObject* obj = hit.gameObject.get();
    const AI_Info* ai = obj ? obj->GetComponent<AI_Info>() : nullptr;
    if (!ai || !box || !box->isTrigger) return;
    engine::RaycastHit behind;
    if (!engine::Physics::RaycastSolid(ray.origin, ray.direction, distance, layersToCheck, behind))
        return;
    GameObject* seen = behind.gameObject.get();
    const Triggers* t = seen ? seen->GetComponent<Triggers>() : nullptr;
    if (t && t->triggerType == TriggerType::AI_Trigger && t->itemType != ItemType::None &&
        seen->GetComponentInParent<AI_Info>() == ai)
        hit = behind;
}

void PlayerInfo::TargetTriggerHit(GameObject& hit, Triggers& T) {
    GamePlayManager* gm = Manager();
    switch (T.triggerType) {
        case TriggerType::PickableObject_Trigger: {
            if (!HandsFree()) return;
            Retarget(hit, gm ? &gm->grabBtn : nullptr);
            SetCaption(T.info + "\nPickable Object");
            Change_Outline_Object(&T, true);
            // Behind a video the marker shows, otherwise the grab button: never both.
            const bool byVideo = T.useableObjectByVideo == Yes_No::Yes;
            SetObjectActive(pointerAdImage, byVideo);
            if (gm) Set_Button_Interactable(gm->grabBtn, !byVideo);
            return;
        }
        case TriggerType::AI_Trigger:
            TargetClientHit(hit, T);
            return;
        case TriggerType::Shop_Trigger: {
            GameObject* carried = pickedPropsObject.get();
            if (!carried || !gm) return;
            MakeTarget(hit, gm->sellBtn);
            const Triggers* c = carried->GetComponent<Triggers>();
            const int price = c ? c->price : 0;
            if (GameObject* badge = pointerCoinsBG.get()) {
                if (GameObject* label = Child(badge, 0))
                    if (auto* text = label->GetComponent<engine::Text>())
                        text->text = "+" + std::to_string(price) + "$";
                badge->SetActive(true);
            }
            Change_Outline_Object(&T, true);
            return;
        }
        case TriggerType::ShopBtn_Trigger: {
            MakeUseTarget(hit, 0);
            Change_Outline_Object(&T, true);
            using Btn = StaticVariables::ShopBtnType;
            if (T.shopBtnType == Btn::Sell) {
                SetCounterCaption("");
                return;
            }
            BuildingInfo* b = Building();
            if (!b) return;
            if (T.shopBtnType != Btn::None)
                b->CalculateUnockedCount(static_cast<int>(T.shopBtnType) - 1);
            SetCounterCaption(std::to_string(b->unlockedCount) + "/9");
            return;
        }
        case TriggerType::ShopPanelBtn_Trigger:
            if (pickedPropsObject || HoldsPlainDeskObject()) return;
            MakeUseTarget(hit, 0);
            Change_Outline_Object(&T, true);
            return;
        case TriggerType::Animal_Trigger:
            if (!HandsFree() || !gm) return;
            MakeTarget(hit, gm->grabBtn);
            Change_Outline_Object(&T, true);
            return;
        default:
            return;
    }
}

void PlayerInfo::TargetClientHit(GameObject& hit, Triggers& T) {
    GamePlayManager* gm = Manager();
    AI_Info* ai = CurrentAI();
    if (!ai || !ai->activeAI || !gm) {
        Remove_RayCast_Target();
        return;
    }

    if (ToolInHand()) {
        const ToolRow& row = tools.For(pickedObjectType);
        if (row.worksByAim) {
            // No button: the tool works on every step it is aimed at the client.
            Action();
            return;
        }
        MakeUseTarget(hit, 0);
        if (!row.clientCaption.empty()) SetCaption(row.clientCaption);
        return;
    }

    if (GameObject* carried = pickedPropsObject.get()) {
        const Triggers* c = carried->GetComponent<Triggers>();
        if (c && (IsWeapon(c->itemType) || IsAnimal(c->itemType))) {
            if (CarryingUsableProp()) MakeUseTarget(hit, PaidUsePicture());
            return;
        }
        // Anything else carried can only be put on, at an empty wear target of its own kind.
        if (!c || T.parentObject != Yes_No::Yes || T.itemType != c->itemType ||
            !IsWearable(c->itemType)) {
            Remove_RayCast_Target();
            return;
        }
        const Ref<ItemsSelection>* slot = ai->Slot(c->itemType);
        if (!slot || !*slot || (*slot)->haveItem) {
            Remove_RayCast_Target();
            return;
        }
        if (NeedsSameGender(c->itemType) && c->gender != ai->gender) return;
        MakeTarget(hit, gm->wearBtn);
        return;
    }

    if (HoldsPlainDeskObject()) {
        Remove_RayCast_Target();
        return;
    }

    // Bare hands: the body offers nothing, a worn or carried item can be taken off.
    if (T.itemType == ItemType::None) {
        Remove_RayCast_Target();
        return;
    }
    if (T.parentObject == Yes_No::No) {
        MakeTarget(hit, gm->grabBtn);
        Change_Outline_Object(&T, true);
    }
}

void PlayerInfo::Remove_RayCast_Target() {
    if (!myObject) return;
    WithdrawOffers(nullptr);
    SetCaption("");
    SetCounterCaption("");
    distance = defaultDistance;
    if (Triggers* t = triggers.get()) Change_Outline_Object(t, false);
    myObject.reset();
    triggers.reset();
    triggers_AfterBtn.reset();
}

void PlayerInfo::Change_Outline_Object(Triggers* T, bool enable) {
    engine::Outline* outline = T ? T->outline.get() : nullptr;
    if (outline && enable) {
        if (outlineObject.get() == T) return;
        if (Triggers* lit = outlineObject.get())
            if (engine::Outline* o = lit->outline.get()) o->OutlineOff();
        outline->OutlineOn();
        outlineObject = engine::RefOf(*T);
        return;
    }
    if (Triggers* lit = outlineObject.get())
        if (engine::Outline* o = lit->outline.get()) o->OutlineOff();
    outlineObject.reset();
}

void PlayerInfo::ChangeOutlineByName(std::string objectName, bool enable) {
    GameObject* g = world().FindIncludingInactive(objectName);
    Change_Outline_Object(g ? g->GetComponent<Triggers>() : nullptr, enable);
}

// ---------------------------------------------------------------- grab, wear, sell, throw

Triggers* PlayerInfo::ButtonTarget() const {
    return triggers_AfterBtn ? triggers_AfterBtn->targetTrigger.get() : nullptr;
}

void PlayerInfo::GrabFunction() { carrying_.GrabFunction(); }
void PlayerInfo::WearFunction() { carrying_.WearFunction(); }
void PlayerInfo::SellFunction() { carrying_.SellFunction(); }
void PlayerInfo::ThrowFunction() { carrying_.ThrowFunction(); }
void PlayerInfo::ThrowPickedupObject(bool throwByBtn) { carrying_.ThrowPickedupObject(throwByBtn); }
void PlayerInfo::PickObject_By_WatchAd() { carrying_.PickObject_By_WatchAd(); }
void PlayerInfo::PickWatchedObject(Triggers* reachedFor) {
    carrying_.PickWatchedObject(reachedFor);
}

engine::SequenceHandle PlayerInfo::ThrowGunAfterTime(float sec) {
    return carrying_.ThrowGunAfterTime(sec);
}

engine::SequenceHandle PlayerInfo::ChangePos(float sec) { return carrying_.ChangePos(sec); }

// ---------------------------------------------------------------- tool use

void PlayerInfo::ReleaseAfterTool() {
    startRayCast = true;
    if (engine::FirstPersonController* c = Controller()) c->controllerOn = true;
}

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

void PlayerInfo::RegisterToolUseBindings(engine::BindingBuilder<PlayerInfo>& b) {
    b.Op("UseFunction", &PlayerInfo::UseFunction)
        .Op("Action", &PlayerInfo::Action)
        .Op("Hit_AI", &PlayerInfo::Hit_AI);
}

// ---------------------------------------------------------------- inspect and bindings

void PlayerInfo::RegisterBindings(engine::BindingBuilder<PlayerInfo>& b) {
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
    RegisterToolUseBindings(b);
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
