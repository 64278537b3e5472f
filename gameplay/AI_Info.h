// A client in the checkpoint queue: who the person is (sex, body temperature, voice, VIP,
// bees on the hat, cockroaches in the shoes), the 26 item slots that dress and arm them, how
// they talk and move, and how they react when the guard hits them, knocks them over or sends
// them off on a jet pack. The level rules read it to judge the client; the desk tools act on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "gameplay/ClientPalettes.h"
#include "gameplay/LevelInfo.h"
#include "gameplay/StaticVariables.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class BoxCollider;
class CapsuleCollider;
class GameObject;
class PathFollower;
}  // namespace engine

namespace gameplay {

class ItemsSelection;

class AI_Info : public engine::Component, public ClientPalettes {
    CHECKPOINT_COMPONENT(AI_Info)
  public:
    // A bank of voice lines: groups of 12 clips, clip 12 * g + v is line g in voice v.
    using ClipArray = std::vector<std::shared_ptr<const engine::AudioClip>>;

    static constexpr int kVoicesPerLine = 12;

    // --- state, in the order the rest of the game knows it
    int hits = 0;
    int bodyTemp = 0;
    int audioNum = 0;
    int dialogueNum = 0;
    float dialogueLength = 0;
    bool isFlying = false;
    bool isFalling = false;
    bool activeAI = false;
    bool tutorialAI = false;
    bool aiChecked = false;
    bool acceptableAI = false;
    int brokenRule = -1;  // the rules-strip slot of the first rule he breaks; -1: he keeps them
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::Ref<engine::CapsuleCollider>> bodyColliders;
    int aiNum = 0;
    engine::Ref<engine::Animator> headAnimator;
    StaticVariables::Gender gender = StaticVariables::Gender::Male;
    engine::Ref<engine::GameObject> hive;
    engine::Ref<engine::GameObject> beeHive;
    engine::Ref<engine::GameObject> jetPack;
    bool haveWeapon = false;
    engine::Ref<engine::GameObject> vipObject;
    LevelInfo::FunObjects hatBees = LevelInfo::FunObjects::No;
    LevelInfo::FunObjects VIPClient = LevelInfo::FunObjects::No;
    LevelInfo::FunObjects shoeCockroaches = LevelInfo::FunObjects::No;

    std::vector<StaticVariables::ChangeableMaterialInfo> tattooMaterialInfo;
    std::vector<StaticVariables::ChangeableMaterialInfo> eyeMaterialInfo;
    std::vector<StaticVariables::ChangeableMaterialInfo> bodyMaterialInfo;
    // The palettes (tattooMaterials ... sweaterMaterials) are the ClientPalettes fields.

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::PathFollower> pathFollower;

    // The item slots; each registers itself here when it is enabled.
    engine::Ref<ItemsSelection> hat_ItemSelection;
    engine::Ref<ItemsSelection> hair_ItemSelection;
    engine::Ref<ItemsSelection> jacket_ItemSelection;
    engine::Ref<ItemsSelection> hood_ItemSelection;
    engine::Ref<ItemsSelection> shirt_ItemSelection;
    engine::Ref<ItemsSelection> leg_ItemSelection;
    engine::Ref<ItemsSelection> feet_ItemSelection;
    engine::Ref<ItemsSelection> weaponLeft_ItemSelection;
    engine::Ref<ItemsSelection> weaponRight_ItemSelection;
    engine::Ref<ItemsSelection> weaponHidden_ItemSelection;
    engine::Ref<ItemsSelection> animal_ItemSelection;
    engine::Ref<ItemsSelection> animalHidden_ItemSelection;
    engine::Ref<ItemsSelection> glasses_ItemSelection;
    engine::Ref<ItemsSelection> mask_ItemSelection;
    engine::Ref<ItemsSelection> lollipop_ItemSelection;
    engine::Ref<ItemsSelection> earing_ItemSelection;
    engine::Ref<ItemsSelection> teeth_ItemSelection;
    engine::Ref<ItemsSelection> necklace_ItemSelection;
    engine::Ref<ItemsSelection> ringLeft_ItemSelection;
    engine::Ref<ItemsSelection> ringRight_ItemSelection;
    engine::Ref<ItemsSelection> vest_ItemSelection;
    engine::Ref<ItemsSelection> braceletLeft_ItemSelection;
    engine::Ref<ItemsSelection> braceletRight_ItemSelection;
    engine::Ref<ItemsSelection> briefcaseLeft_ItemSelection;
    engine::Ref<ItemsSelection> briefcaseRight_ItemSelection;
    engine::Ref<ItemsSelection> headphone_ItemSelection;

    bool inBattle = false;
    int totalHits = 0;

    // The slot field that holds slots of type `t`; null for ItemType::None.
    engine::Ref<ItemsSelection>* Slot(StaticVariables::ItemType t);
    const engine::Ref<ItemsSelection>* Slot(StaticVariables::ItemType t) const;

    // --- what the building and the level call
    // Draws the client's looks, items and VIP status; right after the clone is numbered.
    void Check_Customization();
    // The client has walked up to the counter (bound to the end of its queue path).
    void GoTo_Observation_Postion();

    // --- animation states (bound to path and animation events as well)
    void Walk();
    void Idle();
    void Thinking(int num);
    void Talk(int num);
    void Reaction(int num);
    void IdleTrick(int num);
    void Battle(int num);
    void AI_Fly_Away();

    // Speaks one line from `audioClips` on this client, then puts the face in
    // `faceAnimationAfter`. Play_Dialogue_Coroutine is the same line as a sequence for a
    // caller to run wherever it likes.
    engine::SequenceHandle Play_Dialogue(const ClipArray& audioClips,
                                         const std::string& faceAnimationAfter);
    engine::Sequence Play_Dialogue_Coroutine(ClipArray audioClips, std::string faceAnimationAfter);

    // The client strikes the guard: a battle pose for `sec` seconds, then the blow lands.
    engine::SequenceHandle Hit_Player(float sec);
    engine::Sequence Hit_Player_Coroutine(float sec);
    // Knocked over: lies down for 3.5 s and gets up again.
    void Fall();
    void Hit_Effect();
    void Hit_Effect_OFF();

    void Check_VIP_Status();
    void EnableBeeHive(bool enable);
    void Change_Body_Color();
    void Change_Face_Tattoo(bool change);
    void Set_BodyCollider_Animator();

    // What the guard's ray can hit on this client.
    void Enable_Body_Colliders(bool enable);
    void Enable_All_AI_Colliders(bool enable, bool full);
    void Enable_Wear_Coliders(engine::GameObject* wearObject, bool enable);

    // --- engine
    void OnEnable() override;
    void Update() override;
    static void RegisterBindings(engine::BindingBuilder<AI_Info>& b);

  private:
    engine::Sequence Fall_Coroutine();
    // Switches the client off where it is; a judged client is released as well.
    void LeaveScene();
    // Sets `material` on every entry of `infos`.
    static void SetMaterialOn(const std::vector<StaticVariables::ChangeableMaterialInfo>& infos,
                              const std::string& material);
    // The box collider on the client's own object, if any.
    engine::BoxCollider* OwnBoxCollider() const;
    bool IsCurrentAI() const;
    void ResetUnlockFlags();
    // The steps of setting a new client up: the bees, cockroaches and VIP status drawn for
    // it, the VIP marker shown or hidden, and worn items that cannot go together taken off.
    void DrawFunObjects();
    void ShowVipStatus();
    void TakeOffClashingItems();
};

}  // namespace gameplay
