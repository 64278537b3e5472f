/*
 * Moves objects through the guard's hands. Grab, wear and sell presses freeze the player and set a
 * flag on an object: `picked`, `wear` or `droped`. AdvanceFlights then eases the flagged object a
 * step at a time to the hand, the client's body or the shop counter, and the landing clears the
 * flag, releases the player and updates what the hand holds. A carried item is pickedPropsObject;
 * a desk object is pickedObject. Letting go starts a delayed sequence that moves an item to a drop
 * point or a desk object back to its place. The player's state is shared through `p_`.
 */
#include "gameplay/guard/Carrying.h"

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
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/SoundController.h"
#include "gameplay/Triggers.h"
#include "gameplay/guard/GuardHelpers.h"

namespace gameplay {

using namespace guard;

namespace {

// How close a flying object must come to its goal to land.
constexpr float kLandingDistance = 0.15f;
// Measured in the local space of the slot's anchor; the other flights compare world positions.
constexpr float kWearLandingDistance = 0.1f;
// Scale of a desk tool or a sold item at the end of its flight, and of carried clothes.
constexpr float kFlightScale = 0.5f;
constexpr float kCarriedClothesScale = 0.65f;
constexpr float kDroppedClothesScale = 0.85f;
// A thrown object: its mass, the push it gets and how long it flies before it is put back.
constexpr float kThrownMass = 5;
constexpr float kThrowImpulse = 25;
constexpr float kThrowPutBackDelay = 2;
// Desk objects from the scanner to the eggs tray put a tool into the hand.
bool GivesTool(Tool t) {
    // Compares enum positions, so the order of Tool matters: a value inserted between the two
    // bounds would count as a tool in the hand too.
    return static_cast<int>(t) >= static_cast<int>(Tool::Scanner) &&
           static_cast<int>(t) <= static_cast<int>(Tool::EggsTray);
}

void DisableBoxCollider(GameObject& g) {
    if (auto* box = g.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

// One step of a flight: t = rate * step length, kept within 0..1.
float BlendFactor(float rate) {
    // At rate 5 and a step of 0.02 s this gives 0.1, a tenth of the way still left. A slow step of
    // 0.3 s gives 1.5, cut to 1, so the object reaches its goal instead of shooting past it.
    const float dt = engine::World::Current().time().deltaTime;
    return std::clamp(rate * dt, 0.0f, 1.0f);
}

// Called again each step from the current value, this slows down near the goal and does not quite
// arrive, which is why the flights have a landing distance and then snap. With t at 0.1, an object
// 1 unit away is 0.9 away after one step and comes below 0.15 on the 19th.
glm::vec3 Blend(const glm::vec3& v, const glm::vec3& goal, float t) { return v + t * (goal - v); }

glm::quat Blend(const glm::quat& q, const glm::quat& goal, float t) {
    return glm::slerp(q, goal, t);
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

// Empty when the item type has a negative panel number, so callers must check the result before
// using it.
std::optional<Shelf> ShelfFor(BuildingInfo& b, ItemType type, Gender gender) {
    const int p = ShopShelves::PanelOf(type);
    if (p < 0) return std::nullopt;
    const Ref<GameObject>* r = EntryAt(b.shopPanels, p);
    GameObject* panel = r ? r->get() : nullptr;
    // Ranged panels hold the girls' range as their first child and the boys' as the second.
    GameObject* parent = !ShopShelves::HasRanges(p) ? panel
                         : gender == Gender::Female ? Child(panel, 0)
                                                    : Child(panel, 1);
    ShopShelf& shelf = b.shelves.At(p, gender);
    return Shelf{&shelf.templates, &shelf.items, parent, &shelf.places};
}

}  // namespace

// ---------------------------------------------------------------- grab, wear, sell

void Carrying::TakeIntoHand(Triggers& T) {
    // The object that was aimed at goes out of sight; what moves may be a stand-in for it.
    if (Triggers* aimed = p_.triggers_AfterBtn.get()) aimed->gameObject().SetActive(false);
    GameObject& g = T.gameObject();
    // Must follow the hiding above: when the aimed object and this one are the same, the other
    // order would leave it hidden during the flight.
    g.SetActive(true);
    // The player's view carries it: the ray and the carry point both hang off the camera.
    GameObject* holder = &p_.gameObject();
    if (auto* c = p_.Controller())
        if (GameObject* cam = c->cameraObject.get()) holder = cam;
    g.SetParent(holder);
    p_.FreezePlayer();
    T.picked = true;
    // Read before the next line overwrites it, so that ThrowPickedupObject can give the layer
    // back. One field is enough because a grab needs free hands.
    carriedLayer_ = g.layer();
    g.SetLayer(engine::Physics::kIgnoreRaycastLayer);
}

// Unlike TakeIntoHand, this leaves the object under its own parent, which FlyDeskTool records for
// a plain object on landing. The layer is not saved either: letting go of a desk object sets layer
// 0.
void Carrying::StartDeskPick(Triggers& T) {
    p_.FreezePlayer();
    p_.ClientBodyColliders(true);
    p_.ClientAllColliders(false, true);
    T.picked = true;
    T.gameObject().SetLayer(engine::Physics::kIgnoreRaycastLayer);
}

void Carrying::GrabFunction() {
    Triggers* T = p_.ButtonTarget();
    if (!T) return;
    GamePlayManager* gm = Manager();
    if (gm) gm->PlayClickSound(0);
    p_.HideActionButtons();
    // The grab button is only offered with empty hands; so is every pick-up, whoever asks.
    if (!p_.HandsFree()) return;

    GameObject& g = T->gameObject();
    switch (T->triggerType) {
        case TriggerType::Animal_Trigger:
            TakeIntoHand(*T);
            // A path, a collider or a rigidbody left at work could pull against the flight, so all
            // three are stopped or removed before it begins.
            if (auto* path = g.GetComponent<engine::PathFollower>()) path->Stop();
            DisableBoxCollider(g);
            DestroyRigidbody(g);
            return;
        case TriggerType::AI_Trigger: {
            if (T->itemType == ItemType::None) return;
            TakeIntoHand(*T);
            // Without this, a put-back still waiting in PutBackDropped would move the item from
            // the hand to a drop point.
            std::erase_if(p_.droppedObjects,
                          [&](const Ref<GameObject>& d) { return d.get() == &g; });
            DisableBoxCollider(g);
            DestroyRigidbody(g);
            if (T->weaponType == StaticVariables::WeaponType::Gun) {
                ThrowGunAfterTime(3);
                p_.ClientBodyColliders(true);
                p_.ClientAllColliders(false, true);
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
            // Sets where the flight goes: the carry point for a plain object, the place of the
            // in-hand model for a tool. useableObjects is indexed by tool number less one, so tool
            // 4 flies to entry 3.
            if (type == Tool::None) {
                p_.pickedObject_Pos = p_.pickedProps_Pos;
            } else if (t >= static_cast<int>(Tool::Scanner) &&
                       t <= static_cast<int>(Tool::Breatheliser)) {
                if (const Ref<GameObject>* model = EntryAt(p_.useableObjects, t - 1))
                    p_.pickedObject_Pos = *model;
            }
            StartDeskPick(*T);
            return;
        }
        default:
            return;
    }
}

// PickByVideo is called even with null, because it also clears the captions and the pointers on
// the screen.
void Carrying::PickWatchedObject(Triggers* reachedFor) {
    // The video pays for the object reached for when it was asked, and only while the guard
    // still looks at it: never for another one he turned to meanwhile.
    PickByVideo(reachedFor && p_.ButtonTarget() == reachedFor ? reachedFor : nullptr);
}

void Carrying::PickObject_By_WatchAd() { PickByVideo(p_.ButtonTarget()); }

void Carrying::PickByVideo(Triggers* T) {
    p_.SetCaption("");
    p_.SetCounterCaption("");
    SetObjectActive(p_.pointerAdImage, false);
    SetActive(p_.pointerCoinsBG, false);
    // The video may end when the guard is looking elsewhere: only a desk object is picked.
    if (!T || T->triggerType != TriggerType::PickableObject_Trigger || !p_.HandsFree()) return;
    const int t = static_cast<int>(T->useableObjectType);
    if (t >= static_cast<int>(Tool::BaseballBat) && t <= static_cast<int>(Tool::EggsTray))
        if (const Ref<GameObject>* model = EntryAt(p_.useableObjects, t - 1))
            p_.pickedObject_Pos = *model;
    StartDeskPick(*T);
}

Triggers* Carrying::Pressed() {
    Triggers* T = p_.ButtonTarget();
    if (!T) return nullptr;
    if (GamePlayManager* gm = Manager()) gm->PlayClickSound(0);
    p_.HideActionButtons();
    return T;
}

void Carrying::WearFunction() {
    Triggers* T = Pressed();
    if (!T) return;
    GameObject* carried = p_.pickedPropsObject.get();
    Triggers* c = carried ? carried->GetComponent<Triggers>() : nullptr;
    AI_Info* ai = p_.CurrentAI();
    if (T->triggerType != TriggerType::AI_Trigger || T->itemType == ItemType::None || !c || !ai ||
        !IsWearable(c->itemType))
        return;
    const Ref<ItemsSelection>* slotRef = ai->Slot(c->itemType);
    ItemsSelection* slot = slotRef ? slotRef->get() : nullptr;
    if (!slot || slot->haveItem) return;

    // Freezing waits until every check has passed, since FlyWear releases the player only on
    // landing and a press that starts no flight would leave him stuck.
    p_.FreezePlayer();
    c->wear = true;
    // Makes the first step of FlyWear read the pose for this item instead of reusing the one from
    // the flight before.
    wearDestinationTaken_ = false;
    carried->SetLayer(engine::Physics::kIgnoreRaycastLayer);
    GameObject* anchor = slot->parentObject.get();
    // Bigger hats sit on the second anchor.
    if (c->itemType == ItemType::Hat && c->num > 1 && slot->parentObject_Second)
        anchor = slot->parentObject_Second.get();
    // FlyWear blends local position and rotation, so the item has to be under the anchor before
    // the first step; it then follows the client if he moves.
    if (anchor) carried->SetParent(anchor);
    DisableBoxCollider(*carried);
    DestroyRigidbody(*carried);
}

void Carrying::SellFunction() {
    Triggers* T = Pressed();
    if (!T) return;
    GameObject* carried = p_.pickedPropsObject.get();
    Triggers* c = carried ? carried->GetComponent<Triggers>() : nullptr;
    if (T->triggerType != TriggerType::Shop_Trigger || !c) return;
    BuildingInfo* b = p_.Building();
    if (b) b->Change_ShopPerson_Idle_Animation();
    p_.FreezePlayer();
    // Off the camera, the item no longer swings with the view while it flies. FlySale works in
    // world positions, so the new parent does not shift its goal.
    if (b && b->shop) carried->SetParent(b->shop.get());
    c->droped = true;
    carried->SetLayer(engine::Physics::kIgnoreRaycastLayer);
}

void Carrying::ThrowFunction() { ThrowPickedupObject(true); }

// ---------------------------------------------------------------- letting go

void Carrying::Launch(GameObject& X, bool throwByBtn) {
    // Only a real throw gets physics. Otherwise the object is just shown, and the put-back that
    // follows moves it.
    if (throwByBtn) {
        auto* rb = X.GetComponent<engine::Rigidbody>();
        if (!rb) rb = &X.AddComponent<engine::Rigidbody>();
        rb->mass = kThrownMass;
        rb->isKinematic = false;
        if (auto* box = X.GetComponent<engine::BoxCollider>()) {
            box->SetEnabled(true);
            // As a trigger, the collider would let the object pass through the floor and walls.
            box->isTrigger = false;
        }
        X.SetActive(true);
        glm::vec3 forward = p_.transform().forward();
        if (auto* c = p_.Controller())
            if (GameObject* cam = c->cameraObject.get()) forward = cam->transform().forward();
        // An impulse of 25 on a mass of 5 adds a speed of 5 units per second, whatever the step
        // length.
        rb->AddForce(forward * kThrowImpulse, engine::ForceMode::Impulse);
    } else {
        X.SetActive(true);
    }
}

void Carrying::LetGoOfPlainDeskObject(bool throwByBtn) {
    GameObject* X = p_.pickedObject.get();
    if (!X) return;
    // The table index is found while pickedObject still names the object, because the put-back
    // works by index. It stays -1 for an object not on the table, and then no put-back is started.
    int index = -1;
    if (BuildingInfo* b = p_.Building())
        for (int i = 0; i < static_cast<int>(b->pickupObjects_OnTable.size()); ++i)
            if (b->pickupObjects_OnTable[static_cast<size_t>(i)].get() == X) index = i;
    X->SetParent(plainDeskObjectParent_.get());
    plainDeskObjectParent_.reset();
    if (GameObject* p = p_.pickedProps_Pos.get()) {
        X->transform().SetPosition(p->transform().position());
        X->transform().SetRotation(p->transform().rotation());
    }
    Launch(*X, throwByBtn);
    const auto* t = X->GetComponent<Triggers>();
    p_.pickedObjectType_Old = t ? t->useableObjectType : Tool::None;
    p_.pickedObject_Old = p_.pickedObject;
    X->SetLayer(0);
    p_.pickedObject.reset();
    if (index >= 0) p_.StartSequence(PutBackDeskObject(throwByBtn ? kThrowPutBackDelay : 0, index));
}

// Empties the hand in one of three ways: a plain desk object goes through LetGoOfPlainDeskObject,
// a tool is swapped for its desk object, and a carried item joins the drop queue. `throwByBtn`
// chooses between a push with 2 seconds of flight and a put-back with no delay.
void Carrying::ThrowPickedupObject(bool throwByBtn) {
    p_.HideActionButtons();
    p_.ClientBodyColliders(false);
    if (p_.tools.For(p_.pickedObjectType).kind == ToolKind::Stamp)
        p_.ClientAllColliders(false, true);
    else
        p_.ClientAllColliders(true, true);
    p_.fullScannerStarted = false;

    if (p_.HoldsPlainDeskObject()) {
        LetGoOfPlainDeskObject(throwByBtn);
        return;
    }

    GameObject* X = nullptr;
    GameObject* carryPoint = p_.pickedProps_Pos.get();
    const bool tool = p_.ToolInHand();
    if (tool) {
        // The model in the hand is not what flies: FlyDeskTool hid the desk object when the tool
        // was taken, and this finds it so that Launch can show it again.
        BuildingInfo* b = p_.Building();
        const Ref<GameObject>* entry =
            b ? EntryAt(b->pickupObjects_OnTable, p_.pickedObject_Num) : nullptr;
        X = entry ? entry->get() : nullptr;
    } else {
        X = p_.pickedPropsObject.get();
        if (X) {
            BuildingInfo* b = p_.Building();
            X->SetParent(b ? b->extraObjects.get() : nullptr);
        }
    }
    if (X && carryPoint) {
        X->transform().SetPosition(carryPoint->transform().position());
        X->transform().SetRotation(carryPoint->transform().rotation());
    }
    // A tool has to leave the hand even when the table has no object for it, so only a missing
    // item ends the call here.
    if (!tool && !X) return;

    if (X) Launch(*X, throwByBtn);
    const float delay = throwByBtn ? kThrowPutBackDelay : 0;

    if (tool) {
        // Copied first because ChangePickedupObject changes what is in the hand, while the tool's
        // row and ChangePos below still need the old type.
        const Tool was = p_.pickedObjectType;
        p_.pickedObjectType_Old = was;
        p_.pickedObject_Old = p_.pickedObject;
        if (X) X->SetLayer(0);
        p_.ChangePickedupObject(0);
        // The next pick of a scanner starts with a blank screen.
        const ToolRow& row = p_.tools.For(was);
        if (row.kind == ToolKind::Scan) p_.toolUse_.ClearScanner(p_.pickedObject_Old.get());
        if (row.solidClient) p_.ClientBoxIsTrigger(true);
    } else {
        // Let go of, it can be aimed at again.
        X->SetLayer(carriedLayer_);
    }
    // ChangePos tells the two cases apart by pickedPropsObject, still set for an item; for a tool
    // it reads pickedObjectType_Old, so that must be stored by now.
    ChangePos(delay);
}

engine::SequenceHandle Carrying::ChangePos(float sec) {
    if (GameObject* carried = p_.pickedPropsObject.get()) {
        p_.droppedObjects.push_back(engine::RefOf(*carried));
        p_.pickedPropsObject.reset();
        if (p_.resetingDroppedObjects) return {};  // the running put-back takes this one too
        return p_.StartSequence(PutBackDropped(sec));
    }
    // Desk entries are numbered one below the tools: type 4 gives index 3. A type outside Hands to
    // EggsTray gives 0.
    const int type = static_cast<int>(p_.pickedObjectType_Old);
    const int index =
        type >= static_cast<int>(Tool::Hands) && type <= static_cast<int>(Tool::EggsTray) ? type - 1
                                                                                          : 0;
    return p_.StartSequence(PutBackDeskObject(sec, index));
}

// One sequence empties the whole queue, oldest first, with a fresh wait for each object. If one
// item is thrown at 0 s and another at 1 s, with a wait of 2 s, the first is put back at about 2 s
// and the second at about 4 s.
engine::Sequence Carrying::PutBackDropped(float sec) {
    while (!p_.droppedObjects.empty()) {
        // Set again on each turn because the turn before cleared it. No wait lies between the two,
        // so ChangePos cannot start a second sequence while objects are queued.
        p_.resetingDroppedObjects = true;
        co_await engine::Wait(sec);
        // Objects picked up again meanwhile have left the list; destroyed ones are skipped.
        std::erase_if(p_.droppedObjects, [](const Ref<GameObject>& d) { return !d; });
        if (p_.droppedObjects.empty()) break;
        GameObject& obj = *p_.droppedObjects.front();
        if (auto* rb = obj.GetComponent<engine::Rigidbody>()) rb->isKinematic = false;
        BuildingInfo* b = p_.Building();
        GameObject* drops = b ? b->propsDrop_Pos.get() : nullptr;
        // With no drop point the item stays where it fell, but it still leaves the queue and can
        // be taken again.
        if (drops && drops->childCount() > 0) {
            GameObject& spot = drops->GetChild(p_.world().random().Range(0, drops->childCount()));
            if (const Triggers* t = obj.GetComponent<Triggers>()) {
                const ItemType k = t->itemType;
                // These are the same types that FlyItem sets to 0.65 in the hand; a type added to
                // one list belongs in the other.
                if (k == ItemType::Hat || k == ItemType::Hair || k == ItemType::Shirt ||
                    k == ItemType::Jacket || k == ItemType::Leg)
                    obj.transform().localScale = glm::vec3(kDroppedClothesScale);
            }
            obj.transform().SetPosition(spot.transform().position());
            obj.transform().SetRotation(spot.transform().rotation());
        }
        // On the drop point it can be taken again.
        if (auto* box = obj.GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
        p_.droppedObjects.erase(p_.droppedObjects.begin());
        p_.resetingDroppedObjects = false;
    }
    // Also reached by the break above, when all queued objects were taken or destroyed during the
    // wait. If the flag stayed set, ChangePos would never start a put-back again.
    p_.resetingDroppedObjects = false;
}

// The index is fixed at the start: by the end of the wait the hand may hold something else.
engine::Sequence Carrying::PutBackDeskObject(float sec, int index) {
    co_await engine::Wait(sec);
    p_.PutDeskObjectBack(index);
}

engine::SequenceHandle Carrying::ThrowGunAfterTime(float sec) {
    return p_.StartSequence(ThrowGunAfterTimeSequence(sec));
}

engine::Sequence Carrying::ThrowGunAfterTimeSequence(float sec) {
    co_await engine::Wait(sec);
    if (p_.ToolInHand()) ThrowPickedupObject(false);
}

// ---------------------------------------------------------------- the flights

void Carrying::AdvanceFlights() {
    // The aimed trigger leads to its targetTrigger, which is the thing acted on: the object being
    // picked, or the client or counter that receives the carried one. Without it no flight moves
    // on.
    Triggers* after = p_.triggers_AfterBtn.get();
    Triggers* T = after ? after->targetTrigger.get() : nullptr;
    if (!T) return;
    switch (T->triggerType) {
        case TriggerType::PickableObject_Trigger:
            if (T->picked) FlyDeskTool(*T);
            break;
        case TriggerType::AI_Trigger:
            if (T->picked) FlyItem(*T);
            // Not tied to `picked`, because the `wear` flag sits on the carried item and not on
            // this trigger; FlyWear checks it itself.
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

void Carrying::SpeakPickLine(Tool type) {
    SoundController* s = SoundController::instance.get();
    AI_Info* ai = p_.CurrentAI();
    if (!s || !ai) return;
    // pickLine is a pointer to a member of SoundController, read through the live instance; null
    // means the tool has no line to speak.
    if (ClientLine line = p_.tools.For(type).pickLine) ai->Play_Dialogue(s->*line, "Idle");
}

void Carrying::FlyDeskTool(Triggers& T) {
    GameObject* point = p_.pickedObject_Pos.get();
    if (!point) return;
    engine::Transform& tr = T.transform();
    const float t = BlendFactor(T.speed);
    tr.localScale = Blend(tr.localScale, glm::vec3(kFlightScale), t);
    tr.SetPosition(Blend(tr.position(), point->transform().position(), t));
    tr.SetRotation(Blend(tr.rotation(), point->transform().rotation(), t));
    if (glm::distance(tr.position(), point->transform().position()) >= kLandingDistance) return;

    // From here on runs once per pick, because AdvanceFlights does not call in again with `picked`
    // cleared.
    T.picked = false;
    tr.localScale = glm::vec3(kFlightScale);
    tr.SetPosition(point->transform().position());
    tr.SetRotation(point->transform().rotation());
    p_.ReleasePlayer();
    if (GamePlayManager* gm = Manager()) p_.ShowButton(gm->throwBtn);
    const Tool type = T.useableObjectType;
    if (GivesTool(type)) {
        // The in-hand model stands in for it (and becomes pickedObject).
        T.gameObject().SetActive(false);
        p_.ChangePickedupObject(static_cast<int>(type) - 1);
        if (p_.tools.For(type).kind == ToolKind::Stamp)
            if (AI_Info* ai = p_.CurrentAI()) {
                ai->inBattle = false;
                ai->Idle();
            }
        SpeakPickLine(type);
    } else {
        // No in-hand model: the object itself is held at the carry point.
        GameObject& g = T.gameObject();
        p_.pickedObject = engine::RefOf(g);
        // Read before the object moves to the carry point, so that LetGoOfPlainDeskObject can give
        // this parent back. An empty reference stands for no parent.
        GameObject* parent = g.parent();
        plainDeskObjectParent_ = parent ? engine::RefOf(*parent) : Ref<GameObject>();
        g.SetParent(p_.pickedProps_Pos.get());
    }
}

void Carrying::FlyItem(Triggers& T) {
    GameObject* point = p_.pickedProps_Pos.get();
    if (!point) return;
    engine::Transform& tr = T.transform();
    const float t = BlendFactor(T.speed);
    const bool weapon = p_.IsWeapon(T.itemType);
    if (!weapon) tr.localScale = Blend(tr.localScale, glm::vec3(kFlightScale), t);
    tr.SetPosition(Blend(tr.position(), point->transform().position(), t));
    tr.SetRotation(Blend(tr.rotation(), point->transform().rotation(), t));
    if (glm::distance(tr.position(), point->transform().position()) >= kLandingDistance) return;

    T.picked = false;
    if (weapon) {
        p_.ClientBodyColliders(true);
    } else {
        p_.ClientBodyColliders(false);
        const ItemType k = T.itemType;
        // Clothes are set to 0.65 on landing. Other items keep the size the blend had reached on
        // its way to 0.5.
        if (k == ItemType::Hat || k == ItemType::Hair || k == ItemType::Jacket ||
            k == ItemType::Shirt || k == ItemType::Leg)
            tr.localScale = glm::vec3(kCarriedClothesScale);
    }
    tr.SetPosition(point->transform().position());
    tr.SetRotation(point->transform().rotation());
    p_.ReleasePlayer();
    p_.pickedPropsObject = engine::RefOf(T.gameObject());
    if (GamePlayManager* gm = Manager()) p_.ShowButton(gm->throwBtn);
    p_.ClientAllColliders(false, true);

    AI_Info* ai = p_.CurrentAI();
    // Lets the part of the client where this item goes be aimed at; FlyWear switches it off again
    // when an item lands there. Nothing happens without a client or a slot for the type.
    auto wearTargetOn = [&](ItemType k) {
        if (!ai) return;
        const Ref<ItemsSelection>* slot = ai->Slot(k);
        if (slot && *slot) ai->Enable_Wear_Coliders((*slot)->parentObject.get(), true);
    };

    if (T.itemFromShop == Yes_No::Yes) {
        // Cleared on the first landing, so an item dropped and picked up again is not restocked a
        // second time.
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

void Carrying::Restock(Triggers& T) {
    BuildingInfo* b = p_.Building();
    AI_Info* ai = p_.CurrentAI();
    if (!b) return;
    const Gender gender = ai ? ai->gender : T.gender;
    std::optional<Shelf> shelf = ShelfFor(*b, T.itemType, gender);
    if (!shelf || !shelf->templates || !shelf->live) return;
    // shopNum is the item's place on the shelf and indexes templates, live items and places alike.
    const engine::ObjectTemplate* recipe = EntryAt(*shelf->templates, T.shopNum);
    if (!recipe) {
        engine::LogWarning("PlayerInfo: no shop template " + std::to_string(T.shopNum) + " for " +
                           StaticVariables::Name(T.itemType));
        return;
    }
    // The fresh item is numbered and marked as stock before it sets itself up, so it takes
    // its colour as the taken one had it.
    p_.world().BeginBuild();
    GameObject& clone = p_.world().Instantiate(*recipe, shelf->parent);
    if (auto* c = clone.GetComponent<Triggers>()) {
        c->num = T.num;
        c->matNum = T.matNum;
        c->shopNum = T.shopNum;
        c->itemFromShop = Yes_No::Yes;
    }
    p_.world().EndBuild();
    if (T.shopNum >= 0) {
        // The list grows to reach the place: with 3 entries and shopNum 5 it becomes 6 long, and
        // entries 3 and 4 stay empty until they are filled.
        if (static_cast<int>(shelf->live->size()) <= T.shopNum)
            shelf->live->resize(static_cast<size_t>(T.shopNum) + 1);
        (*shelf->live)[static_cast<size_t>(T.shopNum)] = engine::RefOf(clone);
    }
    if (shelf->poses) PlaceFrom(clone, *shelf->poses, T.shopNum);
    clone.SetActive(true);
}

void Carrying::FlyWear(Triggers& T) {
    GameObject* carried = p_.pickedPropsObject.get();
    Triggers* c = carried ? carried->GetComponent<Triggers>() : nullptr;
    if (!c || !c->wear) return;
    AI_Info* ai = p_.CurrentAI();
    const Ref<ItemsSelection>* slotRef = ai ? ai->Slot(c->itemType) : nullptr;
    ItemsSelection* slot = slotRef ? slotRef->get() : nullptr;
    if (!slot) return;
    // The goal is read once per flight and kept in `p_`. It is the slot's pose for the item's
    // `num`, local to the anchor.
    if (!wearDestinationTaken_) {
        p_.destinationPoint = slot->parentObject;
        const auto& poses = slot->itemsTransformValues;
        if (const auto* s = EntryAt(poses.scales, c->num)) p_.destinationScale = *s;
        if (const auto* p = EntryAt(poses.positions, c->num)) p_.destinationPosition = *p;
        if (const auto* r = EntryAt(poses.rotations, c->num)) p_.destinationRotation = *r;
        wearDestinationTaken_ = true;
    }
    engine::Transform& tr = carried->transform();
    // Size moves at twice the rate: with speed 5 and a step of 0.02 s it covers 0.2 of the rest
    // against 0.1 for the position, so it is closer to settled on landing.
    tr.localScale = Blend(tr.localScale, p_.destinationScale, BlendFactor(2 * T.speed));
    const float t = BlendFactor(T.speed);
    tr.localPosition = Blend(tr.localPosition, p_.destinationPosition, t);
    tr.localRotation = Blend(tr.localRotation, p_.destinationRotation, t);
    if (glm::distance(tr.localPosition, p_.destinationPosition) >= kWearLandingDistance) return;

    c->wear = false;
    wearDestinationTaken_ = false;
    tr.localScale = p_.destinationScale;
    tr.localPosition = p_.destinationPosition;
    tr.localRotation = p_.destinationRotation;
    p_.ReleasePlayer();
    p_.pickedPropsObject.reset();
    carried->SetActive(false);
    ai->Enable_Body_Colliders(false);
    ai->Enable_All_AI_Colliders(true, true);
    ai->Enable_Wear_Coliders(slot->parentObject.get(), false);
    slot->Add_Item(*c);
    if (SoundController* s = SoundController::instance.get())
        ai->Play_Dialogue(c->itemType == ItemType::Feet ? s->pantsWear : s->clothesWear, "Idle");
}

void Carrying::FlySale(Triggers& T) {
    (void)T;
    GameObject* carried = p_.pickedPropsObject.get();
    Triggers* c = carried ? carried->GetComponent<Triggers>() : nullptr;
    BuildingInfo* b = p_.Building();
    GameObject* point = b ? b->propsSell_Pos.get() : nullptr;
    if (!c || !c->droped || !point) return;
    engine::Transform& tr = carried->transform();
    // The item's own speed counts here, while FlyWear uses that of the trigger aimed at.
    const float t = BlendFactor(c->speed);
    tr.localScale = Blend(tr.localScale, glm::vec3(kFlightScale), t);
    tr.SetPosition(Blend(tr.position(), point->transform().position(), t));
    tr.SetRotation(Blend(tr.rotation(), point->transform().rotation(), t));
    if (glm::distance(tr.position(), point->transform().position()) >= kLandingDistance) return;

    // Cleared before the price is handed over, so one sale pays once.
    c->droped = false;
    tr.localScale = glm::vec3(kFlightScale);
    tr.SetPosition(point->transform().position());
    tr.SetRotation(point->transform().rotation());
    p_.ReleasePlayer();
    p_.pickedPropsObject.reset();
    carried->SetActive(false);
    p_.ClientBodyColliders(false);
    p_.ClientAllColliders(true, true);
    SetActive(p_.pointerCoinsBG, false);
    if (GamePlayManager* gm = Manager()) {
        gm->UpdateCoinsText(c->price);
        if (GameObject* shop = b->shop.get())
            if (Triggers* counter = shop->GetComponent<Triggers>())
                if (GameObject* cash = counter->cashParticles.get())
                    gm->EnableObjectForSometime(0.85f, cash);
    }
}

void Carrying::FlyAnimal(Triggers& T) {
    GameObject* point = p_.pickedProps_Pos.get();
    if (!point) return;
    engine::Transform& tr = T.transform();
    const float t = BlendFactor(T.speed);
    // An animal keeps its size: position and rotation are blended, the scale is left alone.
    tr.SetPosition(Blend(tr.position(), point->transform().position(), t));
    tr.SetRotation(Blend(tr.rotation(), point->transform().rotation(), t));
    if (glm::distance(tr.position(), point->transform().position()) >= kLandingDistance) return;

    T.picked = false;
    tr.SetPosition(point->transform().position());
    tr.SetRotation(point->transform().rotation());
    p_.ReleasePlayer();
    if (ItemsSelection* slot = T.itemsSelection.get()) slot->Remove_Item(false);
    p_.pickedPropsObject = engine::RefOf(T.gameObject());
    if (GamePlayManager* gm = Manager()) p_.ShowButton(gm->throwBtn);
    p_.ClientBodyColliders(false);
    p_.ClientAllColliders(false, true);
}

}  // namespace gameplay
