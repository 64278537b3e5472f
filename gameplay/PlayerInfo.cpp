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

namespace gameplay {

using engine::GameObject;
using engine::Ref;
using Tool = StaticVariables::UseableObjectType;
using ItemType = StaticVariables::ItemType;
using TriggerType = StaticVariables::TriggerType;
using Gender = StaticVariables::Gender;
using Yes_No = StaticVariables::UseableObjectByVideo;
using TransformValues = StaticVariables::TransformValues;

namespace {

// How close a flying object must come to its goal to land.
constexpr float kLandingDistance = 0.15f;
constexpr float kWearLandingDistance = 0.1f;
// Scale of a desk tool or a sold item at the end of its flight, and of carried clothes.
constexpr float kFlightScale = 0.5f;
constexpr float kCarriedClothesScale = 0.65f;
constexpr float kDroppedClothesScale = 0.85f;
// A thrown object: its mass, the push it gets and how long it flies before it is put back.
constexpr float kThrownMass = 5;
constexpr float kThrowImpulse = 25;
constexpr float kThrowPutBackDelay = 2;
// The look limits with something in the hand: a little above the desk, well down onto it.
constexpr float kMinPitch = -15;
constexpr float kMaxPitch = 75;

// The six kinds a client can be dressed in.
bool IsWearable(ItemType t) {
    return t == ItemType::Hat || t == ItemType::Hair || t == ItemType::Shirt ||
           t == ItemType::Leg || t == ItemType::Feet || t == ItemType::Glasses;
}

// Clothes cut for one sex; hats and glasses fit everybody.
bool NeedsSameGender(ItemType t) {
    return t == ItemType::Hair || t == ItemType::Shirt || t == ItemType::Leg || t == ItemType::Feet;
}

// Desk objects from the scanner to the eggs tray put a tool into the hand.
bool GivesTool(Tool t) {
    return static_cast<int>(t) >= static_cast<int>(Tool::Scanner) &&
           static_cast<int>(t) <= static_cast<int>(Tool::EggsTray);
}

Triggers* TriggersOf(const Ref<GameObject>& g) {
    GameObject* o = g.get();
    return o ? o->GetComponent<Triggers>() : nullptr;
}

template <class C>
void SetObjectActive(const Ref<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject().SetActive(on);
}

// A rigid body leaves the object; it is let go of first, so nothing is left frozen. It leaves
// the simulation at once: removed only at the end of the frame, it would still pull the object
// it no longer owns off the place it has just been put back on.
void DestroyRigidbody(GameObject& g) {
    if (auto* rb = g.GetComponent<engine::Rigidbody>()) {
        rb->isKinematic = false;
        rb->SetEnabled(false);
        g.world().Destroy(*rb);
    }
}

void DisableBoxCollider(GameObject& g) {
    if (auto* box = g.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

// One step of a flight: t = rate * step length, kept within 0..1.
float BlendFactor(float rate) {
    const float dt = engine::World::Current().time().deltaTime;
    return std::clamp(rate * dt, 0.0f, 1.0f);
}

glm::vec3 Blend(const glm::vec3& v, const glm::vec3& goal, float t) { return v + t * (goal - v); }

glm::quat Blend(const glm::quat& q, const glm::quat& goal, float t) {
    return glm::slerp(q, goal, t);
}

// Entry `i` of a list of values, or null when it is out of range.
template <class T>
const T* EntryAt(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

// Places `g` by entry `i` of a recorded placement (local scale, world position and rotation).
bool PlaceFrom(GameObject& g, const TransformValues& values, int i) {
    const glm::vec3* scale = EntryAt(values.scales, i);
    const glm::vec3* position = EntryAt(values.positions, i);
    const glm::quat* rotation = EntryAt(values.rotations, i);
    if (!scale || !position || !rotation) return false;
    g.transform().localScale = *scale;
    g.transform().SetPosition(*position);
    g.transform().SetRotation(*rotation);
    return true;
}

// ---------------------------------------------------------------- the desk and the shelves
//
// The desk table and the shop shelves are the building's.

using ObjectList = std::vector<Ref<GameObject>>;
using TemplateList = std::vector<engine::ObjectTemplate>;

// One shelf of the shop: the templates a fresh item is made from, the items on it now, the
// group they stand in and where each one stood when the scene started.
struct Shelf {
    const TemplateList* templates = nullptr;
    ObjectList* live = nullptr;
    GameObject* parent = nullptr;
    const TransformValues* poses = nullptr;
};

std::optional<Shelf> ShelfFor(BuildingInfo& b, ItemType type, Gender gender) {
    auto panel = [&](int p) -> GameObject* {
        const Ref<GameObject>* r = EntryAt(b.shopPanels, p);
        return r ? r->get() : nullptr;
    };
    const bool girl = gender == Gender::Female;
    // Panels 1 to 4 hold the girls' range as their first child and the boys' as the second.
    auto group = [&](int p) { return Child(panel(p), girl ? 0 : 1); };
    switch (type) {
        case ItemType::Hat:
            return Shelf{&b.shopHats, &b.myShopHats, panel(0), &b.shopHatsTransformValues};
        case ItemType::Hair:
            return girl ? Shelf{&b.shopGirlHairs, &b.myShopGirlHairs, group(1),
                                &b.shopGirlHairsTransformValues}
                        : Shelf{&b.shopBoyHairs, &b.myShopBoyHairs, group(1),
                                &b.shopBoyHairsTransformValues};
        case ItemType::Shirt:
            return girl ? Shelf{&b.shopGirlShirts, &b.myShopGirlShirts, group(2),
                                &b.shopGirlShirtsTransformValues}
                        : Shelf{&b.shopBoyShirts, &b.myShopBoyShirts, group(2),
                                &b.shopBoyShirtsTransformValues};
        case ItemType::Leg:
            return girl ? Shelf{&b.shopGirlLegs, &b.myShopGirlLegs, group(3),
                                &b.shopGirlLegsTransformValues}
                        : Shelf{&b.shopBoyLegs, &b.myShopBoyLegs, group(3),
                                &b.shopBoyLegsTransformValues};
        case ItemType::Feet:
            return girl ? Shelf{&b.shopGirlFeet, &b.myShopGirlFeet, group(4),
                                &b.shopGirlFeetTransformValues}
                        : Shelf{&b.shopBoyFeet, &b.myShopBoyFeet, group(4),
                                &b.shopBoyFeetTransformValues};
        case ItemType::Glasses:
            return Shelf{&b.shopGlasses, &b.myShopGlasses, panel(5), &b.shopGlassesTransformValues};
        default:
            return std::nullopt;
    }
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
    AdvanceFlights();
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
    if (HoldsPlainDeskObject()) LetGoOfPlainDeskObject(false);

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

// ---------------------------------------------------------------- grab, wear, sell

void PlayerInfo::TakeIntoHand(Triggers& T) {
    // The object that was aimed at goes out of sight; what moves may be a stand-in for it.
    if (Triggers* aimed = triggers_AfterBtn.get()) aimed->gameObject().SetActive(false);
    GameObject& g = T.gameObject();
    g.SetActive(true);
    // The player's view carries it: the ray and the carry point both hang off the camera.
    GameObject* holder = &gameObject();
    if (auto* c = Controller())
        if (GameObject* cam = c->cameraObject.get()) holder = cam;
    g.SetParent(holder);
    FreezePlayer();
    T.picked = true;
    carriedLayer_ = g.layer();
    g.SetLayer(engine::Physics::kIgnoreRaycastLayer);
}

void PlayerInfo::StartDeskPick(Triggers& T) {
    FreezePlayer();
    ClientBodyColliders(true);
    ClientAllColliders(false, true);
    T.picked = true;
    T.gameObject().SetLayer(engine::Physics::kIgnoreRaycastLayer);
}

void PlayerInfo::GrabFunction() {
    Triggers* T = triggers_AfterBtn ? triggers_AfterBtn->targetTrigger.get() : nullptr;
    if (!T) return;
    GamePlayManager* gm = Manager();
    if (gm) gm->PlayClickSound(0);
    HideActionButtons();
    // The grab button is only offered with empty hands; so is every pick-up, whoever asks.
    if (!HandsFree()) return;

    GameObject& g = T->gameObject();
    switch (T->triggerType) {
        case TriggerType::Animal_Trigger:
            TakeIntoHand(*T);
            if (auto* path = g.GetComponent<engine::PathFollower>()) path->Stop();
            DisableBoxCollider(g);
            DestroyRigidbody(g);
            return;
        case TriggerType::AI_Trigger: {
            if (T->itemType == ItemType::None) return;
            TakeIntoHand(*T);
            std::erase_if(droppedObjects, [&](const Ref<GameObject>& d) { return d.get() == &g; });
            DisableBoxCollider(g);
            DestroyRigidbody(g);
            if (T->weaponType == StaticVariables::WeaponType::Gun) {
                ThrowGunAfterTime(3);
                ClientBodyColliders(true);
                ClientAllColliders(false, true);
            }
            return;
        }
        case TriggerType::PickableObject_Trigger: {
            if (T->useableObjectByVideo == Yes_No::Yes) {
                // The pick-up happens once the video has been watched.
                if (gm) gm->Get_Pickable_Object_Reward();
                return;
            }
            const Tool type = T->useableObjectType;
            const int t = static_cast<int>(type);
            if (type == Tool::None) {
                pickedObject_Pos = pickedProps_Pos;
            } else if (t >= static_cast<int>(Tool::Scanner) &&
                       t <= static_cast<int>(Tool::Breatheliser)) {
                if (const Ref<GameObject>* model = EntryAt(useableObjects, t - 1))
                    pickedObject_Pos = *model;
            }
            StartDeskPick(*T);
            return;
        }
        default:
            return;
    }
}

Triggers* PlayerInfo::ButtonTarget() const {
    return triggers_AfterBtn ? triggers_AfterBtn->targetTrigger.get() : nullptr;
}

void PlayerInfo::PickWatchedObject(Triggers* reachedFor) {
    // The video pays for the object reached for when it was asked, and only while the guard
    // still looks at it: never for another one he turned to meanwhile.
    PickByVideo(reachedFor && ButtonTarget() == reachedFor ? reachedFor : nullptr);
}

void PlayerInfo::PickObject_By_WatchAd() { PickByVideo(ButtonTarget()); }

void PlayerInfo::PickByVideo(Triggers* T) {
    SetCaption("");
    SetCounterCaption("");
    SetObjectActive(pointerAdImage, false);
    SetActive(pointerCoinsBG, false);
    // The video may end when the guard is looking elsewhere: only a desk object is picked.
    if (!T || T->triggerType != TriggerType::PickableObject_Trigger || !HandsFree()) return;
    const int t = static_cast<int>(T->useableObjectType);
    if (t >= static_cast<int>(Tool::BaseballBat) && t <= static_cast<int>(Tool::EggsTray))
        if (const Ref<GameObject>* model = EntryAt(useableObjects, t - 1))
            pickedObject_Pos = *model;
    StartDeskPick(*T);
}

void PlayerInfo::WearFunction() {
    Triggers* T = triggers_AfterBtn ? triggers_AfterBtn->targetTrigger.get() : nullptr;
    if (!T) return;
    if (GamePlayManager* gm = Manager()) gm->PlayClickSound(0);
    HideActionButtons();
    GameObject* carried = pickedPropsObject.get();
    Triggers* c = carried ? carried->GetComponent<Triggers>() : nullptr;
    AI_Info* ai = CurrentAI();
    if (T->triggerType != TriggerType::AI_Trigger || T->itemType == ItemType::None || !c || !ai ||
        !IsWearable(c->itemType))
        return;
    const Ref<ItemsSelection>* slotRef = ai->Slot(c->itemType);
    ItemsSelection* slot = slotRef ? slotRef->get() : nullptr;
    if (!slot || slot->haveItem) return;

    FreezePlayer();
    c->wear = true;
    wearDestinationTaken_ = false;
    carried->SetLayer(engine::Physics::kIgnoreRaycastLayer);
    GameObject* anchor = slot->parentObject.get();
    // Bigger hats sit on the second anchor.
    if (c->itemType == ItemType::Hat && c->num > 1 && slot->parentObject_Second)
        anchor = slot->parentObject_Second.get();
    if (anchor) carried->SetParent(anchor);
    DisableBoxCollider(*carried);
    DestroyRigidbody(*carried);
}

void PlayerInfo::SellFunction() {
    Triggers* T = triggers_AfterBtn ? triggers_AfterBtn->targetTrigger.get() : nullptr;
    if (!T) return;
    if (GamePlayManager* gm = Manager()) gm->PlayClickSound(0);
    HideActionButtons();
    GameObject* carried = pickedPropsObject.get();
    Triggers* c = carried ? carried->GetComponent<Triggers>() : nullptr;
    if (T->triggerType != TriggerType::Shop_Trigger || !c) return;
    BuildingInfo* b = Building();
    if (b) b->Change_ShopPerson_Idle_Animation();
    FreezePlayer();
    if (b && b->shop) carried->SetParent(b->shop.get());
    c->droped = true;
    carried->SetLayer(engine::Physics::kIgnoreRaycastLayer);
}

void PlayerInfo::ThrowFunction() { ThrowPickedupObject(true); }

// ---------------------------------------------------------------- letting go

void PlayerInfo::Launch(GameObject& X, bool throwByBtn) {
    if (throwByBtn) {
        auto* rb = X.GetComponent<engine::Rigidbody>();
        if (!rb) rb = &X.AddComponent<engine::Rigidbody>();
        rb->mass = kThrownMass;
        rb->isKinematic = false;
        if (auto* box = X.GetComponent<engine::BoxCollider>()) {
            box->SetEnabled(true);
            box->isTrigger = false;
        }
        X.SetActive(true);
        glm::vec3 forward = transform().forward();
        if (auto* c = Controller())
            if (GameObject* cam = c->cameraObject.get()) forward = cam->transform().forward();
        rb->AddForce(forward * kThrowImpulse, engine::ForceMode::Impulse);
    } else {
        X.SetActive(true);
    }
}

void PlayerInfo::LetGoOfPlainDeskObject(bool throwByBtn) {
    GameObject* X = pickedObject.get();
    if (!X) return;
    int index = -1;
    if (BuildingInfo* b = Building())
        for (int i = 0; i < static_cast<int>(b->pickupObjects_OnTable.size()); ++i)
            if (b->pickupObjects_OnTable[static_cast<size_t>(i)].get() == X) index = i;
    X->SetParent(plainDeskObjectParent_.get());
    plainDeskObjectParent_.reset();
    if (GameObject* p = pickedProps_Pos.get()) {
        X->transform().SetPosition(p->transform().position());
        X->transform().SetRotation(p->transform().rotation());
    }
    Launch(*X, throwByBtn);
    const auto* t = X->GetComponent<Triggers>();
    pickedObjectType_Old = t ? t->useableObjectType : Tool::None;
    pickedObject_Old = pickedObject;
    X->SetLayer(0);
    pickedObject.reset();
    if (index >= 0) StartSequence(PutBackDeskObject(throwByBtn ? kThrowPutBackDelay : 0, index));
}

void PlayerInfo::ThrowPickedupObject(bool throwByBtn) {
    HideActionButtons();
    ClientBodyColliders(false);
    if (tools.For(pickedObjectType).kind == ToolKind::Stamp)
        ClientAllColliders(false, true);
    else
        ClientAllColliders(true, true);
    fullScannerStarted = false;

    if (HoldsPlainDeskObject()) {
        LetGoOfPlainDeskObject(throwByBtn);
        return;
    }

    GameObject* X = nullptr;
    GameObject* carryPoint = pickedProps_Pos.get();
    const bool tool = ToolInHand();
    if (tool) {
        BuildingInfo* b = Building();
        const Ref<GameObject>* entry =
            b ? EntryAt(b->pickupObjects_OnTable, pickedObject_Num) : nullptr;
        X = entry ? entry->get() : nullptr;
    } else {
        X = pickedPropsObject.get();
        if (X) {
            BuildingInfo* b = Building();
            X->SetParent(b ? b->extraObjects.get() : nullptr);
        }
    }
    if (X && carryPoint) {
        X->transform().SetPosition(carryPoint->transform().position());
        X->transform().SetRotation(carryPoint->transform().rotation());
    }
    if (!tool && !X) return;

    if (X) Launch(*X, throwByBtn);
    const float delay = throwByBtn ? kThrowPutBackDelay : 0;

    if (tool) {
        const Tool was = pickedObjectType;
        pickedObjectType_Old = was;
        pickedObject_Old = pickedObject;
        if (X) X->SetLayer(0);
        ChangePickedupObject(0);
        // The next pick of a scanner starts with a blank screen.
        const ToolRow& row = tools.For(was);
        if (row.kind == ToolKind::Scan) ClearScanner(pickedObject_Old.get());
        if (row.solidClient) ClientBoxIsTrigger(true);
    } else {
        // Let go of, it can be aimed at again.
        X->SetLayer(carriedLayer_);
    }
    ChangePos(delay);
}

engine::SequenceHandle PlayerInfo::ChangePos(float sec) {
    if (GameObject* carried = pickedPropsObject.get()) {
        droppedObjects.push_back(engine::RefOf(*carried));
        pickedPropsObject.reset();
        if (resetingDroppedObjects) return {};  // the running put-back takes this one too
        return StartSequence(PutBackDropped(sec));
    }
    const int type = static_cast<int>(pickedObjectType_Old);
    const int index =
        type >= static_cast<int>(Tool::Hands) && type <= static_cast<int>(Tool::EggsTray) ? type - 1
                                                                                          : 0;
    return StartSequence(PutBackDeskObject(sec, index));
}

engine::Sequence PlayerInfo::PutBackDropped(float sec) {
    while (!droppedObjects.empty()) {
        resetingDroppedObjects = true;
        co_await engine::Wait(sec);
        // Objects picked up again meanwhile have left the list; destroyed ones are skipped.
        std::erase_if(droppedObjects, [](const Ref<GameObject>& d) { return !d; });
        if (droppedObjects.empty()) break;
        GameObject& obj = *droppedObjects.front();
        if (auto* rb = obj.GetComponent<engine::Rigidbody>()) rb->isKinematic = false;
        BuildingInfo* b = Building();
        GameObject* drops = b ? b->propsDrop_Pos.get() : nullptr;
        if (drops && drops->childCount() > 0) {
            GameObject& spot = drops->GetChild(world().random().Range(0, drops->childCount()));
            if (const Triggers* t = obj.GetComponent<Triggers>()) {
                const ItemType k = t->itemType;
                if (k == ItemType::Hat || k == ItemType::Hair || k == ItemType::Shirt ||
                    k == ItemType::Jacket || k == ItemType::Leg)
                    obj.transform().localScale = glm::vec3(kDroppedClothesScale);
            }
            obj.transform().SetPosition(spot.transform().position());
            obj.transform().SetRotation(spot.transform().rotation());
        }
        // On the drop point it can be taken again.
        if (auto* box = obj.GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
        droppedObjects.erase(droppedObjects.begin());
        resetingDroppedObjects = false;
    }
    resetingDroppedObjects = false;
}

engine::Sequence PlayerInfo::PutBackDeskObject(float sec, int index) {
    co_await engine::Wait(sec);
    PutDeskObjectBack(index);
}

engine::SequenceHandle PlayerInfo::ThrowGunAfterTime(float sec) {
    return StartSequence(ThrowGunAfterTimeSequence(sec));
}

engine::Sequence PlayerInfo::ThrowGunAfterTimeSequence(float sec) {
    co_await engine::Wait(sec);
    if (ToolInHand()) ThrowPickedupObject(false);
}

// ---------------------------------------------------------------- the flights

void PlayerInfo::AdvanceFlights() {
    Triggers* after = triggers_AfterBtn.get();
    Triggers* T = after ? after->targetTrigger.get() : nullptr;
    if (!T) return;
    switch (T->triggerType) {
        case TriggerType::PickableObject_Trigger:
            if (T->picked) FlyDeskTool(*T);
            break;
        case TriggerType::AI_Trigger:
            if (T->picked) FlyItem(*T);
            FlyWear(*T);
            break;
        case TriggerType::Shop_Trigger:
            FlySale(*T);
            break;
        case TriggerType::Animal_Trigger:
            if (T->picked) FlyAnimal(*T);
            break;
        default:
            break;
    }
}

void PlayerInfo::SpeakPickLine(Tool type) {
    SoundController* s = SoundController::instance.get();
    AI_Info* ai = CurrentAI();
    if (!s || !ai) return;
    if (ClientLine line = tools.For(type).pickLine) ai->Play_Dialogue(s->*line, "Idle");
}

void PlayerInfo::FlyDeskTool(Triggers& T) {
    GameObject* point = pickedObject_Pos.get();
    if (!point) return;
    engine::Transform& tr = T.transform();
    const float t = BlendFactor(T.speed);
    tr.localScale = Blend(tr.localScale, glm::vec3(kFlightScale), t);
    tr.SetPosition(Blend(tr.position(), point->transform().position(), t));
    tr.SetRotation(Blend(tr.rotation(), point->transform().rotation(), t));
    if (glm::distance(tr.position(), point->transform().position()) >= kLandingDistance) return;

    T.picked = false;
    tr.localScale = glm::vec3(kFlightScale);
    tr.SetPosition(point->transform().position());
    tr.SetRotation(point->transform().rotation());
    ReleasePlayer();
    if (GamePlayManager* gm = Manager()) ShowButton(gm->throwBtn);
    const Tool type = T.useableObjectType;
    if (GivesTool(type)) {
        // The in-hand model stands in for it (and becomes pickedObject).
        T.gameObject().SetActive(false);
        ChangePickedupObject(static_cast<int>(type) - 1);
        if (tools.For(type).kind == ToolKind::Stamp)
            if (AI_Info* ai = CurrentAI()) {
                ai->inBattle = false;
                ai->Idle();
            }
        SpeakPickLine(type);
    } else {
        // No in-hand model: the object itself is held at the carry point.
        GameObject& g = T.gameObject();
        pickedObject = engine::RefOf(g);
        GameObject* parent = g.parent();
        plainDeskObjectParent_ = parent ? engine::RefOf(*parent) : Ref<GameObject>();
        g.SetParent(pickedProps_Pos.get());
    }
}

void PlayerInfo::FlyItem(Triggers& T) {
    GameObject* point = pickedProps_Pos.get();
    if (!point) return;
    engine::Transform& tr = T.transform();
    const float t = BlendFactor(T.speed);
    const bool weapon = IsWeapon(T.itemType);
    if (!weapon) tr.localScale = Blend(tr.localScale, glm::vec3(kFlightScale), t);
    tr.SetPosition(Blend(tr.position(), point->transform().position(), t));
    tr.SetRotation(Blend(tr.rotation(), point->transform().rotation(), t));
    if (glm::distance(tr.position(), point->transform().position()) >= kLandingDistance) return;

    T.picked = false;
    if (weapon) {
        ClientBodyColliders(true);
    } else {
        ClientBodyColliders(false);
        const ItemType k = T.itemType;
        if (k == ItemType::Hat || k == ItemType::Hair || k == ItemType::Jacket ||
            k == ItemType::Shirt || k == ItemType::Leg)
            tr.localScale = glm::vec3(kCarriedClothesScale);
    }
    tr.SetPosition(point->transform().position());
    tr.SetRotation(point->transform().rotation());
    ReleasePlayer();
    pickedPropsObject = engine::RefOf(T.gameObject());
    if (GamePlayManager* gm = Manager()) ShowButton(gm->throwBtn);
    ClientAllColliders(false, true);

    AI_Info* ai = CurrentAI();
    auto wearTargetOn = [&](ItemType k) {
        if (!ai) return;
        const Ref<ItemsSelection>* slot = ai->Slot(k);
        if (slot && *slot) ai->Enable_Wear_Coliders((*slot)->parentObject.get(), true);
    };

    if (T.itemFromShop == Yes_No::Yes) {
        T.itemFromShop = Yes_No::No;
        T.itemWore = Yes_No::No;
        wearTargetOn(T.itemType);
        Restock(T);
        return;
    }
    if (IsWearable(T.itemType)) {
        wearTargetOn(T.itemType);
        if (T.itemWore == Yes_No::Yes) {
            T.itemWore = Yes_No::No;
            if (ItemsSelection* slot = T.itemsSelection.get()) {
                // The slot's own copy of the item is no longer worn either.
                if (const Ref<GameObject>* own = EntryAt(slot->itemsList, T.num))
                    if (Triggers* o = TriggersOf(*own)) o->itemWore = Yes_No::No;
                slot->Remove_Item(false);
            }
            SoundController* s = SoundController::instance.get();
            if (s && ai)
                ai->Play_Dialogue(T.itemType == ItemType::Leg ? s->pantsRemove : s->clothesRemove,
                                  "Idle");
        }
        return;
    }
    if (ItemsSelection* slot = T.itemsSelection.get()) slot->Remove_Item(false);
}

void PlayerInfo::Restock(Triggers& T) {
    BuildingInfo* b = Building();
    AI_Info* ai = CurrentAI();
    if (!b) return;
    const Gender gender = ai ? ai->gender : T.gender;
    std::optional<Shelf> shelf = ShelfFor(*b, T.itemType, gender);
    if (!shelf || !shelf->templates || !shelf->live) return;
    const engine::ObjectTemplate* recipe = EntryAt(*shelf->templates, T.shopNum);
    if (!recipe) {
        engine::LogWarning("PlayerInfo: no shop template " + std::to_string(T.shopNum) + " for " +
                           StaticVariables::Name(T.itemType));
        return;
    }
    // The fresh item is numbered and marked as stock before it sets itself up, so it takes
    // its colour as the taken one had it.
    world().BeginBuild();
    GameObject& clone = world().Instantiate(*recipe, shelf->parent);
    if (auto* c = clone.GetComponent<Triggers>()) {
        c->num = T.num;
        c->matNum = T.matNum;
        c->shopNum = T.shopNum;
        c->itemFromShop = Yes_No::Yes;
    }
    world().EndBuild();
    if (T.shopNum >= 0) {
        if (static_cast<int>(shelf->live->size()) <= T.shopNum)
            shelf->live->resize(static_cast<size_t>(T.shopNum) + 1);
        (*shelf->live)[static_cast<size_t>(T.shopNum)] = engine::RefOf(clone);
    }
    if (shelf->poses) PlaceFrom(clone, *shelf->poses, T.shopNum);
    clone.SetActive(true);
}

void PlayerInfo::FlyWear(Triggers& T) {
    GameObject* carried = pickedPropsObject.get();
    Triggers* c = carried ? carried->GetComponent<Triggers>() : nullptr;
    if (!c || !c->wear) return;
    AI_Info* ai = CurrentAI();
    const Ref<ItemsSelection>* slotRef = ai ? ai->Slot(c->itemType) : nullptr;
    ItemsSelection* slot = slotRef ? slotRef->get() : nullptr;
    if (!slot) return;
    if (!wearDestinationTaken_) {
        destinationPoint = slot->parentObject;
        const auto& poses = slot->itemsTransformValues;
        if (const auto* s = EntryAt(poses.scales, c->num)) destinationScale = *s;
        if (const auto* p = EntryAt(poses.positions, c->num)) destinationPosition = *p;
        if (const auto* r = EntryAt(poses.rotations, c->num)) destinationRotation = *r;
        wearDestinationTaken_ = true;
    }
    engine::Transform& tr = carried->transform();
    tr.localScale = Blend(tr.localScale, destinationScale, BlendFactor(2 * T.speed));
    const float t = BlendFactor(T.speed);
    tr.localPosition = Blend(tr.localPosition, destinationPosition, t);
    tr.localRotation = Blend(tr.localRotation, destinationRotation, t);
    if (glm::distance(tr.localPosition, destinationPosition) >= kWearLandingDistance) return;

    c->wear = false;
    wearDestinationTaken_ = false;
    tr.localScale = destinationScale;
    tr.localPosition = destinationPosition;
    tr.localRotation = destinationRotation;
    ReleasePlayer();
    pickedPropsObject.reset();
    carried->SetActive(false);
    ai->Enable_Body_Colliders(false);
    ai->Enable_All_AI_Colliders(true, true);
    ai->Enable_Wear_Coliders(slot->parentObject.get(), false);
    slot->Add_Item(*c);
    if (SoundController* s = SoundController::instance.get())
        ai->Play_Dialogue(c->itemType == ItemType::Feet ? s->pantsWear : s->clothesWear, "Idle");
}

void PlayerInfo::FlySale(Triggers& T) {
    (void)T;
    GameObject* carried = pickedPropsObject.get();
    Triggers* c = carried ? carried->GetComponent<Triggers>() : nullptr;
    BuildingInfo* b = Building();
    GameObject* point = b ? b->propsSell_Pos.get() : nullptr;
    if (!c || !c->droped || !point) return;
    engine::Transform& tr = carried->transform();
    const float t = BlendFactor(c->speed);
    tr.localScale = Blend(tr.localScale, glm::vec3(kFlightScale), t);
    tr.SetPosition(Blend(tr.position(), point->transform().position(), t));
    tr.SetRotation(Blend(tr.rotation(), point->transform().rotation(), t));
    if (glm::distance(tr.position(), point->transform().position()) >= kLandingDistance) return;

    c->droped = false;
    tr.localScale = glm::vec3(kFlightScale);
    tr.SetPosition(point->transform().position());
    tr.SetRotation(point->transform().rotation());
    ReleasePlayer();
    pickedPropsObject.reset();
    carried->SetActive(false);
    ClientBodyColliders(false);
    ClientAllColliders(true, true);
    SetActive(pointerCoinsBG, false);
    if (GamePlayManager* gm = Manager()) {
        gm->UpdateCoinsText(c->price);
        if (GameObject* shop = b->shop.get())
            if (Triggers* counter = shop->GetComponent<Triggers>())
                if (GameObject* cash = counter->cashParticles.get())
                    gm->EnableObjectForSometime(0.85f, cash);
    }
}

void PlayerInfo::FlyAnimal(Triggers& T) {
    GameObject* point = pickedProps_Pos.get();
    if (!point) return;
    engine::Transform& tr = T.transform();
    const float t = BlendFactor(T.speed);
    tr.SetPosition(Blend(tr.position(), point->transform().position(), t));
    tr.SetRotation(Blend(tr.rotation(), point->transform().rotation(), t));
    if (glm::distance(tr.position(), point->transform().position()) >= kLandingDistance) return;

    T.picked = false;
    tr.SetPosition(point->transform().position());
    tr.SetRotation(point->transform().rotation());
    ReleasePlayer();
    if (ItemsSelection* slot = T.itemsSelection.get()) slot->Remove_Item(false);
    pickedPropsObject = engine::RefOf(T.gameObject());
    if (GamePlayManager* gm = Manager()) ShowButton(gm->throwBtn);
    ClientBodyColliders(false);
    ClientAllColliders(false, true);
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
