/*
 * Carries one client through a visit, from being given a voice and colours to being released.
 * OnEnable fills in the voice source, the animator, the looks and the voice number;
 * Check_Customization then draws the extras, dresses the slots and removes clashing items.
 * GoTo_Observation_Postion makes the manager's current client active at the counter, and once
 * aiChecked is set the same call takes the client out of the scene. Dialogue, blows and falls run
 * as sequences that wait between steps, so they meet through shared flags such as isFalling,
 * inBattle and the guard's hitting flag. The PlayerBridge helpers gather what is read from or
 * changed on the guard.
 */
#include "gameplay/AI_Info.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "ads/MyAdsFunctions.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldValues.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/nav/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/MyLookAt.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/SoundController.h"
#include "gameplay/Triggers.h"

namespace gameplay {

using engine::Ref;
using ItemType = StaticVariables::ItemType;
using FunObjects = LevelInfo::FunObjects;

namespace {

// Voices each sex speaks with; voice 10 belongs to nobody.
constexpr std::array<int, 4> kMaleVoices{2, 3, 4, 7};
// Each number is an offset inside a line's group of twelve clips, so entries in both lists have to
// stay within 0 to 11.
constexpr std::array<int, 7> kFemaleVoices{0, 1, 5, 6, 8, 9, 11};

// The names of the bee and weapon models a guard can pay to use on a client; each has an
// unlock flag per client.
constexpr std::array<const char*, 10> kUnlockSuffixes{
    "Bee",      "Weapon_1", "Weapon_2", "Weapon_3",   "Weapon_4",
    "Weapon_5", "Weapon_6", "Weapon_7", "Umbrella_1", "Umbrella_2"};

// A slot the template lacks is passed over, which lets the clash rules call this without testing
// the reference first.
void Empty(const Ref<ItemsSelection>& slot) {
    if (ItemsSelection* s = slot.get()) s->Remove_Item(true);
}

// A client without this animator simply shows nothing; callers need no check of their own.
void Play(const Ref<engine::Animator>& animator, const char* state) {
    if (engine::Animator* a = animator.get()) a->Play(state);
}

// Null when there is no manager or the manager has no building, so callers test the result before
// using a marker.
BuildingInfo* Building() {
    GamePlayManager* gm = Manager();
    return gm ? gm->buildingInfo.get() : nullptr;
}

// Takes both place and facing from the marker. With no marker the transform is left exactly as it
// was.
void SnapTo(engine::Transform& t, const Ref<engine::GameObject>& marker) {
    if (engine::GameObject* m = marker.get()) {
        t.SetPosition(m->transform().position());
        t.SetRotation(m->transform().rotation());
    }
}

// ---------------------------------------------------------------- the guard, as a client sees him

namespace PlayerBridge {

// Prefers the player the manager knows, and searches the world for a first-person controller when
// the manager or its player is missing. Null means neither route found anyone.
engine::GameObject* PlayerObject() {
    if (GamePlayManager* gm = Manager())
        if (engine::Component* p = gm->playerInfo.get()) return &p->gameObject();
    // Asked before World::Current(), because this helper can be reached with no world to search.
    if (!engine::World::HasCurrent()) return nullptr;
    auto* fpc = engine::World::Current().FindObjectOfType<engine::FirstPersonController>();
    return fpc ? &fpc->gameObject() : nullptr;
}

engine::FirstPersonController* Controller() {
    engine::GameObject* p = PlayerObject();
    return p ? p->GetComponentInChildren<engine::FirstPersonController>(true) : nullptr;
}

// Null without a manager or a player; the setters below then do nothing and the getters fall back
// to a default.
PlayerInfo* Player() {
    GamePlayManager* gm = Manager();
    return gm ? gm->playerInfo.get() : nullptr;
}

// Fall_Coroutine switches this off for the length of a fall, and arrival at the counter switches
// it on.
void SetTargeting(bool on) {
    if (PlayerInfo* p = Player()) p->startRayCast = on;
}

void SetMovement(bool on) {
    if (engine::FirstPersonController* c = Controller()) c->controllerOn = on;
}

// Hit_Player_Coroutine reads this when its wind-up ends and drops the blow if it is true. With no
// player it reads false, so the blow counts.
bool PlayerHitting() {
    if (PlayerInfo* p = Player()) return p->hitting;
    return false;
}

void SetPlayerHitting(bool on) {
    if (PlayerInfo* p = Player()) p->hitting = on;
}

// Hands is the answer when there is no player, which sends Fall_Coroutine down the branch that
// resets the hit count.
StaticVariables::UseableObjectType HeldTool() {
    if (PlayerInfo* p = Player()) return p->pickedObjectType;
    return StaticVariables::UseableObjectType::Hands;
}

// The second blow: the guard loses his target and cannot aim at anything until revived.
void KnockOutPlayer() {
    if (PlayerInfo* p = Player()) {
        p->myObject.reset();
        p->distance = 0;
    }
}

// Sets the client's colliders for what the guard has in hand as the client arrives: with a
// tool the body parts take the hits, with bare hands the worn items can be grabbed.
void MatchClientColliders(AI_Info& ai) {
    // OtherWeapon is kept apart from Nothing so that a carried blade or the like does not get the
    // bare-hands setup.
    enum class Held { Tool, Nothing, Gun, OtherWeapon };
    Held held = Held::Nothing;
    if (PlayerInfo* p = Player()) {
        // A tool in hand is tested first and outranks a carried prop.
        if (p->pickedObject) {
            held = Held::Tool;
        } else if (engine::GameObject* carried = p->pickedPropsObject.get()) {
            auto* t = carried->GetComponent<Triggers>();
            // A carried object without Triggers reads as None, and so counts as empty hands. That
            // also means t cannot be null once weapon is true below.
            const auto type = t ? t->itemType : StaticVariables::ItemType::None;
            const bool weapon = type == StaticVariables::ItemType::Weapon_L ||
                                type == StaticVariables::ItemType::Weapon_R ||
                                type == StaticVariables::ItemType::Weapon_Hidden;
            if (weapon)
                held = t->weaponType == StaticVariables::WeaponType::Gun ? Held::Gun
                                                                         : Held::OtherWeapon;
        }
    }
    // The body colliders are set before the boxes in each case. Tool leaves the client's own box
    // on, Gun turns it off with the rest, and Nothing turns the boxes on.
    switch (held) {
        case Held::Tool:
            ai.Enable_Body_Colliders(true);
            ai.Enable_All_AI_Colliders(false, false);
            break;
        case Held::Nothing:
            ai.Enable_Body_Colliders(false);
            ai.Enable_All_AI_Colliders(true, true);
            break;
        case Held::Gun:
            ai.Enable_Body_Colliders(true);
            ai.Enable_All_AI_Colliders(false, true);
            break;
        // The colliders keep whatever state they had before the client arrived.
        case Held::OtherWeapon:
            break;
    }
}

// A body part's trigger answers for this client and plays hits on its body.
void PointBodyPartAt(engine::GameObject& part, AI_Info& ai) {
    // A part without Triggers is left alone. The animator is taken as it stands at this moment, so
    // it has to be filled in before this runs.
    if (auto* t = part.GetComponent<Triggers>()) {
        t->aiInfo = engine::RefOf(ai);
        t->animator = ai.animator;
    }
}

}  // namespace PlayerBridge

}  // namespace

// ---------------------------------------------------------------- slots

Ref<ItemsSelection>* AI_Info::Slot(ItemType t) {
    // Borrows the const overload so the mapping exists once. Casting the const away is allowed
    // because this overload is called on a client that is not const.
    return const_cast<Ref<ItemsSelection>*>(std::as_const(*this).Slot(t));
}

// Returns the address of the field, not of the item: a non-null result may still point at an empty
// reference, so callers check twice. The switch has no default, which lets a compiler warn when a
// new ItemType has no case.
const Ref<ItemsSelection>* AI_Info::Slot(ItemType t) const {
    switch (t) {
        case ItemType::None:
            return nullptr;
        case ItemType::Hat:
            return &hat_ItemSelection;
        case ItemType::Hair:
            return &hair_ItemSelection;
        case ItemType::Jacket:
            return &jacket_ItemSelection;
        case ItemType::Hood:
            return &hood_ItemSelection;
        case ItemType::Shirt:
            return &shirt_ItemSelection;
        case ItemType::Leg:
            return &leg_ItemSelection;
        case ItemType::Feet:
            return &feet_ItemSelection;
        case ItemType::Weapon_L:
            return &weaponLeft_ItemSelection;
        case ItemType::Weapon_R:
            return &weaponRight_ItemSelection;
        case ItemType::Weapon_Hidden:
            return &weaponHidden_ItemSelection;
        case ItemType::Animal:
            return &animal_ItemSelection;
        case ItemType::Animal_Hidden:
            return &animalHidden_ItemSelection;
        case ItemType::Glasses:
            return &glasses_ItemSelection;
        case ItemType::Mask:
            return &mask_ItemSelection;
        case ItemType::Lollipop:
            return &lollipop_ItemSelection;
        case ItemType::Earing:
            return &earing_ItemSelection;
        case ItemType::Teeth:
            return &teeth_ItemSelection;
        case ItemType::Necklace:
            return &necklace_ItemSelection;
        case ItemType::Ring_L:
            return &ringLeft_ItemSelection;
        case ItemType::Ring_R:
            return &ringRight_ItemSelection;
        case ItemType::Vest:
            return &vest_ItemSelection;
        case ItemType::Bracelet_L:
            return &braceletLeft_ItemSelection;
        case ItemType::Bracelet_R:
            return &braceletRight_ItemSelection;
        case ItemType::Briefcase_L:
            return &briefcaseLeft_ItemSelection;
        case ItemType::Briefcase_R:
            return &briefcaseRight_ItemSelection;
        case ItemType::Headphone:
            return &headphone_ItemSelection;
    }
    // Reached only by a value that matches no enumerator, such as a number cast to ItemType.
    return nullptr;
}

// ---------------------------------------------------------------- creation

void AI_Info::OnEnable() {
    // Filled only while empty, so a client enabled again keeps the source it already has.
    if (!audioSource) {
        // The voice comes out of the head; a template without a face animator speaks from
        // the body instead.
        engine::GameObject& speaker = headAnimator ? headAnimator->gameObject() : gameObject();
        engine::AudioSource* src = speaker.GetComponent<engine::AudioSource>();
        if (!src) {
            src = &speaker.AddComponent<engine::AudioSource>();
            // Keeps a newly added source quiet until a dialogue plays something on it.
            src->playOnAwake = false;
        }
        audioSource = engine::RefOf(*src);
    }
    // The body parts below take the body's animator; a template that leaves the field empty
    // has it on the client's own object (customization picks it up there again).
    if (!animator)
        if (auto* a = gameObject().GetComponent<engine::Animator>()) animator = engine::RefOf(*a);
    hits = 0;
    isFalling = false;
    aiChecked = false;
    // The random draws run in a fixed order, eye, body, then voice. Reordering them would change
    // the looks and voices that a given random sequence produces.
    Change_Body_Color();
    // Hides the tattoo parts without making a draw; ShowVipStatus turns them on later for a VIP.
    Change_Face_Tattoo(false);
    // Has to follow the animator fallback above, since it passes the animator on to the body
    // parts.
    Set_BodyCollider_Animator();

    auto& rnd = world().random();
    // Range leaves out its upper bound, so four male voices give an index from 0 to 3 and the
    // array is never overrun.
    if (gender == StaticVariables::Gender::Female)
        audioNum = kFemaleVoices[static_cast<size_t>(rnd.Range(0, int(kFemaleVoices.size())))];
    else
        audioNum = kMaleVoices[static_cast<size_t>(rnd.Range(0, int(kMaleVoices.size())))];
}

// Puts one material into the listed material index of each listed part. Entries whose renderer is
// gone are skipped, and the same index serves the rigid and the skinned component.
void AI_Info::SetMaterialOn(const std::vector<StaticVariables::ChangeableMaterialInfo>& infos,
                            const std::string& material) {
    for (const auto& info : infos) {
        engine::GameObject* r = info.renderer.get();
        if (!r) continue;
        // Rigid and skinned parts both carry a material list; a part may have either or both.
        if (auto* m = r->GetComponent<engine::MeshRenderer>())
            m->SetMaterial(info.matIndex, material);
        if (auto* s = r->GetComponent<engine::SkinnedMesh>())
            s->SetMaterial(info.matIndex, material);
    }
}

void AI_Info::Change_Body_Color() {
    auto& rnd = world().random();
    // Both draws are made even when a palette is empty, so one template's missing palette
    // does not change the looks of every client after it.
    const int eye = rnd.Range(0, static_cast<int>(eyeMaterials.size()));
    const int body = rnd.Range(0, static_cast<int>(bodyMaterials.size()));
    // For an empty palette the draw above was Range(0, 0) and its result is meaningless; this test
    // keeps it from being used as an index.
    if (!bodyMaterials.empty())
        SetMaterialOn(bodyMaterialInfo, bodyMaterials[static_cast<size_t>(body)]);
    if (!eyeMaterials.empty())
        SetMaterialOn(eyeMaterialInfo, eyeMaterials[static_cast<size_t>(eye)]);
}

// One draw serves all the tattoo parts, so they match. With an empty palette, true still shows the
// parts, in the material they already have.
void AI_Info::Change_Face_Tattoo(bool change) {
    if (change && !tattooMaterials.empty()) {
        const int i = world().random().Range(0, static_cast<int>(tattooMaterials.size()));
        SetMaterialOn(tattooMaterialInfo, tattooMaterials[static_cast<size_t>(i)]);
    }
    for (const auto& info : tattooMaterialInfo)
        if (engine::GameObject* r = info.renderer.get()) r->SetActive(change);
}

// Repeating this is harmless to the parts: it overwrites the same two fields. Call it again if the
// body's animator is replaced and the triggers should follow.
void AI_Info::Set_BodyCollider_Animator() {
    for (const auto& c : bodyColliders)
        if (engine::CapsuleCollider* col = c.get())
            PlayerBridge::PointBodyPartAt(col->gameObject(), *this);
}

// The order matters: the extras are drawn before ShowVipStatus reads VIPClient and before the
// clash rules read hatBees, and the slots are set up before clashes are sought.
void AI_Info::Check_Customization() {
    auto& rnd = world().random();
    haveWeapon = false;
    // The upper bound is left out, so this gives a whole number from 95 to 102.
    bodyTemp = rnd.Range(95, 103);
    if (jetPack) jetPack->SetActive(false);
    // A tutorial client keeps the extras its template sets, so the lesson does not depend on
    // chance.
    if (!tutorialAI) DrawFunObjects();
    ShowVipStatus();

    // Unlike OnEnable, this replaces an animator already held whenever the client's own object has
    // one. If it has none, the earlier reference stays.
    if (auto* a = gameObject().GetComponent<engine::Animator>()) animator = engine::RefOf(*a);
    if (auto* p = gameObject().GetComponent<engine::PathFollower>())
        pathFollower = engine::RefOf(*p);

    // ItemType::None is left out on purpose: the loop below dereferences Slot(t) unchecked, and
    // None yields null. A type added here needs a case in Slot first.
    static constexpr std::array<ItemType, 26> kSetupOrder{
        ItemType::Hat,           ItemType::Hair,       ItemType::Jacket,
        ItemType::Hood,          ItemType::Shirt,      ItemType::Leg,
        ItemType::Feet,          ItemType::Weapon_L,   ItemType::Weapon_R,
        ItemType::Weapon_Hidden, ItemType::Animal,     ItemType::Animal_Hidden,
        ItemType::Glasses,       ItemType::Mask,       ItemType::Lollipop,
        ItemType::Earing,        ItemType::Teeth,      ItemType::Necklace,
        ItemType::Ring_L,        ItemType::Ring_R,     ItemType::Vest,
        ItemType::Bracelet_L,    ItemType::Bracelet_R, ItemType::Briefcase_L,
        ItemType::Briefcase_R,   ItemType::Headphone};
    for (ItemType t : kSetupOrder)
        if (ItemsSelection* s = Slot(t)->get()) s->Setup();
    TakeOffClashingItems();

    // Read after the clash rules, so a weapon that a rule took off is not counted.
    haveWeapon = HasItem(weaponLeft_ItemSelection) || HasItem(weaponRight_ItemSelection) ||
                 HasItem(weaponHidden_ItemSelection);
}

// Bees and cockroaches each come up when a draw from 0 to 4 is 3, one chance in five. The three
// numbers are drawn whether or not they are used, so each call takes the same amount from the
// random sequence.
void AI_Info::DrawFunObjects() {
    auto& rnd = world().random();
    const int b = rnd.Range(0, 5);
    const int c = rnd.Range(0, 5);
    const int d = rnd.Range(0, 2);
    hatBees = b == 3 ? FunObjects::Yes : FunObjects::No;
    shoeCockroaches = c == 3 ? FunObjects::Yes : FunObjects::No;
    // Clients 0, 3, 6 and so on have an even chance of being a VIP; for other numbers the value
    // already held stays. Client 6 with d = 0, for example, becomes one.
    if (aiNum % 3 == 0) VIPClient = d == 0 ? FunObjects::Yes : FunObjects::No;
    // Two fixed clients, so every normal level soon shows the bees and a VIP.
    if (aiNum == 3) {
        // Overrides the draws above, so client 3 is a VIP with bees whatever came up.
        hatBees = FunObjects::Yes;
        VIPClient = FunObjects::Yes;
    } else if (aiNum == 5) {
        hatBees = FunObjects::Yes;
        VIPClient = FunObjects::No;
    }
}

// Relies on VIPClient being final: a client that is not a VIP has the marker hidden and leaves
// before the tattoo is turned on.
void AI_Info::ShowVipStatus() {
    if (VIPClient == FunObjects::No) {
        if (vipObject) vipObject->SetActive(false);
        return;
    }
    if (engine::GameObject* marker = vipObject.get()) {
        // The script that turns the marker sits on its first child, and GetChild(0) needs a child
        // to exist. If no player is found, the target it already had is kept.
        if (marker->childCount() > 0) {
            if (auto* look = marker->GetChild(0).GetComponent<MyLookAt>()) {
                if (engine::GameObject* player = PlayerBridge::PlayerObject())
                    look->target = engine::RefOf(*player);
            }
        }
        // Stays up while the client walks in; Check_VIP_Status hides it at the counter and shows
        // the status panel instead.
        marker->SetActive(true);
    }
    // Every VIP wears a face tattoo: it is how the guard tells them apart at a glance.
    Change_Face_Tattoo(true);
}

// Things that cannot be worn together. Each rule reads the slots as the rules before it left
// them, so the order decides who wins: a hat beats hair, headphones lose to a hat. A template
// without one of these slots simply has nothing there to clash.
void AI_Info::TakeOffClashingItems() {
    if (HasItem(vest_ItemSelection)) Empty(vest_ItemSelection);
    // For a client given a hat, hair and headphones, the hair and headphones go here, so the later
    // hair and headphone rules find nothing and the hat stays.
    if (HasItem(hat_ItemSelection)) {
        Empty(hair_ItemSelection);
        Empty(headphone_ItemSelection);
    }
    if (HasItem(hair_ItemSelection)) Empty(hat_ItemSelection);
    // A rule's loser does not come back when its winner is removed later. With hood, headphones
    // and shirt, the hood takes off the headphones, then the shirt takes off the hood, and only
    // the shirt is left.
    if (HasItem(hood_ItemSelection)) Empty(headphone_ItemSelection);
    if (HasItem(shirt_ItemSelection)) Empty(hood_ItemSelection);
    // A weapon wins over a briefcase in the same hand; the opposite rules further down therefore
    // find no briefcase beside it.
    if (HasItem(weaponLeft_ItemSelection)) Empty(briefcaseLeft_ItemSelection);
    if (HasItem(weaponRight_ItemSelection)) Empty(briefcaseRight_ItemSelection);
    if (HasItem(glasses_ItemSelection)) Empty(mask_ItemSelection);
    if (HasItem(mask_ItemSelection)) Empty(glasses_ItemSelection);
    // Glasses have already been weighed against the mask, so this removes a mask that survived
    // them.
    if (HasItem(lollipop_ItemSelection)) Empty(mask_ItemSelection);
    if (HasItem(earing_ItemSelection)) Empty(hood_ItemSelection);
    if (HasItem(briefcaseLeft_ItemSelection)) Empty(weaponLeft_ItemSelection);
    if (HasItem(briefcaseRight_ItemSelection)) Empty(weaponRight_ItemSelection);
    if (HasItem(headphone_ItemSelection)) {
        Empty(hood_ItemSelection);
        Empty(hat_ItemSelection);
    }
    // Runs last, after the hat has displaced the hair. A bee client given both a hat and hair
    // therefore ends up with neither, leaving the head to the hive.
    if (hatBees == FunObjects::Yes) {
        if (hive) hive->SetActive(true);
        Empty(hat_ItemSelection);
    }
}

// ---------------------------------------------------------------- arrival

bool AI_Info::IsCurrentAI() const {
    // Compares the object itself, not a name or number, and is false when there is no manager.
    GamePlayManager* gm = Manager();
    return gm && gm->currentAI.get() == this;
}

// Without a preference store there is nothing to clear.
void AI_Info::ResetUnlockFlags() {
    if (!world().prefs()) return;
    // A flag not held reads as locked, so a new client's flags are removed rather than saved
    // as zeros: a client who never had one costs no write and no memory.
    std::vector<std::string> names;
    // The key is the object's name with the suffix joined straight on: a client named Client_7
    // gets Client_7Bee. Clients sharing a name would share their flags.
    for (const char* suffix : kUnlockSuffixes) names.push_back(gameObject().name + suffix);
    // The ten keys go in a single call instead of one deletion each.
    engine::Prefs().DeleteKeys({names.begin(), names.end()});
}

// Serves both ends of the visit. The first block is for the manager's current client; the
// aiChecked test after it runs for any client, current or not.
void AI_Info::GoTo_Observation_Postion() {
    if (IsCurrentAI()) {
        // The manager can be dereferenced here because IsCurrentAI has just found it.
        GamePlayManager& gm = *Manager();
        activeAI = true;
        world().Trace("client_at_counter", {{"client", gameObject().name}});
        Check_VIP_Status();
        EnableBeeHive(true);
        PlayerBridge::MatchClientColliders(*this);

        // Set_Rules comes before Check_Rules, and both come after customization has settled what
        // this client wears.
        if (LevelInfo* rules = gm.levelInfo.get()) {
            rules->Set_Rules(this);
            rules->Check_Rules(this);
        }
        // Aiming starts after the colliders have been matched to what the guard holds, so his
        // first aim meets the right ones.
        PlayerBridge::SetTargeting(true);
        ResetUnlockFlags();
        if (BuildingInfo* b = gm.buildingInfo.get()) SnapTo(transform(), b->aiPos_Observation);

        // The greeting runs as its own sequence, so the steps below do not wait for it to finish.
        if (SoundController* sc = SoundController::instance.get())
            Play_Dialogue(sc->greetings, "Idle");

        // The arrow at the rules panel is shown for the first client of a fresh game only.
        const bool first = gm.peopleChecked <= 0;
        gm.RulesPointerEnable(first, first ? 10.0f : 0.0f);

        // The level number shown to the player goes into the event's name; level 4 sends
        // Level_Num_4_Start_MyEvent.
        ads::SendLevelEvent("Level_Num_" + std::to_string(gm.ShownLevel()) + "_Start_MyEvent");
    }
    // A judged client that has walked off the end of the bank path leaves the scene.
    if (aiChecked) LeaveScene();
}

// Hiding applies to any client, but destruction needs aiChecked. An unjudged client that flew away
// is only made inactive and still exists.
void AI_Info::LeaveScene() {
    gameObject().SetActive(false);
    // Out of sight and done with, a judged client is released: nothing in the game turns to
    // them again, and a long shift would otherwise keep every client it ever saw.
    if (aiChecked) world().Destroy(gameObject());
}

// Swaps the marker over the client for the manager's panel. For a client that is not a VIP it
// returns at once and does not hide a panel already showing.
void AI_Info::Check_VIP_Status() {
    if (VIPClient != FunObjects::Yes) return;
    if (vipObject) vipObject->SetActive(false);
    if (GamePlayManager* gm = Manager())
        if (gm->vipStatusPanel) gm->vipStatusPanel->SetActive(true);
}

// Turning off only hides the swarm, so a later call can show the same one again. A new swarm is
// made only when none is held.
void AI_Info::EnableBeeHive(bool enable) {
    if (!enable) {
        if (beeHive) beeHive->SetActive(false);
        return;
    }
    if (beeHive) {
        beeHive->SetActive(true);
        return;
    }
    // Tested after the reuse above, so it governs making a swarm, not showing one that already
    // exists.
    if (hatBees != FunObjects::Yes) return;
    BuildingInfo* b = Building();
    // A building may have no place for the hive, or a template with neither a builder nor a name;
    // either way no swarm is made.
    if (!b || !b->hivePos || (!b->hiveObject.build && b->hiveObject.name.empty())) return;
    const engine::Transform& at = b->hivePos->transform();
    engine::GameObject& swarm =
        world().Instantiate(b->hiveObject, at.position(), at.rotation(), &gameObject());
    beeHive = engine::RefOf(swarm);
}

// ---------------------------------------------------------------- animation

void AI_Info::Walk() {
    // The swarm is destroyed and the reference cleared together. Were it kept, EnableBeeHive would
    // take the reuse path with an object that is going away.
    if (engine::GameObject* swarm = beeHive.get()) {
        world().Destroy(*swarm);
        beeHive.reset();
    }
    Play(animator, "Walk");
}

// Ignored during a fall, so a blow whose wind-up ends meanwhile cannot cut the fall animation
// short. Fall_Coroutine clears isFalling before it calls this.
void AI_Info::Idle() {
    if (isFalling) return;
    Play(animator, inBattle ? "Battle_0" : "Idle");
    // Puts the current client back on the counter spot, undoing any drift. Other clients may be
    // walking elsewhere and are not moved.
    if (IsCurrentAI())
        if (BuildingInfo* b = Building()) SnapTo(transform(), b->aiPos_Observation);
}

// Accepts 0 to 2 and ignores anything else. 0 is the stance Idle uses in battle;
// Hit_Player_Coroutine draws 1 or 2.
void AI_Info::Battle(int num) {
    static constexpr std::array<const char*, 3> kStates{"Battle_0", "Battle_1", "Battle_2"};
    if (num >= 0 && num < 3) Play(animator, kStates[static_cast<size_t>(num)]);
}

// Numbers outside 1 to 6 are ignored, so no state name without a matching number is ever asked
// for.
void AI_Info::IdleTrick(int num) {
    if (num >= 1 && num <= 6) Play(animator, ("Idle_Trick_" + std::to_string(num)).c_str());
}

void AI_Info::Thinking(int num) {
    if (num == 1 || num == 2) Play(animator, ("Thinking_" + std::to_string(num)).c_str());
}

// 1 to 4 form the state name from the number, while 5 and 6 pick the happy and angry states by
// name.
void AI_Info::Talk(int num) {
    if (num >= 1 && num <= 4)
        Play(animator, ("Talk_" + std::to_string(num)).c_str());
    else if (num == 5)
        Play(animator, "Talk_Happy");
    else if (num == 6)
        Play(animator, "Talk_Angry");
}

void AI_Info::Reaction(int num) {
    if (num == 1)
        Play(animator, "Reaction_Positive");
    else if (num == 2)
        Play(animator, "Reaction_Negative");
}

// Only raises the flag; Update does the moving, frame by frame.
void AI_Info::AI_Fly_Away() { isFlying = true; }

void AI_Info::Update() {
    if (!isFlying) return;
    BuildingInfo* b = Building();
    engine::GameObject* goal = b ? b->aiPos_FlyAway.get() : nullptr;
    // Without a goal the flag stays up, so the flight begins once a goal is available.
    if (!goal) return;
    const glm::vec3 a = goal->transform().position();
    const glm::vec3 p = transform().position();
    // Each frame covers a share of the remaining way equal to the frame time: 10 m away at 0.02 s,
    // the step is 0.2 m, and the next is smaller. The upper clamp makes a frame longer than a
    // second land on the goal instead of passing it.
    const float t = std::clamp(world().time().deltaTime, 0.0f, 1.0f);
    const glm::vec3 next = p + t * (a - p);
    transform().SetPosition(next);
    // Steps that shrink with the distance would approach the goal without quite reaching it, so
    // the last centimetre is closed in one go. From 10 m that takes about seven seconds.
    if (glm::distance(next, a) < 0.01f) {
        transform().SetPosition(a);
        // Lowered before leaving, because an unjudged client outlives LeaveScene and would
        // otherwise still be marked as flying when enabled again.
        isFlying = false;
        LeaveScene();
    }
}

// ---------------------------------------------------------------- dialogue

engine::SequenceHandle AI_Info::Play_Dialogue(const ClipArray& audioClips,
                                              const std::string& faceAnimationAfter) {
    return StartSequence(Play_Dialogue_Coroutine(audioClips, faceAnimationAfter));
}

// The arguments are taken by value because the sequence goes on after its caller has returned;
// references could dangle across the wait.
engine::Sequence AI_Info::Play_Dialogue_Coroutine(ClipArray audioClips,
                                                  std::string faceAnimationAfter) {
    if (audioClips.empty()) co_return;
    auto& rnd = world().random();
    // Only whole groups of 12 are lines; a bank that ends in a partial group never speaks
    // from it, and a voice the bank has no clip for stays silent rather than reading past
    // the end of the bank.
    const int lines = SoundController::VoiceLineCount(audioClips);
    // The maximum keeps the range from being empty. With fewer than twelve clips g is 0, and
    // VoiceClip decides whether this voice has one.
    const int g = rnd.Range(0, std::max(lines, 1));
    // A bank of 30 clips holds two whole lines, so g is 0 or 1; voice 3 then gets clip 3 or clip
    // 15.
    dialogueNum = audioNum + kVoicesPerLine * g;
    std::shared_ptr<const engine::AudioClip> clip =
        SoundController::VoiceClip(audioClips, audioNum, g);
    // Leaves before any animation starts, so a client with nothing to say does not move its mouth.
    if (!clip) {
        engine::LogWarning("voice bank of " + std::to_string(audioClips.size()) +
                           " clips has no line for voice " + std::to_string(audioNum) + " of '" +
                           gameObject().name + "'");
        co_return;
    }
    Play(headAnimator, "Talking");
    IdleTrick(rnd.Range(1, 7));
    // Stored before the wait, so the length can be read while the line is still playing.
    dialogueLength = clip->length();
    if (SoundController* sc = SoundController::instance.get())
        sc->PlaySound(audioSource, clip, false, true);
    // The wait follows the clip's length, not the audio source, so the face keeps time even when
    // there is no SoundController to play the sound.
    co_await engine::Wait(clip->length());
    Play(headAnimator, faceAnimationAfter.c_str());
}

// ---------------------------------------------------------------- the client fights back

engine::SequenceHandle AI_Info::Hit_Player(float sec) {
    return StartSequence(Hit_Player_Coroutine(sec));
}

// The blow has a wind-up of sec seconds and counts only at its end, which gives the guard time to
// stop it.
engine::Sequence AI_Info::Hit_Player_Coroutine(float sec) {
    Battle(world().random().Range(1, 3));
    co_await engine::Wait(sec);
    Idle();
    // Checked after the wait: a client knocked over, or a guard striking, during the wind-up
    // cancels this blow and totalHits does not change.
    if (isFalling || PlayerBridge::PlayerHitting()) co_return;
    // Counts blows that land, so the first makes it 1 and passes the test below; the second makes
    // it 2 and knocks the guard out.
    ++totalHits;
    // The first blow is a warning; from the second on the guard is down and has to be revived.
    if (totalHits > 1) {
        PlayerBridge::KnockOutPlayer();
        // The revive offer belongs to the level controller; it is reached by name so a level
        // without one simply carries on.
        if (GamePlayManager* gm = Manager())
            engine::SendMessage(gm->gameObject(), "Start_Revive_Countdown");
    }
}

engine::BoxCollider* AI_Info::OwnBoxCollider() const {
    return gameObject().GetComponent<engine::BoxCollider>();
}

void AI_Info::Fall() { StartSequence(Fall_Coroutine()); }

// Takes 3.5 seconds in all. The guard can neither aim nor move meanwhile, and gets both back
// before any answering blow begins.
engine::Sequence AI_Info::Fall_Coroutine() {
    // The client the guard is dealing with is the one whose collider goes; that is this
    // client unless it was knocked over while walking off.
    auto currentBox = [this]() -> engine::BoxCollider* {
        GamePlayManager* gm = Manager();
        AI_Info* current = gm ? gm->currentAI.get() : nullptr;
        return (current ? current : this)->OwnBoxCollider();
    };
    // Raised before the animation starts, so Idle calls from other sequences are ignored until the
    // client is up again.
    isFalling = true;
    Play(animator, "Fall");
    PlayerBridge::SetTargeting(false);
    PlayerBridge::SetMovement(false);
    if (engine::BoxCollider* box = currentBox()) box->SetEnabled(false);

    co_await engine::Wait(2.0f);
    co_await engine::Wait(1.5f);

    if (engine::BoxCollider* box = currentBox()) box->SetEnabled(true);
    // Has to come before Idle, which returns at once while this is set and would leave the client
    // lying down.
    isFalling = false;
    Idle();
    PlayerBridge::SetTargeting(true);
    PlayerBridge::SetMovement(true);

    const StaticVariables::UseableObjectType tool = PlayerBridge::HeldTool();
    // With anything but these two tools the hit count starts again from 0. With either of them it
    // is kept, and a client in battle strikes back after a two-second wind-up.
    if (tool != StaticVariables::UseableObjectType::Bazooka &&
        tool != StaticVariables::UseableObjectType::Crow) {
        hits = 0;
    } else if (inBattle) {
        Hit_Player(2.0f);
    }
    // Cleared while the answering blow is still winding up. Left set, it would make
    // Hit_Player_Coroutine drop that blow when its wait ends.
    PlayerBridge::SetPlayerHitting(false);
}

// The hit picture belongs to the manager, so clients share it, and Hit_Effect_OFF has to return it
// to Idle.
void AI_Info::Hit_Effect() {
    if (GamePlayManager* gm = Manager()) Play(gm->hitImage, "ON");
}

void AI_Info::Hit_Effect_OFF() {
    if (GamePlayManager* gm = Manager()) Play(gm->hitImage, "Idle");
}

// ---------------------------------------------------------------- colliders

void AI_Info::Enable_Body_Colliders(bool enable) {
    // Touches the capsule colliders of the body parts only; the boxes are handled separately
    // below.
    for (const auto& c : bodyColliders)
        if (engine::CapsuleCollider* col = c.get()) col->SetEnabled(enable);
}

// full matters only when turning off: (false, false) leaves the client's own box on, (false, true)
// turns it off too, and with enable true it is on either way.
void AI_Info::Enable_All_AI_Colliders(bool enable, bool full) {
    std::vector<engine::BoxCollider*> boxes;
    gameObject().GetComponentsInChildren(boxes, false);
    for (auto* box : boxes) box->SetEnabled(enable);
    // The client's own collider is what the guard aims at to use a tool on the whole person.
    if (engine::BoxCollider* own = OwnBoxCollider()) own->SetEnabled(enable ? true : !full);
    // Comes after the loop so that the wear boxes end up off even if the loop has just turned them
    // on. They are opened one at a time by naming the item.
    Enable_Wear_Coliders(nullptr, false);
}

// Turns on the box of the anchor that matches wearObject and turns off those of the other listed
// slots. A null wearObject or enable false turns them all off.
void AI_Info::Enable_Wear_Coliders(engine::GameObject* wearObject, bool enable) {
    const std::array<const Ref<ItemsSelection>*, 6> targets{
        &hat_ItemSelection, &hair_ItemSelection, &shirt_ItemSelection,
        &leg_ItemSelection, &feet_ItemSelection, &glasses_ItemSelection};
    for (const auto* slot : targets) {
        ItemsSelection* s = slot->get();
        // Compares the slot's parent object, not the worn item, so wearObject must be that anchor.
        // Slots that share an anchor get the same result.
        engine::GameObject* anchor = s ? s->parentObject.get() : nullptr;
        if (!anchor) continue;
        if (auto* box = anchor->GetComponent<engine::BoxCollider>())
            box->SetEnabled(enable && wearObject != nullptr && anchor == wearObject);
    }
}

// ---------------------------------------------------------------- tools

void AI_Info::RegisterBindings(engine::BindingBuilder<AI_Info>& b) {
    // These operations are called by the text given here, so renaming a method is free but
    // changing its string breaks whoever uses the old one.
    b.Op("Check_Customization", &AI_Info::Check_Customization)
        .Op("GoTo_Observation_Postion", &AI_Info::GoTo_Observation_Postion)
        .Op("Walk", &AI_Info::Walk)
        .Op("Idle", &AI_Info::Idle)
        .Op("Thinking", &AI_Info::Thinking)
        .Op("Talk", &AI_Info::Talk)
        .Op("Reaction", &AI_Info::Reaction)
        .Op("IdleTrick", &AI_Info::IdleTrick)
        .Op("Battle", &AI_Info::Battle)
        .Op("AI_Fly_Away", &AI_Info::AI_Fly_Away)
        .Op("Hit_Player", &AI_Info::Hit_Player)
        .Op("Fall", &AI_Info::Fall)
        .Op("Hit_Effect", &AI_Info::Hit_Effect)
        .Op("Hit_Effect_OFF", &AI_Info::Hit_Effect_OFF)
        .Op("Check_VIP_Status", &AI_Info::Check_VIP_Status)
        .Op("EnableBeeHive", &AI_Info::EnableBeeHive)
        .Op("Change_Body_Color", &AI_Info::Change_Body_Color)
        .Op("Change_Face_Tattoo", &AI_Info::Change_Face_Tattoo)
        .Op("Set_BodyCollider_Animator", &AI_Info::Set_BodyCollider_Animator)
        .Op("Enable_Body_Colliders", &AI_Info::Enable_Body_Colliders)
        .Op("Enable_All_AI_Colliders", &AI_Info::Enable_All_AI_Colliders);
    ClientPalettes::RegisterBindings(b);
    b.Field("hits", &AI_Info::hits);
    b.Field("bodyTemp", &AI_Info::bodyTemp);
    b.Field("audioNum", &AI_Info::audioNum);
    b.Field("dialogueNum", &AI_Info::dialogueNum);
    b.Field("dialogueLength", &AI_Info::dialogueLength);
    b.Field("isFlying", &AI_Info::isFlying);
    b.Field("isFalling", &AI_Info::isFalling);
    b.Field("activeAI", &AI_Info::activeAI);
    b.Field("tutorialAI", &AI_Info::tutorialAI);
    b.Field("aiChecked", &AI_Info::aiChecked);
    b.Field("acceptableAI", &AI_Info::acceptableAI);
    b.Field("audioSource", &AI_Info::audioSource).Required();
    b.Field("bodyColliders", &AI_Info::bodyColliders);
    b.Field("aiNum", &AI_Info::aiNum);
    b.Field("headAnimator", &AI_Info::headAnimator);
    b.Field("gender", &AI_Info::gender);
    b.Field("hive", &AI_Info::hive);
    b.Field("beeHive", &AI_Info::beeHive);
    b.Field("jetPack", &AI_Info::jetPack);
    b.Field("haveWeapon", &AI_Info::haveWeapon);
    b.Field("vipObject", &AI_Info::vipObject);
    b.Field("hatBees", &AI_Info::hatBees);
    b.Field("VIPClient", &AI_Info::VIPClient);
    b.Field("shoeCockroaches", &AI_Info::shoeCockroaches);
    b.Field("tattooMaterialInfo", &AI_Info::tattooMaterialInfo);
    b.Field("eyeMaterialInfo", &AI_Info::eyeMaterialInfo);
    b.Field("bodyMaterialInfo", &AI_Info::bodyMaterialInfo);
    b.Field("animator", &AI_Info::animator).Required();
    b.Field("pathFollower", &AI_Info::pathFollower).Required();
    // A new item slot needs an entry here as well as a case in Slot and a place in the setup order
    // of Check_Customization.
    b.Field("hat_ItemSelection", &AI_Info::hat_ItemSelection);
    b.Field("hair_ItemSelection", &AI_Info::hair_ItemSelection);
    b.Field("jacket_ItemSelection", &AI_Info::jacket_ItemSelection);
    b.Field("hood_ItemSelection", &AI_Info::hood_ItemSelection);
    b.Field("shirt_ItemSelection", &AI_Info::shirt_ItemSelection);
    b.Field("leg_ItemSelection", &AI_Info::leg_ItemSelection);
    b.Field("feet_ItemSelection", &AI_Info::feet_ItemSelection);
    b.Field("weaponLeft_ItemSelection", &AI_Info::weaponLeft_ItemSelection);
    b.Field("weaponRight_ItemSelection", &AI_Info::weaponRight_ItemSelection);
    b.Field("weaponHidden_ItemSelection", &AI_Info::weaponHidden_ItemSelection);
    b.Field("animal_ItemSelection", &AI_Info::animal_ItemSelection);
    b.Field("animalHidden_ItemSelection", &AI_Info::animalHidden_ItemSelection);
    b.Field("glasses_ItemSelection", &AI_Info::glasses_ItemSelection);
    b.Field("mask_ItemSelection", &AI_Info::mask_ItemSelection);
    b.Field("lollipop_ItemSelection", &AI_Info::lollipop_ItemSelection);
    b.Field("earing_ItemSelection", &AI_Info::earing_ItemSelection);
    b.Field("teeth_ItemSelection", &AI_Info::teeth_ItemSelection);
    b.Field("necklace_ItemSelection", &AI_Info::necklace_ItemSelection);
    b.Field("ringLeft_ItemSelection", &AI_Info::ringLeft_ItemSelection);
    b.Field("ringRight_ItemSelection", &AI_Info::ringRight_ItemSelection);
    b.Field("vest_ItemSelection", &AI_Info::vest_ItemSelection);
    b.Field("braceletLeft_ItemSelection", &AI_Info::braceletLeft_ItemSelection);
    b.Field("braceletRight_ItemSelection", &AI_Info::braceletRight_ItemSelection);
    b.Field("briefcaseLeft_ItemSelection", &AI_Info::briefcaseLeft_ItemSelection);
    b.Field("briefcaseRight_ItemSelection", &AI_Info::briefcaseRight_ItemSelection);
    b.Field("headphone_ItemSelection", &AI_Info::headphone_ItemSelection);
    // Picks the battle stance in Idle and allows the answering blow at the end of a fall.
    b.Field("inBattle", &AI_Info::inBattle);
    b.Field("totalHits", &AI_Info::totalHits);
}

}  // namespace gameplay
