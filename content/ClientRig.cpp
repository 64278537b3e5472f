#include "content/ClientRig.h"

#include <string>

#include "content/AnimatorControllers.h"
#include "content/ClientDesign.h"
#include "content/ClientFigure.h"
#include "content/FigurePoses.h"
#include "content/ItemShapes.h"
#include "content/Palettes.h"
#include "content/SceneBuilder.h"
#include "content/SoundBank.h"
#include "content/Tuning.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShape.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMesh.h"
#include "gameplay/AI_Info.h"
#include "gameplay/FaceExpression.h"
#include "gameplay/FatnessLevel.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/MyLookAt.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/Triggers.h"
#include "gameplay/VariantSelectors.h"

namespace content {

namespace {

using gameplay::StaticVariables;
using ItemType = StaticVariables::ItemType;
using Yes_No = StaticVariables::UseableObjectByVideo;

// The bones of the rig the anchors hang from.
enum class Bone { Root, Head, Torso, Hips, Hand_L, Hand_R };

struct AnchorPlace {
    ItemType type;
    Bone bone;
    glm::vec3 at;
    // Wear targets take a box the guard aims at; zero for the other slots.
    glm::vec3 wearBox{0.0f};
};

constexpr AnchorPlace kAnchors[] = {
    {ItemType::Hat, Bone::Head, {0, 0.22f, 0}, {0.30f, 0.15f, 0.30f}},
    {ItemType::Hair, Bone::Head, {0, 0.12f, -0.02f}, {0.26f, 0.20f, 0.26f}},
    {ItemType::Jacket, Bone::Torso, {0, 0, 0}},
    {ItemType::Hood, Bone::Torso, {0, 0.05f, -0.05f}},
    {ItemType::Shirt, Bone::Torso, {0, 0, 0}, {0.45f, 0.55f, 0.30f}},
    {ItemType::Leg, Bone::Hips, {0, -0.40f, 0}, {0.40f, 0.80f, 0.30f}},
    {ItemType::Feet, Bone::Root, {0, 0.05f, 0.05f}, {0.35f, 0.12f, 0.35f}},
    {ItemType::Weapon_L, Bone::Hand_L, {0, 0, 0.05f}},
    {ItemType::Weapon_R, Bone::Hand_R, {0, 0, 0.05f}},
    {ItemType::Weapon_Hidden, Bone::Hips, {0.15f, 0, 0.10f}},
    {ItemType::Animal, Bone::Torso, {0.20f, 0.30f, 0}},
    {ItemType::Animal_Hidden, Bone::Hips, {-0.15f, 0, 0.10f}},
    {ItemType::Glasses, Bone::Head, {0, 0.05f, 0.10f}, {0.20f, 0.08f, 0.08f}},
    {ItemType::Mask, Bone::Head, {0, -0.03f, 0.11f}},
    {ItemType::Lollipop, Bone::Head, {0.04f, -0.08f, 0.12f}},
    {ItemType::Earing, Bone::Head, {0.09f, 0, 0}},
    {ItemType::Teeth, Bone::Head, {0, -0.07f, 0.09f}},
    {ItemType::Necklace, Bone::Torso, {0, 0.22f, 0.08f}},
    {ItemType::Ring_L, Bone::Hand_L, {0, -0.03f, 0.02f}},
    {ItemType::Ring_R, Bone::Hand_R, {0, -0.03f, 0.02f}},
    {ItemType::Vest, Bone::Torso, {0, 0, 0.02f}},
    {ItemType::Bracelet_L, Bone::Hand_L, {0, 0.08f, 0}},
    {ItemType::Bracelet_R, Bone::Hand_R, {0, 0.08f, 0}},
    {ItemType::Briefcase_L, Bone::Hand_L, {0, -0.15f, 0}},
    {ItemType::Briefcase_R, Bone::Hand_R, {0, -0.15f, 0}},
    {ItemType::Headphone, Bone::Head, {0, 0.10f, 0}},
};

using engine::MeshPrimitive;
using engine::MeshShape;

gameplay::Triggers& ClientTrigger(engine::GameObject& g, ItemType type) {
    auto& t = g.AddComponent<gameplay::Triggers>();
    t.triggerType = StaticVariables::TriggerType::AI_Trigger;
    t.itemType = type;
    return t;
}

// The bones of the rig, as built under the client's root.
struct Skeleton {
    engine::GameObject& root;
    engine::GameObject& torso;
    engine::GameObject& hips;
    engine::GameObject& handL;
    engine::GameObject& handR;
    engine::GameObject& head;

    engine::GameObject& operator[](Bone b) const {
        switch (b) {
            case Bone::Head:
                return head;
            case Bone::Torso:
                return torso;
            case Bone::Hips:
                return hips;
            case Bone::Hand_L:
                return handL;
            case Bone::Hand_R:
                return handR;
            case Bone::Root:
                break;
        }
        return root;
    }
};

Skeleton BuildSkeleton(engine::GameObject& root) {
    auto& torso = Child("Torso", root, {0, 1.20f, 0});
    auto& hips = Child("Hips", root, {0, 0.90f, 0});
    auto& handL = Child("Hand_L", root, {-0.35f, 0.85f, 0.05f});
    auto& handR = Child("Hand_R", root, {0.35f, 0.85f, 0.05f});
    auto& head = Child("Head", root, {0, 1.60f, 0});
    return {root, torso, hips, handL, handR, head};
}

// One candidate item, placed on its anchor as the artist posed it.
engine::GameObject& BuildItem(engine::GameObject& anchor, ItemType type, const ItemDesign& d) {
    auto& item = Child(d.model, anchor);
    const std::string look = Lower(d.model);
    Box(item, {0.2f, 0.2f, 0.2f});
    auto& t = Aimable(item, StaticVariables::TriggerType::AI_Trigger, tuning::SalePrice(type));
    t.itemType = type;
    t.itemMaterialType = d.family;
    t.weaponType = d.weapon;
    t.animalType = d.animal;
    // Every model ships in two colourways of its own; items of a family the clients' wardrobe
    // colours are recoloured from the wardrobe instead.
    t.itemMaterials = {look + "_default", look + "_alt"};

    const bool weapon = d.weapon != StaticVariables::WeaponType::None;
    const bool bees = d.animal == StaticVariables::AnimalType::Bee;
    if (!weapon && !bees) {
        WearLook(item, look + "_default", LookOf(type, d.model));
        t.changeableMaterialInfos = {{0, engine::RefOf(item)}};
        return item;
    }
    // What the guard carries off: a weapon shows as its first child, which goes out of his
    // hand when he throws it (a thrown copy flies instead); a gun fires from its muzzle. A swarm
    // sits in its box as the first child and flies out as the second when he lets it go.
    auto& model = Child(bees ? "Swarm" : "Model", item);
    Mesh(model, look + "_default").shape =
        bees ? LookOf(type, d.model).shape : WeaponShape(d.weapon);
    t.changeableMaterialInfos = {{0, engine::RefOf(model)}};
    if (d.weapon == StaticVariables::WeaponType::Gun)
        t.bulletPoint = engine::RefOf(Child("Muzzle", item, {0, 0.04f, 0.14f}));
    if (bees) {
        auto& released = Child("Swarm_Released", item);
        auto& cloud = released.AddComponent<engine::ParticleSystem>();
        cloud.loop = true;
        auto& buzz = released.AddComponent<gameplay::Play_Audio>();
        buzz.audioClip_1 = BeesBuzzing();
        buzz.playOnAwake = true;
        buzz.playOnLoop = true;
        released.SetActive(false);
    }
    return item;
}

// Body animation and the walk along the queue paths. The end of every walk is the arrival at
// the counter for the client at the head of the queue; the others just stand and wait. And the
// box the guard aims a tool at to use it on the whole person.
void BuildMotion(engine::GameObject& root, gameplay::AI_Info& ai) {
    auto& body = root.AddComponent<engine::Animator>();
    body.SetController(ClientBodyController());
    ai.animator = engine::RefOf(body);
    auto& walker = root.AddComponent<engine::PathFollower>();
    walker.speed = tuning::kClientWalkSpeed;
    walker.onMoveStart.operation = "Walk";
    walker.onPathEnd.operation = "GoTo_Observation_Postion";
    // Whoever stops walking without being greeted at the counter settles into the idle pose.
    walker.onArrived = [anim = engine::RefOf(body)] {
        if (engine::Animator* a = anim.get(); a && a->IsInState("Walk")) a->CrossFade("Idle", 0.2f);
    };
    // Everything the client wears and carries walks with it.
    root.AddComponent<engine::ColliderGroup>();
    auto& own = Box(root, {0.6f, 1.8f, 0.4f});
    own.isTrigger = true;
    own.center = {0, 0.9f, 0};
    ClientTrigger(root, ItemType::None);
}

// The body, with the "Fat" shape the fatness tool drives.
void BuildBody(engine::GameObject& root, gameplay::AI_Info& ai, const ClientDesign& design) {
    auto& bodyMesh = Child("Body", root).AddComponent<engine::SkinnedMesh>();
    bodyMesh.materials.assign(std::begin(kClientBodyMaterials), std::end(kClientBodyMaterials));
    bodyMesh.shape = ClientBodyShape();
    bodyMesh.blendShapes = {{"Fat", 0}, {"Muscle", 0}};
    ai.bodyMaterialInfo.push_back({0, engine::RefOf(bodyMesh.gameObject())});
    auto& fat = root.AddComponent<gameplay::FatnessLevel>();
    fat.MasterFatSlider = design.fatness;
    fat.OnValidate();
}

// The four beards a man's face can show.
void BuildBeards(engine::GameObject& root, engine::GameObject& head, const ClientDesign& design) {
    auto& beards = root.AddComponent<gameplay::BeardSelector>();
    beards.Beards.clear();
    for (const char* b : {"Beard_Stubble", "Beard_Full", "Beard_Goatee", "Moustache"}) {
        auto& g = Child(b, head);
        Mesh(g, "beard_" + Lower(b)).shape = BeardShape(b);
        beards.Beards.push_back(engine::RefOf(g));
    }
    beards.emptyValues = {static_cast<int>(beards.Beards.size())};
    beards.Beard = design.beard;
    beards.OnValidate();
}

// The head: face animation, the voice, three head models, beards, tattoo and hive.
void BuildHead(engine::GameObject& root, engine::GameObject& head, gameplay::AI_Info& ai,
               const ClientDesign& design) {
    auto& face = head.AddComponent<engine::Animator>();
    face.SetController(ClientFaceController());
    ai.headAnimator = engine::RefOf(face);
    auto& voice = head.AddComponent<engine::AudioSource>();
    voice.playOnAwake = false;
    ai.audioSource = engine::RefOf(voice);

    auto& heads = root.AddComponent<gameplay::HeadSelector>();
    heads.Heads.clear();
    for (int i = 0; i < kClientHeads; ++i) {
        auto& h = Child("Head_" + std::to_string(i), head);
        auto& look = h.AddComponent<engine::SkinnedMesh>();
        look.materials.assign(std::begin(kClientHeadMaterials), std::end(kClientHeadMaterials));
        look.shape = ClientHeadShape(i);
        ai.bodyMaterialInfo.push_back({0, engine::RefOf(h)});
        ai.eyeMaterialInfo.push_back({1, engine::RefOf(h)});
        heads.Heads.push_back(engine::RefOf(h));
    }
    heads.Head = design.head;
    heads.OnValidate();
    auto& expression = head.AddComponent<gameplay::FaceExpression>();
    expression.face = engine::RefOf(face);
    expression.body = ai.animator;
    expression.heads = heads.Heads;

    if (design.gender == StaticVariables::Gender::Male) BuildBeards(root, head, design);

    auto& tattoo = Child("Tattoo", head, {0, 0.04f, 0.1f});
    Mesh(tattoo, "tattoo_none").shape = MeshShape::Of(MeshPrimitive::Box, {0.06f, 0.06f, 0.01f});
    ai.tattooMaterialInfo.push_back({0, engine::RefOf(tattoo)});

    auto& hive = Child("Hive", head, {0, 0.25f, 0});
    Mesh(hive, "beehive").shape = MeshShape::Of(MeshPrimitive::Sphere, {0.3f, 0.36f, 0.3f});
    hive.SetActive(false);
    ai.hive = engine::RefOf(hive);
}

// The VIP crown floats over the head; its arrow keeps pointing at the guard.
void BuildVipMarker(engine::GameObject& root, gameplay::AI_Info& ai) {
    auto& vip = Child("VIP", root, {0, 2.25f, 0});
    auto& crown = Mesh(vip, "vip_crown");
    crown.shape = CrownShape();
    crown.materials.push_back("vip_jewel");
    auto& arrow = Child("VIP_Arrow", vip, {0, 0.2f, 0});
    Mesh(arrow, "vip_arrow").shape = MeshShape::Of(MeshPrimitive::Box, {0.05f, 0.15f, 0.05f});
    arrow.AddComponent<gameplay::MyLookAt>();
    ai.vipObject = engine::RefOf(vip);
}

// The jet pack on the back: its roar and its flames go with it when the tool sets it off.
// Not plain "JetPack": that is the one on the guard's desk.
void BuildJetPack(engine::GameObject& torso, gameplay::AI_Info& ai) {
    auto& pack = Child("JetPack_Worn", torso, {0, 0.10f, -0.20f});
    Mesh(pack, "jetpack_metal").shape =
        MeshShape::Of(MeshPrimitive::Cylinder, {0.12f, 0.4f, 0.12f}, {-0.08f, 0, 0})
            .Add(MeshPrimitive::Cylinder, {0.12f, 0.4f, 0.12f}, {0.08f, 0, 0});
    auto& roar = pack.AddComponent<gameplay::Play_Audio>();
    roar.audioClip_1 = JetPackRoar();
    roar.playOnLoop = true;
    auto& flames = Child("Flames", pack, {0, -0.3f, 0}).AddComponent<engine::ParticleSystem>();
    flames.playOnAwake = false;
    flames.loop = true;
    roar.particles = engine::RefOf(flames);
    ai.jetPack = engine::RefOf(pack);
}

// Hit volumes along the body: head, spine, arms and legs.
void BuildHitVolumes(engine::GameObject& root, gameplay::AI_Info& ai) {
    struct Volume {
        glm::vec3 at;
        float radius, height;
    };
    const Volume volumes[] = {
        {{0, 1.62f, 0}, 0.13f, 0.32f},      {{0, 1.15f, 0}, 0.22f, 0.70f},
        {{-0.28f, 1.10f, 0}, 0.07f, 0.60f}, {{0.28f, 1.10f, 0}, 0.07f, 0.60f},
        {{-0.11f, 0.45f, 0}, 0.09f, 0.90f}, {{0.11f, 0.45f, 0}, 0.09f, 0.90f}};
    for (size_t i = 0; i < std::size(volumes); ++i) {
        auto& part = Child(kBodyColliderNames[i], root, volumes[i].at);
        auto& cap = Capsule(part, volumes[i].radius, volumes[i].height);
        ClientTrigger(part, ItemType::None);
        ai.bodyColliders.push_back(engine::RefOf(cap));
    }
}

// The item slots: an anchor per slot on its bone, and every candidate item on it.
void BuildItemSlots(const Skeleton& bones, const ClientDesign& design) {
    for (const AnchorPlace& place : kAnchors) {
        const SlotDesign* slotDesign = design.Slot(place.type);
        if (!slotDesign) continue;
        const std::string kind = StaticVariables::Name(place.type);
        auto& anchor = Child(kind + "_Anchor", bones[place.bone], place.at);
        auto& slot = bones.root.AddComponent<gameplay::ItemsSelection>();
        slot.itemType = place.type;
        slot.parentObject = engine::RefOf(anchor);
        if (place.wearBox != glm::vec3(0.0f)) {
            Box(anchor, place.wearBox);
            ClientTrigger(anchor, place.type).parentObject = Yes_No::Yes;
        }
        if (place.type == ItemType::Hat) {
            // Tall and wide-brimmed hats sit a little higher.
            auto& big = Child("Hat_Anchor_Big", bones.head, place.at + glm::vec3(0, 0.04f, 0));
            slot.parentObject_Second = engine::RefOf(big);
        }
        for (const ItemDesign& d : slotDesign->items)
            slot.items.push_back(d.empty() ? engine::Ref<engine::GameObject>()
                                           : engine::RefOf(BuildItem(anchor, place.type, d)));
    }
}

}  // namespace

MeshShape WeaponShape(StaticVariables::WeaponType type) {
    using Weapon = StaticVariables::WeaponType;
    switch (type) {
        case Weapon::Gun:  // the grip, the slide and barrel over it, the trigger in its guard
            return MeshShape::Of(MeshPrimitive::RoundedBox, {0.035f, 0.1f, 0.045f},
                                 {0, -0.04f, -0.02f})
                .Add(MeshPrimitive::RoundedBox, {0.04f, 0.045f, 0.2f}, {0, 0.02f, 0.04f})
                .Add(MeshPrimitive::Box, {0.01f, 0.008f, 0.05f}, {0, -0.035f, 0.03f})
                .Add(MeshPrimitive::Box, {0.006f, 0.025f, 0.008f}, {0, -0.015f, 0.02f})
                .Add(MeshPrimitive::Box, {0.008f, 0.012f, 0.01f}, {0, 0.048f, 0.13f});
        case Weapon::Bat:  // the handle and its knob, then the thick end
            return MeshShape::Of(MeshPrimitive::RoundedBox, {0.035f, 0.035f, 0.28f}, {0, 0, -0.14f})
                .Add(MeshPrimitive::Sphere, {0.055f, 0.055f, 0.02f}, {0, 0, -0.28f})
                .Add(MeshPrimitive::Sphere, {0.075f, 0.075f, 0.42f}, {0, 0, 0.14f});
        case Weapon::Umbrella:  // furled: the canopy round the shaft, its tip, the crook
            return MeshShape::Of(MeshPrimitive::Sphere, {0.08f, 0.08f, 0.5f}, {0, 0, 0.06f})
                .Add(MeshPrimitive::Box, {0.015f, 0.015f, 0.7f}, {0, 0, 0.03f})
                .Add(MeshPrimitive::RoundedBox, {0.025f, 0.025f, 0.06f}, {0, 0, -0.28f})
                .Add(MeshPrimitive::Box, {0.02f, 0.08f, 0.02f}, {0, -0.04f, -0.31f});
        case Weapon::Knife:  // the handle, the cross guard, the blade and its rounded point
            return MeshShape::Of(MeshPrimitive::RoundedBox, {0.025f, 0.03f, 0.1f}, {0, 0, -0.07f})
                .Add(MeshPrimitive::Box, {0.05f, 0.012f, 0.014f}, {0, 0, -0.015f})
                .Add(MeshPrimitive::Box, {0.006f, 0.035f, 0.12f}, {0, 0.004f, 0.05f})
                .Add(MeshPrimitive::Sphere, {0.006f, 0.035f, 0.07f}, {0, 0.004f, 0.11f});
        case Weapon::Grenade:  // the body, the fuse on top, its lever down the side and its pin
            return MeshShape::Of(MeshPrimitive::Sphere, {0.07f, 0.085f, 0.07f})
                .Add(MeshPrimitive::Cylinder, {0.025f, 0.03f, 0.025f}, {0, 0.05f, 0})
                .Add(MeshPrimitive::Box, {0.014f, 0.07f, 0.02f}, {0.03f, 0.03f, 0})
                .Add(MeshPrimitive::Cylinder, {0.03f, 0.006f, 0.03f}, {-0.03f, 0.06f, 0});
        case Weapon::None:
            break;
    }
    return MeshShape::Of(MeshPrimitive::Box, {0.05f, 0.12f, 0.2f});
}

std::vector<engine::GameObject*> BuildDressedFigure(engine::GameObject& root,
                                                    const std::vector<WornItem>& worn, int head) {
    auto& body = Mesh(Child("Body", root), kClientBodyMaterials[0]);
    body.materials.assign(std::begin(kClientBodyMaterials), std::end(kClientBodyMaterials));
    body.shape = ClientBodyShape();
    const Skeleton bones = BuildSkeleton(root);
    auto& face = Mesh(Child("Head_" + std::to_string(head), bones.head), kClientHeadMaterials[0]);
    face.materials.assign(std::begin(kClientHeadMaterials), std::end(kClientHeadMaterials));
    face.shape = ClientHeadShape(head);
    std::vector<engine::GameObject*> pieces;
    for (const WornItem& item : worn)
        for (const AnchorPlace& place : kAnchors)
            if (place.type == item.type) {
                const std::string name = std::string(StaticVariables::Name(place.type)) + "_Anchor";
                engine::GameObject& bone = bones[place.bone];
                engine::GameObject* anchor = bone.FindChild(name).get();
                if (!anchor) anchor = &Child(name, bone, place.at);
                auto& piece = Child(item.name, *anchor);
                WearLook(piece, item.material, LookOf(item.type, item.model));
                pieces.push_back(&piece);
            }
    return pieces;
}

void BuildClient(engine::GameObject& root, const ClientDesign& design) {
    auto& ai = root.AddComponent<gameplay::AI_Info>();
    ai.gender = design.gender;
    ai.VIPClient = design.vip;
    if (design.palettes) ApplyPalettes(ai, *design.palettes);

    BuildMotion(root, ai);
    BuildBody(root, ai, design);
    const Skeleton bones = BuildSkeleton(root);
    BuildHead(root, bones.head, ai, design);
    BuildVipMarker(root, ai);
    BuildJetPack(bones.torso, ai);
    BuildHitVolumes(root, ai);
    BuildItemSlots(bones, design);
    Pose(root, ClientPoses());
}

engine::ObjectTemplate ClientTemplate(const ClientDesign& design) {
    return {design.name, [design](engine::GameObject& root) { BuildClient(root, design); }};
}

}  // namespace content
