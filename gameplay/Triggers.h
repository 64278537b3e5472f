// What an object the guard can aim at or throw is: a desk tool, an item on a client or in the
// shop, a client's body part or wear target, the shop counter and its buttons, a loose animal,
// a projectile. Its fields say what kind of object it is, how it is coloured, what it sells
// for and which flight it is on; it sets itself up when it is created, colours shop stock from
// the clients' palettes, and decides what a nail, egg, banana peel, bullet, rocket, crow or a
// thrown weapon does when it strikes something.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "gameplay/StaticVariables.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class Outline;
struct Collision;
}  // namespace engine

namespace gameplay {

class AI_Info;
class ItemsSelection;
class PlayerInfo;
struct ProjectileImpact;

class Triggers : public engine::Component {
    CHECKPOINT_COMPONENT(Triggers)
  public:
    using Materials = std::vector<std::string>;
    using Yes_No = StaticVariables::UseableObjectByVideo;

    // Flight speed when the designer leaves it alone.
    static constexpr float kDefaultSpeed = 10;
    // Sale prices drawn for objects the designer left at 0 coins.
    static constexpr int kDrawnPrices[4] = {30, 50, 70, 80};

    StaticVariables::Gender gender = StaticVariables::Gender::Male;
    StaticVariables::TriggerType triggerType = StaticVariables::TriggerType::None;
    StaticVariables::ItemType itemType = StaticVariables::ItemType::None;
    StaticVariables::WeaponType weaponType = StaticVariables::WeaponType::None;
    StaticVariables::AnimalType animalType = StaticVariables::AnimalType::None;
    StaticVariables::UseableObjectType useableObjectType = StaticVariables::UseableObjectType::None;
    Yes_No useableObjectByVideo = Yes_No::No;  // Yes: handed out only after a rewarded video
    Yes_No itemFromShop = Yes_No::No;
    Yes_No itemWore = Yes_No::No;
    Yes_No parentObject = Yes_No::No;  // Yes: a wear target (slot anchor), not an item
    StaticVariables::ShopBtnType shopBtnType = StaticVariables::ShopBtnType::None;
    StaticVariables::ShopPanelBtnNum shopPanelBtnNum = StaticVariables::ShopPanelBtnNum::None;
    StaticVariables::ItemMaterialType itemMaterialType = StaticVariables::ItemMaterialType::None;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<ItemsSelection> itemsSelection;
    Materials itemMaterials;
    // What moves when this object is acted on: itself unless the designer points elsewhere.
    engine::Ref<Triggers> targetTrigger;
    int num = 0;      // item number within its slot
    int matNum = 0;   // palette index of the item's colour
    int shopNum = 0;  // place on the shop shelf
    engine::Ref<engine::Outline> outline;
    float speed = kDefaultSpeed;
    std::vector<StaticVariables::ChangeableMaterialInfo> changeableMaterialInfos;
    engine::Ref<engine::GameObject> cashParticles;  // on the shop counter: shown after a sale
    engine::Ref<AI_Info> aiInfo;                    // the client a body part belongs to
    engine::Ref<engine::GameObject> bulletPoint;    // muzzle of a client's gun
    std::string info;                               // caption of a desk object
    int price = 0;                                  // sale price in coins
    // Flight flags: being taken into the hand, being sold, being put on the client.
    bool picked = false;
    bool droped = false;
    bool wear = false;
    engine::Ref<engine::GameObject> hitParticles;  // the impact effect this projectile left

    // Takes the item's palette from the client's palettes for its kind and family and colours
    // it; with `randomMat` a new colour is drawn first (and shared with the target object).
    void Change_Item_Material(AI_Info& aiInfo, bool randomMat);

    // Removes `obj` and the impact effect after `sec` seconds of game time.
    engine::SequenceHandle Destroy_Bullet_After_Time(engine::GameObject* obj, float sec);
    // Removes only `obj` after `sec` seconds of game time; the impact effect stays.
    engine::SequenceHandle Destroy_Egg_After_Time(engine::GameObject* obj, float sec);

    // --- engine
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    static void RegisterBindings(engine::BindingBuilder<Triggers>& b);

  private:
    engine::Sequence DestroyAfter(engine::Ref<engine::GameObject> obj, float sec,
                                  bool withParticles);
    // Designer entry points: the object by name (empty: this object).
    void Destroy_Bullet_After_Time_ByName(std::string obj, float sec);
    void Destroy_Egg_After_Time_ByName(std::string obj, float sec);
    void ColourShopStock();
    // What a projectile or a thrown object does when it strikes `other`.
    void Strike(engine::GameObject& other);
    void StrikeAsProjectile(const ProjectileImpact& impact, engine::GameObject& other,
                            AI_Info* client, PlayerInfo* player);
    // A thrown copy of a client's weapon, or a thrown item.
    void StrikeAsThrown(bool grenade, engine::GameObject& other, const Triggers* otherTriggers,
                        AI_Info* client, PlayerInfo* player);
    // The client at the desk takes the hit; a strike on anybody else changes nothing.
    static void HitClient(AI_Info* client, PlayerInfo* player);
    // Stuck where it hit: no longer moved by physics, its capsule out of the simulation.
    void StopProjectile();
    void HideFirstChild();
    void SpawnImpactEffect(const engine::ObjectTemplate* effect);

    // A projectile reacts to its first strike only; later touches (a stuck nail brushed by a
    // thrown hat) change nothing.
    bool struck_ = false;
};

}  // namespace gameplay
