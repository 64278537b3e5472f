/*
 * Turns whatever the crosshair ray meets into the guard's current target and offers the buttons,
 * captions and outline that fit both it and what he holds. Project_RayCast is the entry: it
 * records the hit's Triggers in PlayerInfo, then calls TargetTriggerHit, which passes client hits
 * on to TargetClientHit. A target that gets a button goes through Retarget, which withdraws the
 * previous target's offers before the new one shows. The shared state (myObject, triggers,
 * triggers_AfterBtn, distance, outlineObject) lives in PlayerInfo, and ToolUse reads
 * triggers_AfterBtn when the use button is pressed. Remove_RayCast_Target clears the target again,
 * but only while myObject is set.
 */
#include "gameplay/guard/Targeting.h"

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

// Clothes cut for one sex; hats and glasses fit everybody.
bool NeedsSameGender(ItemType t) {
    return t == ItemType::Hair || t == ItemType::Shirt || t == ItemType::Leg || t == ItemType::Feet;
}

}  // namespace

// The reach is p_.distance, which Retarget and Remove_RayCast_Target change, so the length of one
// step's ray depends on whether the step before left a target. A ray that meets nothing returns
// early and leaves the target and its buttons as they were.
void Targeting::Project_RayCast() {
    if (!p_.startRayCast) return;
    const SightLine ray = p_.CrosshairRay();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, p_.distance, p_.layersToCheck, hit))
        return;
    // Must run before myHitInfo is stored, since it may replace the hit with the item behind the
    // client's box.
    LookPastClientBox(ray, hit);
    p_.myHitInfo = hit;
    GameObject* obj = hit.gameObject.get();
    if (!obj) return;

    if (Triggers* T = obj->GetComponent<Triggers>()) {
        p_.triggers = engine::RefOf(*T);
        p_.triggers_AfterBtn = p_.triggers;
        TargetTriggerHit(*obj, *T);
        return;
    }

    // Something that is not a game object of ours: a wall, the floor, the desk itself.
    Remove_RayCast_Target();
    // These two tests mirror the fallback at the end of UseFunction, which fires a worksAtAnything
    // tool or a usable prop when the press has no client to act on. Change them together, or the
    // button and the press will disagree.
    if (p_.ToolInHand()) {
        if (p_.tools.For(p_.pickedObjectType).worksAtAnything) MakeUseTarget(*obj, 0);
    } else if (p_.pickedPropsObject && p_.CarryingUsableProp()) {
        MakeUseTarget(*obj, PaidUsePicture());
    }
}

void Targeting::LookPastClientBox(const SightLine& ray, engine::RaycastHit& hit) const {
    const engine::Collider* box = hit.collider.get();
    GameObject* obj = hit.gameObject.get();
    const AI_Info* ai = obj ? obj->GetComponent<AI_Info>() : nullptr;
    // Only a trigger box is looked past. A solid collider is itself the first solid thing on the
    // ray, so nothing behind it could be seen.
    if (!ai || !box || !box->isTrigger) return;
    engine::RaycastHit behind;
    if (!engine::Physics::RaycastSolid(ray.origin, ray.direction, p_.distance, p_.layersToCheck,
                                       behind))
        return;
    GameObject* seen = behind.gameObject.get();
    const Triggers* t = seen ? seen->GetComponent<Triggers>() : nullptr;
    // The owner is compared because the first solid thing may belong to somebody else: a hat on
    // another client standing behind this one leaves the hit on this client's box. In every
    // failing case the hit stays untouched.
    if (t && t->triggerType == TriggerType::AI_Trigger && t->itemType != ItemType::None &&
        seen->GetComponentInParent<AI_Info>() == ai)
        hit = behind;
}

void Targeting::TargetTriggerHit(GameObject& hit, Triggers& T) {
    GamePlayManager* gm = Manager();
    switch (T.triggerType) {
        case TriggerType::PickableObject_Trigger: {
            if (!p_.HandsFree()) return;
            // The grab button is spared from withdrawal here because its state is set a few lines
            // down, from byVideo.
            Retarget(hit, gm ? &gm->grabBtn : nullptr);
            p_.SetCaption(T.info + "\nPickable Object");
            Change_Outline_Object(&T, true);
            // Behind a video the marker shows, otherwise the grab button: never both.
            const bool byVideo = T.useableObjectByVideo == Yes_No::Yes;
            SetObjectActive(p_.pointerAdImage, byVideo);
            if (gm) p_.Set_Button_Interactable(gm->grabBtn, !byVideo);
            return;
        }
        case TriggerType::AI_Trigger:
            TargetClientHit(hit, T);
            return;
        case TriggerType::Shop_Trigger: {
            GameObject* carried = p_.pickedPropsObject.get();
            if (!carried || !gm) return;
            MakeTarget(hit, gm->sellBtn);
            const Triggers* c = carried->GetComponent<Triggers>();
            // The price comes from the carried object, not from the counter that was hit, so an
            // item priced 50 shows "+50$". A carried object without Triggers shows 0.
            const int price = c ? c->price : 0;
            if (GameObject* badge = p_.pointerCoinsBG.get()) {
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
                p_.SetCounterCaption("");
                return;
            }
            BuildingInfo* b = p_.Building();
            if (!b) return;
            // The same minus one as in OpenShopFromButton: Sell is panel 0 and hats are panel 1.
            // None has no panel, so the recount is skipped and the caption uses unlockedCount as
            // it stands.
            if (T.shopBtnType != Btn::None)
                b->CalculateUnockedCount(static_cast<int>(T.shopBtnType) - 1);
            p_.SetCounterCaption(std::to_string(b->unlockedCount) + "/9");
            return;
        }
        case TriggerType::ShopPanelBtn_Trigger:
            if (p_.pickedPropsObject || p_.HoldsPlainDeskObject()) return;
            MakeUseTarget(hit, 0);
            Change_Outline_Object(&T, true);
            return;
        case TriggerType::Animal_Trigger:
            if (!p_.HandsFree() || !gm) return;
            MakeTarget(hit, gm->grabBtn);
            Change_Outline_Object(&T, true);
            return;
        default:
            return;
    }
}

void Targeting::TargetClientHit(GameObject& hit, Triggers& T) {
    GamePlayManager* gm = Manager();
    AI_Info* ai = p_.CurrentAI();
    // StampSequence clears activeAI when its wait is over, so a client who has been judged offers
    // nothing more even while he is still in view.
    if (!ai || !ai->activeAI || !gm) {
        Remove_RayCast_Target();
        return;
    }

    // What the guard holds is tested in turn: desk tool, carried prop, plain desk object. Each
    // branch returns, so the grab offer at the bottom is reached only when none of them applies.
    if (p_.ToolInHand()) {
        const ToolRow& row = p_.tools.For(p_.pickedObjectType);
        if (row.worksByAim) {
            // No button: the tool works on every step it is aimed at the client.
            p_.Action();
            return;
        }
        MakeUseTarget(hit, 0);
        if (!row.clientCaption.empty()) p_.SetCaption(row.clientCaption);
        return;
    }

    if (GameObject* carried = p_.pickedPropsObject.get()) {
        const Triggers* c = carried->GetComponent<Triggers>();
        // Weapons and animals are used on the client, not worn. They must be sorted out before the
        // wear test below, which would turn them away and drop the target.
        if (c && (p_.IsWeapon(c->itemType) || p_.IsAnimal(c->itemType))) {
            if (p_.CarryingUsableProp()) MakeUseTarget(hit, PaidUsePicture());
            return;
        }
        // Anything else carried can only be put on, at an empty wear target of its own kind.
        if (!c || T.parentObject != Yes_No::Yes || T.itemType != c->itemType ||
            !IsWearable(c->itemType)) {
            Remove_RayCast_Target();
            return;
        }
        // The slot pointer may be null and the reference in it may be empty, so both are tested
        // before haveItem. A filled slot refuses a second item: a hat can go on only while the hat
        // slot is empty.
        const Ref<ItemsSelection>* slot = ai->Slot(c->itemType);
        if (!slot || !*slot || (*slot)->haveItem) {
            Remove_RayCast_Target();
            return;
        }
        if (NeedsSameGender(c->itemType) && c->gender != ai->gender) return;
        MakeTarget(hit, gm->wearBtn);
        return;
    }

    if (p_.HoldsPlainDeskObject()) {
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

void Targeting::Remove_RayCast_Target() {
    // Without a target there is nothing to undo, so repeated calls are cheap. This early return
    // also leaves triggers and triggers_AfterBtn as Project_RayCast has just set them.
    if (!p_.myObject) return;
    WithdrawOffers(nullptr);
    p_.SetCaption("");
    p_.SetCounterCaption("");
    p_.distance = p_.defaultDistance;
    // Has to come before the resets, because the outline is switched off only while triggers still
    // refers to something.
    if (Triggers* t = p_.triggers.get()) Change_Outline_Object(t, false);
    p_.myObject.reset();
    p_.triggers.reset();
    p_.triggers_AfterBtn.reset();
}

// At most one outline is tracked as lit, in outlineObject. Switching off ignores which T was
// passed and darkens the tracked one, so it works even when triggers has already moved on to a new
// hit. Enabling a T that has no outline takes the same path and darkens the old one.
void Targeting::Change_Outline_Object(Triggers* T, bool enable) {
    engine::Outline* outline = T ? T->outline.get() : nullptr;
    if (outline && enable) {
        if (p_.outlineObject.get() == T) return;
        if (Triggers* lit = p_.outlineObject.get())
            if (engine::Outline* o = lit->outline.get()) o->OutlineOff();
        outline->OutlineOn();
        p_.outlineObject = engine::RefOf(*T);
        return;
    }
    if (Triggers* lit = p_.outlineObject.get())
        if (engine::Outline* o = lit->outline.get()) o->OutlineOff();
    p_.outlineObject.reset();
}

// The kept button is recognised by the address of the manager's own field, not by the button it
// refers to. Pass &gm->grabBtn or the like; the address of a copied Ref would match nothing and
// the button would be hidden. Null hides all four.
void Targeting::WithdrawOffers(const Ref<engine::Button>* kept) {
    SetActive(p_.pointerCoinsBG, false);
    SetObjectActive(p_.pointerAdImage, false);
    if (GamePlayManager* gm = Manager())
        for (auto* b : {&gm->sellBtn, &gm->useBtn, &gm->grabBtn, &gm->wearBtn})
            if (b != kept) p_.HideButton(*b);
}

void Targeting::Retarget(GameObject& hit, const Ref<engine::Button>* offered) {
    // Whatever the last target offered goes with it: a grab button left standing over a video
    // desk object, or a sale badge over the client, would act on the wrong thing.
    if (p_.myObject.get() != &hit) WithdrawOffers(offered);
    // Holding a target switches the ray to maxDistance, and Remove_RayCast_Target puts
    // defaultDistance back.
    p_.distance = p_.maxDistance;
    p_.myObject = engine::RefOf(hit);
}

// The button is taken by reference so that its address still matches the manager's field in
// WithdrawOffers.
void Targeting::MakeTarget(GameObject& hit, const Ref<engine::Button>& button) {
    Retarget(hit, &button);
    p_.ShowButton(button);
}

void Targeting::MakeUseTarget(GameObject& hit, int picture) {
    GamePlayManager* gm = Manager();
    Retarget(hit, gm ? &gm->useBtn : nullptr);
    // Without a manager the object still becomes the target, only with no button to show.
    if (!gm) return;
    p_.ShowButton(gm->useBtn);
    SetUsePicture(picture);
}

void Targeting::SetUsePicture(int picture) {
    GamePlayManager* gm = Manager();
    // A negative picture, as PaidUsePicture returns when it has no answer, leaves the current one
    // in place.
    if (!gm || picture < 0) return;
    engine::Button* button = gm->useBtn.get();
    engine::Image* image = button ? button->image() : nullptr;
    const engine::Sprite* sprite = EntryAt(gm->useBtnSprites, picture);
    if (!image || !sprite) return;
    // Targeting refreshes the picture on every step; only a real change resizes the image.
    if (image->sprite == *sprite) return;
    image->sprite = *sprite;
    // Follows the assignment because the size is taken from the sprite now set.
    image->SetNativeSize();
}

int Targeting::PaidUsePicture() const {
    AI_Info* ai = p_.CurrentAI();
    GameObject* prop = p_.pickedPropsObject.get();
    if (!ai || !prop) return -1;
    if (ai->VIPClient == LevelInfo::FunObjects::Yes) return 0;
    // The key is the client's object name followed by the prop's name, and PaidUse reads the same
    // one: 0 or no entry asks for a video, 1 acts at once. Build the key differently here and the
    // picture no longer tells what the press will do.
    switch (engine::Prefs().GetInt(ai->gameObject().name + prop->name, 0)) {
        case 0:
            return 1;  // a rewarded video first
        case 1:
            return 0;
        default:
            return -1;
    }
}

}  // namespace gameplay
