#include "gameplay/Triggers.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldValues.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/SceneHelpers.h"
#include "gameplay/SoundController.h"

namespace gameplay {

namespace {

using ItemType = StaticVariables::ItemType;
using Family = StaticVariables::ItemMaterialType;

enum class Palette { None, Keep, From };

// Which of the client's palettes colours an item of this kind and family. None: the item is
// not coloured at all; Keep: it keeps the designer's palette.
Palette ChoosePalette(const AI_Info& ai, ItemType type, Family family,
                      const Triggers::Materials** out) {
    auto from = [&](const Triggers::Materials& m) {
        *out = &m;
        return Palette::From;
    };
    switch (type) {
        case ItemType::Hat:
            switch (family) {
                case Family::None:
                    return Palette::None;
                case Family::A:
                    return from(ai.hat_A_Materials);
                case Family::B:
                    return from(ai.hat_B_Materials);
                default:
                    return Palette::Keep;
            }
        case ItemType::Hair:
            switch (family) {
                case Family::A:
                    return from(ai.hair_A_Materials);
                case Family::B:
                    return from(ai.hair_B_Materials);
                case Family::C:
                    return from(ai.hair_C_Materials);
                case Family::D:
                    return from(ai.hair_D_Materials);
                case Family::E:
                    return from(ai.hair_E_Materials);
                case Family::F:
                    return from(ai.hair_F_Materials);
                default:
                    return Palette::Keep;
            }
        case ItemType::Jacket:
            return family == Family::None ? from(ai.jacketMaterials) : Palette::Keep;
        case ItemType::Hood:
            return family == Family::None ? from(ai.hoodMaterials) : Palette::Keep;
        case ItemType::Shirt:
            if (family == Family::None) return from(ai.shirtMaterials);
            if (family == Family::A) return from(ai.sweaterMaterials);
            return Palette::Keep;
        case ItemType::Leg:
            return family == Family::None ? from(ai.legMaterials) : Palette::Keep;
        case ItemType::Feet:
            switch (family) {
                case Family::A:
                    return from(ai.foot_A_Materials);
                case Family::B:
                    return from(ai.foot_B_Materials);
                case Family::C:
                    return from(ai.foot_C_Materials);
                default:
                    return Palette::Keep;
            }
        case ItemType::Glasses:
            switch (family) {
                case Family::A:
                    return from(ai.glasses_A_Materials);
                case Family::B:
                    return from(ai.glasses_B_Materials);
                case Family::C:
                    return from(ai.glasses_C_Materials);
                case Family::D:
                    return from(ai.glasses_D_Materials);
                case Family::E:
                    return from(ai.glasses_E_Materials);
                default:
                    return Palette::Keep;
            }
        default:
            return Palette::None;
    }
}

}  // namespace

void Triggers::Change_Item_Material(AI_Info& ai, bool randomMat) {
    const Materials* palette = nullptr;
    const Palette p = ChoosePalette(ai, itemType, itemMaterialType, &palette);
    if (p == Palette::None) return;
    if (p == Palette::From) itemMaterials = *palette;

    const int count = static_cast<int>(itemMaterials.size());
    if (randomMat) {
        matNum = world().random().Range(0, count);
        if (Triggers* target = targetTrigger.get(); target && target != this)
            target->matNum = matNum;
    }
    // An empty palette, or a colour number from a longer palette (an item handed over from
    // another character's template), leaves the item as it is rather than reading past the end.
    if (matNum < 0 || matNum >= count) {
        if (count > 0)
            engine::LogWarning("Triggers on '" + gameObject().name + "': colour " +
                               std::to_string(matNum) + " is not in its palette of " +
                               std::to_string(count));
        return;
    }
    for (const auto& info : changeableMaterialInfos)
        GamePlayManager::ChangeMaterial(info.renderer.get(),
                                        itemMaterials[static_cast<size_t>(matNum)], info.matIndex);
}

// ---------------------------------------------------------------- set-up

namespace {

using TriggerType = StaticVariables::TriggerType;

PlayerInfo* ThePlayer(engine::World& w) {
    if (GamePlayManager* gm = Manager())
        if (PlayerInfo* p = gm->playerInfo.get()) return p;
    return w.FindObjectOfType<PlayerInfo>();
}

BuildingInfo* TheBuilding(engine::World& w) {
    if (GamePlayManager* gm = Manager())
        if (BuildingInfo* b = gm->buildingInfo.get()) return b;
    return w.FindObjectOfType<BuildingInfo>(true);
}

// Character templates are recipes, not objects, so their palettes are read off a copy that
// never comes alive: built inside a batch and switched off and thrown away before the batch
// ends, so no client ever awakes, joins the queue or is seen by anyone. One copy per template
// serves every shop item set up in the same frame; the copy (and with it this cache) is gone
// at the end of the frame.
AI_Info* TemplateClient(engine::World& w, const engine::ObjectTemplate& t) {
    struct Cached {
        const engine::ObjectTemplate* from = nullptr;
        const engine::World* world = nullptr;
        engine::Ref<AI_Info> client;
    };
    static Cached cache[2];
    for (auto& c : cache)
        if (c.from == &t && c.world == &w)
            if (AI_Info* ai = c.client.get()) return ai;

    w.BeginBuild();
    engine::GameObject& copy = w.Instantiate(t);
    copy.SetActive(false);
    w.Destroy(copy);
    AI_Info* ai = copy.GetComponentInChildren<AI_Info>(true);
    w.EndBuild();
    if (!ai) return nullptr;
    // The newest copy first; the older one stays, so both genders are served in one build.
    cache[1] = cache[0];
    cache[0] = {&t, &w, engine::RefOf(*ai)};
    return ai;
}

}  // namespace

void Triggers::Awake() {
    // A speed of 0 or less would never land a flight; a designer's own positive speed stays.
    if (speed <= 0) speed = kDefaultSpeed;
    if (price == 0) price = kDrawnPrices[world().random().Range(0, 4)];

    engine::GameObject& g = gameObject();
    if (!audioSource) {
        auto* source = g.GetComponent<engine::AudioSource>();
        if (!source) {
            source = &g.AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
        }
        audioSource = engine::RefOf(*source);
    }
    if (!animator)
        if (auto* a = g.GetComponent<engine::Animator>()) animator = engine::RefOf(*a);
    if (!boxCollider)
        if (auto* b = g.GetComponent<engine::BoxCollider>()) boxCollider = engine::RefOf(*b);
    if (!outline)
        if (auto* o = g.GetComponent<engine::Outline>()) outline = engine::RefOf(*o);
    if (!aiInfo)
        if (auto* ai = g.GetComponent<AI_Info>()) aiInfo = engine::RefOf(*ai);
    if (!targetTrigger) targetTrigger = engine::RefOf(*this);

    if (itemFromShop == Yes_No::Yes && itemType != ItemType::Hat && itemType != ItemType::Glasses)
        ColourShopStock();
}

void Triggers::ColourShopStock() {
    engine::GameObject& g = gameObject();
    if (g.childCount() == 0) {
        engine::LogWarning("Triggers on '" + g.name +
                           "': shop item has no model child to colour; left as it is");
        return;
    }
    // The shelf models carry their renderer on their first child; an item the designer gave
    // no material slot still gets its colour in slot 0.
    if (changeableMaterialInfos.empty()) changeableMaterialInfos.emplace_back();
    changeableMaterialInfos[0].renderer = engine::RefOf(g.GetChild(0));

    BuildingInfo* building = TheBuilding(world());
    const size_t index = gender == StaticVariables::Gender::Female ? 1 : 0;
    if (!building || building->aiCharacters.size() <= index) {
        engine::LogWarning("Triggers on '" + g.name +
                           "': no character template to take shop colours from");
        return;
    }
    if (AI_Info* client = TemplateClient(world(), building->aiCharacters[index]))
        Change_Item_Material(*client, false);
    else
        engine::LogWarning("Triggers on '" + g.name + "': character template '" +
                           building->aiCharacters[index].name + "' has no client on it");
}

// ---------------------------------------------------------------- strikes

// What a projectile does where it strikes, by its trigger type. It always sticks there.
struct ProjectileImpact {
    StaticVariables::TriggerType projectile;
    engine::ObjectTemplate PlayerInfo::*effect;  // the impact effect left behind; null for none
    bool hidesModel;                             // the visible part bursts
    bool effectSticks;                           // on a client, the effect goes with it
    bool effectStays;                            // the effect outlives the projectile
    float removeAfter;                           // seconds until the projectile is removed
    bool hitSound;                               // plays the banana's hit sound
};

namespace {

constexpr ProjectileImpact kImpacts[] = {
    {TriggerType::Bullet_Trigger, &PlayerInfo::bulletHitParticles, true, true, false, 1, false},
    // A nail stays visible where it went in.
    {TriggerType::Nail_Trigger, &PlayerInfo::nailHitParticles, false, true, false, 1, false},
    // The egg's splash stays on after the shell is gone.
    {TriggerType::Egg_Trigger, &PlayerInfo::eggHitParticles, true, true, true, 1, false},
    // A rocket or crow blast stays where it went off.
    {TriggerType::Rocket_Trigger, &PlayerInfo::rocketHitParticles, true, false, false, 1, false},
    {TriggerType::Crow_Trigger, &PlayerInfo::crowHitParticles, true, false, false, 1, false},
    {TriggerType::Banana_Trigger, nullptr, false, true, true, 5, true},
};

// The client a struck object belongs to: its own client reference, or the client it is part
// of. Shop stock, things lying about and thrown copies belong to nobody.
AI_Info* ClientOf(const engine::GameObject& other, const Triggers& t) {
    if (t.triggerType != TriggerType::AI_Trigger) return nullptr;
    if (AI_Info* ai = t.aiInfo.get()) return ai;
    return other.GetComponentInParent<AI_Info>();
}

const ProjectileImpact* ImpactOf(TriggerType type) {
    for (const ProjectileImpact& row : kImpacts)
        if (row.projectile == type) return &row;
    return nullptr;
}

// A thrown weapon copy in flight leaves the weapon it came from in the guard's hand with its
// model hidden; that is the weapon to let go of when the copy misses.
bool CarriesThrownWeapon(const PlayerInfo& player) {
    if (player.pickedObject) return false;
    engine::GameObject* carried = player.pickedPropsObject.get();
    if (!carried) return false;
    auto* t = carried->GetComponent<Triggers>();
    if (!t || !PlayerInfo::IsWeapon(t->itemType)) return false;
    return carried->childCount() > 0 && !carried->GetChild(0).activeSelf();
}

}  // namespace

void Triggers::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::GameObject* other = collision.gameObject.get()) Strike(*other);
}

void Triggers::StopProjectile() {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (auto* capsule = gameObject().GetComponent<engine::CapsuleCollider>())
        capsule->SetEnabled(false);
}

void Triggers::HideFirstChild() { SetActive(Child(&gameObject(), 0), false); }

void Triggers::SpawnImpactEffect(const engine::ObjectTemplate* effect) {
    if (!effect || (!effect->build && effect->name.empty())) return;
    engine::GameObject& e =
        world().Instantiate(*effect, transform().position(), transform().rotation());
    hitParticles = engine::RefOf(e);
}

void Triggers::Strike(engine::GameObject& other) {
    PlayerInfo* player = ThePlayer(world());
    // Shots and throws leave from in front of the guard: brushing the guard's own body or what
    // the guard holds on the way out strikes nothing.
    if (player)
        for (const engine::GameObject* g = &other; g; g = g->parent())
            if (g == &player->gameObject()) return;
    const ProjectileImpact* impact = ImpactOf(triggerType);
    const bool grenade = triggerType == TriggerType::AI_Trigger &&
                         weaponType == StaticVariables::WeaponType::Grenade;
    if (impact || grenade) {
        if (struck_) return;
        struck_ = true;
    }
    auto* otherTriggers = other.GetComponent<Triggers>();
    AI_Info* client = otherTriggers ? ClientOf(other, *otherTriggers) : nullptr;
    if (impact)
        StrikeAsProjectile(*impact, other, client, player);
    else if (triggerType == TriggerType::AI_Trigger)
        StrikeAsThrown(grenade, other, otherTriggers, client, player);
}

void Triggers::StrikeAsProjectile(const ProjectileImpact& impact, engine::GameObject& other,
                                  AI_Info* client, PlayerInfo* player) {
    engine::GameObject& self = gameObject();
    StopProjectile();
    if (impact.hidesModel) HideFirstChild();
    if (impact.effect && player) SpawnImpactEffect(&(player->*impact.effect));
    if (impact.hitSound)
        if (SoundController* sound = SoundController::instance.get())
            sound->PlaySound(audioSource, sound->bananaHitAudioClip, false, true);
    if (impact.effectStays)
        Destroy_Egg_After_Time(&self, impact.removeAfter);
    else
        Destroy_Bullet_After_Time(&self, impact.removeAfter);
    if (!client) return;
    self.SetParent(&other, true);
    if (impact.effectSticks)
        if (engine::GameObject* effect = hitParticles.get()) effect->SetParent(&other, true);
    HitClient(client, player);
}

void Triggers::StrikeAsThrown(bool grenade, engine::GameObject& other,
                              const Triggers* otherTriggers, AI_Info* client, PlayerInfo* player) {
    engine::GameObject& self = gameObject();
    if (grenade) {
        if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(false);
        HideFirstChild();
        SpawnImpactEffect(player ? &player->rocketHitParticles : nullptr);
        Destroy_Bullet_After_Time(&self, 1);
    }
    if (client) {
        if (grenade) self.SetParent(&other, true);
        HitClient(client, player);
    } else if (!otherTriggers && player && CarriesThrownWeapon(*player)) {
        // Missed and landed: the guard lets go of the weapon it was thrown from.
        player->ThrowPickedupObject(false);
    }
}

void Triggers::HitClient(AI_Info* client, PlayerInfo* player) {
    // Only the client at the desk reacts: the hit rules act on that client whoever was struck.
    if (!client || !player) return;
    GamePlayManager* gm = Manager();
    if (gm && gm->currentAI.get() != client) return;
    player->Hit_AI(0);
}

engine::SequenceHandle Triggers::Destroy_Bullet_After_Time(engine::GameObject* obj, float sec) {
    return StartSequence(
        DestroyAfter(obj ? engine::RefOf(*obj) : engine::Ref<engine::GameObject>(), sec, true));
}

engine::SequenceHandle Triggers::Destroy_Egg_After_Time(engine::GameObject* obj, float sec) {
    return StartSequence(
        DestroyAfter(obj ? engine::RefOf(*obj) : engine::Ref<engine::GameObject>(), sec, false));
}

engine::Sequence Triggers::DestroyAfter(engine::Ref<engine::GameObject> obj, float sec,
                                        bool withParticles) {
    co_await engine::Wait(sec);
    if (withParticles)
        if (engine::GameObject* effect = hitParticles.get()) world().Destroy(*effect);
    if (engine::GameObject* g = obj.get()) world().Destroy(*g);
}

void Triggers::Destroy_Bullet_After_Time_ByName(std::string obj, float sec) {
    engine::GameObject* g = obj.empty() ? &gameObject() : world().FindIncludingInactive(obj);
    if (!g) {
        engine::LogWarning("Destroy_Bullet_After_Time: no object '" + obj + "'");
        return;
    }
    Destroy_Bullet_After_Time(g, sec);
}

void Triggers::Destroy_Egg_After_Time_ByName(std::string obj, float sec) {
    engine::GameObject* g = obj.empty() ? &gameObject() : world().FindIncludingInactive(obj);
    if (!g) {
        engine::LogWarning("Destroy_Egg_After_Time: no object '" + obj + "'");
        return;
    }
    Destroy_Egg_After_Time(g, sec);
}

// ---------------------------------------------------------------- inspect, bindings

void Triggers::RegisterBindings(engine::BindingBuilder<Triggers>& b) {
    // Designer events name the object to remove; an empty name means this object.
    b.Op("Destroy_Bullet_After_Time", &Triggers::Destroy_Bullet_After_Time_ByName)
        .Op("Destroy_Egg_After_Time", &Triggers::Destroy_Egg_After_Time_ByName);
    b.Field("gender", &Triggers::gender);
    b.Field("triggerType", &Triggers::triggerType);
    b.Field("itemType", &Triggers::itemType);
    b.Field("weaponType", &Triggers::weaponType);
    b.Field("animalType", &Triggers::animalType);
    b.Field("useableObjectType", &Triggers::useableObjectType);
    b.Field("useableObjectByVideo", &Triggers::useableObjectByVideo);
    b.Field("itemFromShop", &Triggers::itemFromShop);
    b.Field("itemWore", &Triggers::itemWore);
    b.Field("parentObject", &Triggers::parentObject);
    b.Field("shopBtnType", &Triggers::shopBtnType);
    b.Field("shopPanelBtnNum", &Triggers::shopPanelBtnNum);
    b.Field("itemMaterialType", &Triggers::itemMaterialType);
    b.Field("animator", &Triggers::animator);
    b.Field("audioSource", &Triggers::audioSource);
    b.Field("boxCollider", &Triggers::boxCollider);
    b.Field("itemsSelection", &Triggers::itemsSelection);
    b.Field("itemMaterials", &Triggers::itemMaterials);
    b.Field("targetTrigger", &Triggers::targetTrigger);
    b.Field("num", &Triggers::num);
    b.Field("matNum", &Triggers::matNum);
    b.Field("shopNum", &Triggers::shopNum);
    b.Field("outline", &Triggers::outline);
    b.Field("speed", &Triggers::speed);
    b.Field("changeableMaterialInfos", &Triggers::changeableMaterialInfos);
    b.Field("cashParticles", &Triggers::cashParticles);
    b.Field("aiInfo", &Triggers::aiInfo);
    b.Field("bulletPoint", &Triggers::bulletPoint);
    b.Field("info", &Triggers::info);
    b.Field("price", &Triggers::price);
    b.Field("picked", &Triggers::picked);
    b.Field("droped", &Triggers::droped);
    b.Field("wear", &Triggers::wear);
    b.Field("hitParticles", &Triggers::hitParticles);
}

}  // namespace gameplay
