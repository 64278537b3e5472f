// Our character templates against what the game does with them: every slot is on every
// person and holds items of its own kind, every item that gets coloured finds a palette, the
// weapons and bees carry the names and kinds the guard's paid uses and throws look for, the
// tutorial's two clients always bring their lesson, and the rigs have every animation state
// and marker the client code plays and points.
#include <set>
#include <string>

#include "ContentFixture.h"
#include "content/AnimatorControllers.h"
#include "content/ClientTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/Bindings.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "gameplay/AI_Info.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/MyLookAt.h"
#include "gameplay/Play_Audio.h"
#include "gameplay/Triggers.h"

namespace {

using gameplay::AI_Info;
using gameplay::ItemsSelection;
using gameplay::StaticVariables;
using gameplay::Triggers;
using ItemType = StaticVariables::ItemType;
using Family = StaticVariables::ItemMaterialType;

class ClientTemplates : public ContentFixture {
  protected:
    // A client made from template `index`, numbered and dressed as the building does.
    AI_Info& Make(size_t index, int aiNum = 10, bool tutorial = false) {
        const auto templates = content::ClientTemplates();
        engine::GameObject& g = world->Instantiate(templates.at(index));
        g.name = "AI_" + std::to_string(aiNum);
        auto& ai = *g.GetComponent<AI_Info>();
        ai.aiNum = aiNum;
        ai.tutorialAI = tutorial;
        ai.Check_Customization();
        return ai;
    }
    static std::vector<ItemsSelection*> Slots(AI_Info& ai) {
        return ai.gameObject().GetComponents<ItemsSelection>();
    }
};

bool IsInsideAnchor(const engine::GameObject& item, const engine::GameObject& anchor) {
    for (const engine::GameObject* p = item.parent(); p; p = p->parent())
        if (p == &anchor) return true;
    return false;
}

// Which item kinds and families take their colour from the client's palettes.
bool ColouredFromClient(ItemType t, Family f) {
    switch (t) {
        case ItemType::Hat:
            return f == Family::A || f == Family::B;
        case ItemType::Hair:
        case ItemType::Glasses:
            return f != Family::None && !(t == ItemType::Glasses && f == Family::F);
        case ItemType::Jacket:
        case ItemType::Hood:
        case ItemType::Leg:
            return f == Family::None;
        case ItemType::Shirt:
            return f == Family::None || f == Family::A;
        case ItemType::Feet:
            return f == Family::A || f == Family::B || f == Family::C;
        default:
            return false;
    }
}

bool Coloured(ItemType t, Family f) {
    const bool wardrobe = t == ItemType::Hat || t == ItemType::Hair || t == ItemType::Jacket ||
                          t == ItemType::Hood || t == ItemType::Shirt || t == ItemType::Leg ||
                          t == ItemType::Feet || t == ItemType::Glasses;
    return wardrobe && !(t == ItemType::Hat && f == Family::None);
}

TEST_F(ClientTemplates, EveryTemplateHasAllTwentySixSlotsWithItemsOfTheirKind) {
    const auto& designs = content::ClientDesigns();
    for (size_t i = 0; i < designs.size(); ++i) {
        SCOPED_TRACE(designs[i].name);
        AI_Info& ai = Make(i);
        std::set<ItemType> seen;
        for (ItemsSelection* slot : Slots(ai)) {
            SCOPED_TRACE(StaticVariables::Name(slot->itemType));
            EXPECT_TRUE(seen.insert(slot->itemType).second) << "slot twice";
            ASSERT_EQ(ai.Slot(slot->itemType)->get(), slot) << "slot did not register";
            ASSERT_TRUE(slot->parentObject);
            int candidates = 0;
            for (const auto& entry : slot->items) {
                if (!entry) continue;
                ++candidates;
                auto* t = entry->GetComponent<Triggers>();
                ASSERT_TRUE(t) << entry->name;
                EXPECT_EQ(t->itemType, slot->itemType) << entry->name;
                EXPECT_EQ(t->triggerType, StaticVariables::TriggerType::AI_Trigger);
                EXPECT_TRUE(IsInsideAnchor(*entry, *slot->parentObject)) << entry->name;
            }
            EXPECT_GE(candidates, 1);
            // Either a choice of items or a chance of none.
            EXPECT_GE(slot->items.size(), 2u);
        }
        EXPECT_EQ(seen.size(), 26u);
    }
}

TEST_F(ClientTemplates, EveryColouredItemFindsItsPalette) {
    const auto& designs = content::ClientDesigns();
    for (size_t i = 0; i < designs.size(); ++i) {
        SCOPED_TRACE(designs[i].name);
        AI_Info& ai = Make(i);
        for (ItemsSelection* slot : Slots(ai))
            for (const auto& entry : slot->items) {
                if (!entry) continue;
                Triggers& t = *entry->GetComponent<Triggers>();
                if (!Coloured(t.itemType, t.itemMaterialType)) continue;
                SCOPED_TRACE(entry->name);
                t.Change_Item_Material(ai, true);
                ASSERT_FALSE(t.itemMaterials.empty());
                const std::string& shown = entry->GetComponent<engine::MeshRenderer>()->material();
                EXPECT_EQ(shown, t.itemMaterials.at(static_cast<size_t>(t.matNum)));
                // Families the wardrobe colours never keep the model's own colourway.
                if (ColouredFromClient(t.itemType, t.itemMaterialType)) {
                    EXPECT_EQ(shown.find("_default"), std::string::npos);
                }
            }
    }
    EXPECT_EQ(Problems(), "");
}

TEST_F(ClientTemplates, WeaponsAndBeesCarryTheNamesTheGuardLooksFor) {
    const std::set<std::string> weaponNames{"Weapon_1", "Weapon_2",   "Weapon_3",
                                            "Weapon_4", "Weapon_5",   "Weapon_6",
                                            "Weapon_7", "Umbrella_1", "Umbrella_2"};
    const auto& designs = content::ClientDesigns();
    for (size_t i = 0; i < designs.size(); ++i) {
        SCOPED_TRACE(designs[i].name);
        AI_Info& ai = Make(i);
        for (ItemsSelection* slot : Slots(ai)) {
            const bool weapons = slot->itemType == ItemType::Weapon_L ||
                                 slot->itemType == ItemType::Weapon_R ||
                                 slot->itemType == ItemType::Weapon_Hidden;
            const bool bees =
                slot->itemType == ItemType::Animal || slot->itemType == ItemType::Animal_Hidden;
            for (const auto& entry : slot->items) {
                if (!entry) continue;
                const Triggers& t = *entry->GetComponent<Triggers>();
                if (weapons) {
                    EXPECT_TRUE(weaponNames.contains(entry->name)) << entry->name;
                    EXPECT_NE(t.weaponType, StaticVariables::WeaponType::None) << entry->name;
                    // Only the guns are fired; everything else is thrown.
                    const bool gun = entry->name == "Weapon_1" || entry->name == "Weapon_2";
                    EXPECT_EQ(t.weaponType == StaticVariables::WeaponType::Gun, gun) << entry->name;
                } else if (bees) {
                    EXPECT_EQ(entry->name, "Bee");
                    EXPECT_EQ(t.animalType, StaticVariables::AnimalType::Bee);
                } else {
                    EXPECT_FALSE(weaponNames.contains(entry->name)) << entry->name;
                }
            }
        }
    }
}

TEST_F(ClientTemplates, TutorialClientsAlwaysBringTheirLesson) {
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        NewWorld(seed);
        // The first lesson: a man with a weapon in view, to be turned away under "No Weapon".
        AI_Info& first = Make(0, 1, true);
        EXPECT_EQ(first.gender, StaticVariables::Gender::Male);
        EXPECT_TRUE(first.haveWeapon);
        const bool inView = (first.weaponLeft_ItemSelection->haveItem &&
                             first.weaponLeft_ItemSelection->selectedItem->activeSelf()) ||
                            (first.weaponRight_ItemSelection->haveItem &&
                             first.weaponRight_ItemSelection->selectedItem->activeSelf());
        EXPECT_TRUE(inView);
        EXPECT_EQ(first.VIPClient, gameplay::LevelInfo::FunObjects::No);
        // The second: a woman in glasses with nothing on her, to be let in.
        AI_Info& second = Make(1, 2, true);
        EXPECT_EQ(second.gender, StaticVariables::Gender::Female);
        EXPECT_FALSE(second.haveWeapon);
        EXPECT_TRUE(second.glasses_ItemSelection->haveItem);
        EXPECT_TRUE(second.glasses_ItemSelection->selectedItem->activeSelf());
        EXPECT_EQ(second.VIPClient, gameplay::LevelInfo::FunObjects::No);
    }
}

TEST_F(ClientTemplates, TheQueueHasBothSexesAndASpecialGuestLast) {
    const auto& designs = content::ClientDesigns();
    ASSERT_GE(designs.size(), 6u);
    int men = 0, women = 0;
    for (const auto& d : designs) (d.gender == StaticVariables::Gender::Male ? men : women)++;
    EXPECT_GE(men, 3);
    EXPECT_GE(women, 3);
    // The shop colours its stock from the first man's and the first woman's wardrobes.
    EXPECT_EQ(designs[0].gender, StaticVariables::Gender::Male);
    EXPECT_EQ(designs[1].gender, StaticVariables::Gender::Female);
    // The guest who only opens a normal level comes as a VIP whatever number he gets.
    AI_Info& guest = Make(designs.size() - 1, 4);
    EXPECT_EQ(guest.VIPClient, gameplay::LevelInfo::FunObjects::Yes);
    EXPECT_TRUE(guest.vipObject->activeSelf());
}

TEST_F(ClientTemplates, RigsHaveTheirMarkersCollidersAndLooks) {
    auto& player = world->CreateObject("Player");
    player.AddComponent<engine::FirstPersonController>();
    const auto& designs = content::ClientDesigns();
    for (size_t i = 0; i < designs.size(); ++i) {
        SCOPED_TRACE(designs[i].name);
        // Client 3 of a level is always a VIP: the marker shows and turns to the guard.
        AI_Info& ai = Make(i, 3);
        ASSERT_TRUE(ai.vipObject);
        EXPECT_TRUE(ai.vipObject->activeSelf());
        ASSERT_GE(ai.vipObject->childCount(), 1);
        auto* look = ai.vipObject->GetChild(0).GetComponent<gameplay::MyLookAt>();
        ASSERT_TRUE(look);
        EXPECT_EQ(look->target.get(), &player);
        // Client 3 always has bees on the hat: the hive shows.
        ASSERT_TRUE(ai.hive);
        EXPECT_TRUE(ai.hive->activeSelf());
        EXPECT_FALSE(ai.hat_ItemSelection->haveItem);
        // Every VIP wears a face tattoo from the palette.
        ASSERT_EQ(ai.tattooMaterialInfo.size(), 1u);
        engine::GameObject& tattoo = *ai.tattooMaterialInfo[0].renderer;
        EXPECT_TRUE(tattoo.activeSelf());
        EXPECT_TRUE(std::find(ai.tattooMaterials.begin(), ai.tattooMaterials.end(),
                              tattoo.GetComponent<engine::MeshRenderer>()->material()) !=
                    ai.tattooMaterials.end());
        // The jet pack waits hidden, with its roar and flames.
        ASSERT_TRUE(ai.jetPack);
        EXPECT_FALSE(ai.jetPack->activeSelf());
        auto* roar = ai.jetPack->GetComponent<gameplay::Play_Audio>();
        ASSERT_TRUE(roar);
        EXPECT_TRUE(roar->audioClip_1 && roar->particles);
        // Hit volumes answer for this client and play hits on its body.
        ASSERT_GE(ai.bodyColliders.size(), 6u);
        for (const auto& c : ai.bodyColliders) {
            auto* t = c->gameObject().GetComponent<Triggers>();
            ASSERT_TRUE(t);
            EXPECT_EQ(t->triggerType, StaticVariables::TriggerType::AI_Trigger);
            EXPECT_EQ(t->aiInfo.get(), &ai);
            EXPECT_EQ(t->animator.get(), ai.animator.get());
        }
        // Skin and eyes come from the palettes; one head shows; the build is the designer's.
        engine::GameObject& body = *ai.bodyMaterialInfo.at(0).renderer;
        auto* mesh = body.GetComponent<engine::SkinnedMesh>();
        EXPECT_TRUE(std::find(ai.bodyMaterials.begin(), ai.bodyMaterials.end(),
                              mesh->materials.at(0)) != ai.bodyMaterials.end());
        EXPECT_EQ(mesh->GetBlendShapeWeight(mesh->GetBlendShapeIndex("Fat")),
                  static_cast<float>(designs[i].fatness));
        int heads = 0;
        for (const auto& info : ai.eyeMaterialInfo) heads += info.renderer->activeSelf() ? 1 : 0;
        EXPECT_EQ(heads, 1);
        EXPECT_TRUE(ai.headAnimator && ai.animator && ai.pathFollower && ai.audioSource);
    }
    EXPECT_EQ(Problems(), "");
}

// The states each set-up must have, by the names the game plays.
TEST_F(ClientTemplates, AnimationSetUpsHaveEveryStateTheGamePlays) {
    struct Case {
        content::Controller controller;
        std::vector<std::string> states;
    };
    std::vector<std::string> body{"Idle",
                                  "Walk",
                                  "Battle_0",
                                  "Battle_1",
                                  "Battle_2",
                                  "Thinking_1",
                                  "Thinking_2",
                                  "Talk_1",
                                  "Talk_2",
                                  "Talk_3",
                                  "Talk_4",
                                  "Talk_Happy",
                                  "Talk_Angry",
                                  "Reaction_Positive",
                                  "Reaction_Negative",
                                  "Fall",
                                  "Hit"};
    for (int i = 1; i <= 6; ++i) body.push_back("Idle_Trick_" + std::to_string(i));
    const std::vector<Case> cases{
        {content::ClientBodyController(), body},
        {content::ClientFaceController(), {"Idle", "Talking", "Happy", "Angry"}},
        {content::ShopkeeperController(),
         {"Idle", "Awake", "Angry", "Beckon", content::kShopkeeperGesture, "LookAround"}},
        {content::DecissionBannerController(), {"ONN"}},
        {content::HitFlashController(), {"Idle", "ON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller->name);
        EXPECT_TRUE(c.controller->Problems().empty());
        for (const auto& s : c.states) EXPECT_GE(c.controller->FindState(s), 0) << s;
    }
    // Clip events on a client's body call operations the client offers.
    world->CreateObject("probe").AddComponent<AI_Info>();
    for (const auto& s : content::ClientBodyController()->states)
        for (const auto& e : s.events)
            EXPECT_TRUE(engine::BindingTable::Global().Find("AI_Info", e.op))
                << s.name << " " << e.op;
}

TEST_F(ClientTemplates, BystandersTakeEveryPoseByNumber) {
    auto& g = world->CreateObject("Bystander");
    auto& a = g.AddComponent<engine::Animator>();
    a.SetController(content::BystanderController());
    for (int pose = 1; pose <= 12; ++pose) {
        a.SetInteger("pose", pose);
        world->Step(1.0 / 60);
        EXPECT_EQ(a.currentStateName(), "Pose_" + std::to_string(pose));
    }
    EXPECT_EQ(Problems(), "");
}

}  // namespace
