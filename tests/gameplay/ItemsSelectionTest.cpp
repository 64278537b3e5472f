// Client item slots: registration and numbering, the draw with its empty entries and the
// tutorial's fixed kit, hidden slots, taking items off and putting them back on with their
// colour and pose; and the designers' character-model tools (variant selectors, fatness, pose).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Bindings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMesh.h"
#include "gameplay/AI_Info.h"
#include "gameplay/FatnessLevel.h"
#include "gameplay/ItemsSelection.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/Triggers.h"
#include "gameplay/VariantSelectors.h"
#include "gameplay/poses.h"
#include "tests/LogCapture.h"

using namespace gameplay;
using ItemType = StaticVariables::ItemType;
using Family = StaticVariables::ItemMaterialType;
using Yes_No = StaticVariables::UseableObjectByVideo;
using engine::GameObject;
using engine::Ref;

namespace {

// One candidate of a slot; an entry without a name is an empty entry.
struct Candidate {
    const char* name = nullptr;
    // False builds an item with a mesh but no Triggers, which the slot still has to count and
    // list.
    bool triggers = true;
    Family family = Family::None;
    bool separateTarget = false;  // the grabbed object is a child "<name>_Target"
};

class ItemsSelectionTest : public GameplayFixture {
  protected:
    // A client on its own: the body, its palettes and whatever slots `slots` adds, all built
    // in one batch so the slots wake up with their designer data in place.
    AI_Info& MakeClient(const std::function<void(GameObject&, AI_Info&)>& slots,
                        bool tutorial = false, int aiNum = 4,
                        StaticVariables::Gender gender = StaticVariables::Gender::Female) {
        // `slots` runs inside the batch, after the client's own fields are set. Whatever it
        // assigns to a slot or an item is therefore in place when the components wake in EndBuild.
        world->BeginBuild();
        auto& root = world->CreateObject("AI_" + std::to_string(aiNum));
        auto& ai = root.AddComponent<AI_Info>();
        ai.tutorialAI = tutorial;
        ai.aiNum = aiNum;
        ai.gender = gender;
        // The palettes differ in length and in their names, so a colour found on an item shows
        // which palette and which index it came from: shirt index 2 is "shirt_green".
        ai.shirtMaterials = {"shirt_red", "shirt_blue", "shirt_green"};
        ai.sweaterMaterials = {"sweater_grey", "sweater_navy"};
        ai.hat_A_Materials = {"hat_black", "hat_white", "hat_tan", "hat_olive"};
        slots(root, ai);
        world->EndBuild();
        return ai;
    }

    static GameObject& MakeItem(GameObject& root, ItemType type, const Candidate& cand) {
        auto& w = root.world();
        auto& item = w.CreateObject(cand.name, &root);
        // The child count already includes the new item, so candidates made one after another
        // stand at different places and their recorded poses can be told apart.
        item.transform().localPosition = {0.1f * static_cast<float>(root.childCount()), 1.6f, 0};
        item.transform().localScale = glm::vec3(1.05f);
        auto& mesh = item.AddComponent<engine::MeshRenderer>();
        // In none of the client's palettes, so finding it later means that the item was not
        // recoloured.
        mesh.materials = {"designer_colour"};
        // Without Triggers there is nothing to link a target to, so `separateTarget` has no effect
        // on such an item.
        if (!cand.triggers) return item;
        auto& t = item.AddComponent<Triggers>();
        t.itemType = type;
        t.itemMaterialType = cand.family;
        t.triggerType = StaticVariables::TriggerType::AI_Trigger;
        // Points recolouring at material 0 of the item's own mesh, the one Colour reads.
        t.changeableMaterialInfos = {{0, engine::RefOf(item)}};
        if (cand.separateTarget) {
            auto& target = w.CreateObject(std::string(cand.name) + "_Target", &item);
            // Position, scale and rotation all differ from the item's own, so a test can see whose
            // pose was recorded.
            target.transform().localPosition = {0, 0.2f, 0.3f};
            target.transform().localScale = glm::vec3(0.5f);
            target.transform().localRotation = engine::Euler(0, 90, 0);
            target.AddComponent<engine::MeshRenderer>().materials = {"designer_colour"};
            auto& tt = target.AddComponent<Triggers>();
            tt.itemType = type;
            tt.itemMaterialType = cand.family;
            tt.changeableMaterialInfos = {{0, engine::RefOf(target)}};
            // Links the item to the object that is grabbed in its place. Items without a separate
            // target leave this unset here, and Setup points it at their own Triggers.
            t.targetTrigger = engine::RefOf(tt);
        }
        return item;
    }

    static ItemsSelection& AddSlot(GameObject& root, ItemType type,
                                   const std::vector<Candidate>& candidates) {
        auto& slot = root.AddComponent<ItemsSelection>();
        slot.itemType = type;
        auto& anchor = root.world().CreateObject(StaticVariables::Name(type) + "_Anchor", &root);
        slot.parentObject = engine::RefOf(anchor);
        // A nameless candidate becomes an empty reference and is not left out, so indices into
        // `items` match the list the test wrote down.
        for (const auto& s : candidates)
            slot.items.push_back(s.name ? engine::RefOf(MakeItem(root, type, s))
                                        : Ref<GameObject>());
        return slot;
    }

    // Dereferences without a check, so it is for items built with Triggers.
    static Triggers& TriggersOf(const Ref<GameObject>& g) { return *g->GetComponent<Triggers>(); }
    // Returns a reference into the mesh. A test that wants to compare with an earlier colour has
    // to copy the string first.
    static const std::string& Colour(const Ref<GameObject>& g) {
        return g->GetComponent<engine::MeshRenderer>()->materials[0];
    }
};

TEST_F(ItemsSelectionTest, EverySlotRegistersIntoTheClientFieldOfItsType) {
    // Pairs each slot type with a pointer to the client field it belongs in, so one loop can check
    // every registration. A new slot type needs a row here.
    struct Case {
        ItemType type;
        Ref<ItemsSelection> AI_Info::*field;
    } cases[] = {
        {ItemType::Hat, &AI_Info::hat_ItemSelection},
        {ItemType::Hair, &AI_Info::hair_ItemSelection},
        {ItemType::Jacket, &AI_Info::jacket_ItemSelection},
        {ItemType::Hood, &AI_Info::hood_ItemSelection},
        {ItemType::Shirt, &AI_Info::shirt_ItemSelection},
        {ItemType::Leg, &AI_Info::leg_ItemSelection},
        {ItemType::Feet, &AI_Info::feet_ItemSelection},
        {ItemType::Weapon_L, &AI_Info::weaponLeft_ItemSelection},
        {ItemType::Weapon_R, &AI_Info::weaponRight_ItemSelection},
        {ItemType::Weapon_Hidden, &AI_Info::weaponHidden_ItemSelection},
        {ItemType::Animal, &AI_Info::animal_ItemSelection},
        {ItemType::Animal_Hidden, &AI_Info::animalHidden_ItemSelection},
        {ItemType::Glasses, &AI_Info::glasses_ItemSelection},
        {ItemType::Mask, &AI_Info::mask_ItemSelection},
        {ItemType::Lollipop, &AI_Info::lollipop_ItemSelection},
        {ItemType::Earing, &AI_Info::earing_ItemSelection},
        {ItemType::Teeth, &AI_Info::teeth_ItemSelection},
        {ItemType::Necklace, &AI_Info::necklace_ItemSelection},
        {ItemType::Ring_L, &AI_Info::ringLeft_ItemSelection},
        {ItemType::Ring_R, &AI_Info::ringRight_ItemSelection},
        {ItemType::Vest, &AI_Info::vest_ItemSelection},
        {ItemType::Bracelet_L, &AI_Info::braceletLeft_ItemSelection},
        {ItemType::Bracelet_R, &AI_Info::braceletRight_ItemSelection},
        {ItemType::Briefcase_L, &AI_Info::briefcaseLeft_ItemSelection},
        {ItemType::Briefcase_R, &AI_Info::briefcaseRight_ItemSelection},
        {ItemType::Headphone, &AI_Info::headphone_ItemSelection},
    };
    // Filled in the order of `cases`, so the same index gives the slot and the field it should be
    // found in.
    std::vector<ItemsSelection*> made;
    auto& ai = MakeClient([&](GameObject& root, AI_Info&) {
        root.AddComponent<ItemsSelection>();  // a slot of type None goes nowhere
        for (const auto& c : cases) made.push_back(&AddSlot(root, c.type, {}));
    });
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Registration happens while the slots wake up in EndBuild: this test does not call Setup.
        EXPECT_EQ((ai.*cases[i].field).get(), made[i]) << StaticVariables::Name(cases[i].type);
        EXPECT_EQ(made[i]->aiInfo.get(), &ai);
    }
}

TEST_F(ItemsSelectionTest, EnablingHidesAndNumbersTheCandidatesForTheClient) {
    ItemsSelection* slot = nullptr;
    MakeClient([&](GameObject& root, AI_Info&) {
        slot = &AddSlot(
            root, ItemType::Hat,
            {{"Cap"}, {}, {"Beret", /*triggers*/ false}, {"Cowboy", true, Family::A, true}});
        // Set during the batch, so the colour number is there when the slot wakes and can be
        // handed on to the target, which is checked at the end.
        TriggersOf(slot->items[3]).matNum = 2;
    });
    const auto& cap = slot->items[0];
    const auto& cowboy = slot->items[3];
    for (const auto& item : slot->items) {
        if (item) {
            EXPECT_FALSE(item->activeSelf()) << item->name;
        }
    }

    EXPECT_EQ(TriggersOf(cap).num, 0);
    // Numbers count the filled entries: Cap is 0, the empty entry is skipped, Beret takes 1 and
    // Cowboy gets 2, though it stands at index 3 of `items`.
    EXPECT_EQ(TriggersOf(cowboy).num, 2);  // the item without Triggers still takes number 1
    for (const auto* t : {&TriggersOf(cap), &TriggersOf(cowboy)}) {
        EXPECT_EQ(t->itemsSelection.get(), slot);
        // Comes from the client, which MakeClient makes female unless told otherwise.
        EXPECT_EQ(t->gender, StaticVariables::Gender::Female);
        EXPECT_EQ(t->itemWore, Yes_No::Yes);
    }
    // The grabbed stand-in of the cowboy hat is numbered, sexed and coloured like the hat.
    Triggers& target = *TriggersOf(cowboy).targetTrigger;
    EXPECT_EQ(target.gameObject().name, "Cowboy_Target");
    EXPECT_EQ(target.num, 2);
    EXPECT_EQ(target.matNum, 2);
    EXPECT_EQ(target.gender, StaticVariables::Gender::Female);
    EXPECT_EQ(target.itemWore, Yes_No::Yes);
    // The target shares the hat's number, colour and gender but has no link to the slot. That link
    // is held by the item itself.
    EXPECT_EQ(target.itemsSelection.get(), nullptr);
}

TEST_F(ItemsSelectionTest, TheSecondAnchorDefaultsToTheFirst) {
    ItemsSelection *plain = nullptr, *twoAnchors = nullptr;
    MakeClient([&](GameObject& root, AI_Info&) {
        plain = &AddSlot(root, ItemType::Hair, {});
        twoAnchors = &AddSlot(root, ItemType::Hat, {});
        // Assigned inside the batch, before the slot wakes and fills in a missing second anchor.
        twoAnchors->parentObject_Second = engine::RefOf(root.world().CreateObject("HatTop", &root));
    });
    EXPECT_EQ(plain->parentObject_Second, plain->parentObject);
    EXPECT_EQ(twoAnchors->parentObject_Second->name, "HatTop");
}

TEST_F(ItemsSelectionTest, TheItemListKeepsTheDesignersPoseOfWhatIsGrabbed) {
    ItemsSelection* slot = nullptr;
    MakeClient([&](GameObject& root, AI_Info&) {
        slot = &AddSlot(
            root, ItemType::Shirt,
            {{"Tee"}, {}, {"Vest", /*triggers*/ false}, {"Hoodie", true, Family::None, true}});
    });
    slot->Setup();
    // Four entries, one of them empty, leave three. The list closes the gap, so items[2] and
    // items[3] move to positions 1 and 2, which are also the numbers the Triggers carry.
    ASSERT_EQ(slot->itemsList.size(), 3u);
    EXPECT_EQ(slot->itemsList[0], slot->items[0]);
    EXPECT_EQ(slot->itemsList[1], slot->items[2]);
    EXPECT_EQ(slot->itemsList[2], slot->items[3]);
    // An item without a separate target becomes its own, so code that follows targetTrigger works
    // for both kinds.
    EXPECT_EQ(TriggersOf(slot->items[0]).targetTrigger.get(), &TriggersOf(slot->items[0]));

    // The pose of each entry is that of the object that flies: the item, or its stand-in.
    const auto& tv = slot->itemsTransformValues;
    ASSERT_EQ(tv.scales.size(), 3u);
    ASSERT_EQ(tv.positions.size(), 3u);
    ASSERT_EQ(tv.rotations.size(), 3u);
    const GameObject& hoodieTarget = TriggersOf(slot->items[3]).targetTrigger->gameObject();
    // In list order, with the hoodie replaced by its target, since that is the object which leaves
    // the client.
    const std::vector<const GameObject*> posed{slot->items[0].get(), slot->items[2].get(),
                                               &hoodieTarget};
    for (size_t i = 0; i < posed.size(); ++i) {
        EXPECT_EQ(tv.positions[i], posed[i]->transform().localPosition) << i;
        EXPECT_EQ(tv.scales[i], posed[i]->transform().localScale) << i;
        EXPECT_EQ(tv.rotations[i], posed[i]->transform().localRotation) << i;
    }
    // 0.5 is the target's scale and 1.05 the item's own, so this fails if the wrong one of the two
    // was recorded.
    EXPECT_EQ(tv.scales[2], glm::vec3(0.5f));

    // The guard carries the tee away: the record still says where it goes back to.
    const glm::vec3 designed = tv.positions[0];
    slot->items[0]->transform().localPosition = {3, 0, 7};
    slot->items[0]->transform().localScale = glm::vec3(2);
    EXPECT_EQ(slot->itemsTransformValues.positions[0], designed);
    EXPECT_EQ(slot->itemsTransformValues.scales[0], glm::vec3(1.05f));

    // A second set-up rebuilds the list instead of doubling it.
    slot->Setup();
    EXPECT_EQ(slot->itemsList.size(), 3u);
    EXPECT_EQ(slot->itemsTransformValues.positions.size(), 3u);
}

TEST_F(ItemsSelectionTest, EmptyEntriesSetTheChanceThatTheSlotStaysEmpty) {
    ItemsSelection* slot = nullptr;
    MakeClient([&](GameObject& root, AI_Info&) {
        // One empty entry in three, so an even draw should leave the slot with an item two times
        // out of three.
        slot = &AddSlot(root, ItemType::Glasses, {{"Round"}, {}, {"Aviator"}});
    });
    const int draws = 900;
    int withItem = 0;
    std::set<int> drawn;
    for (int i = 0; i < draws; ++i) {
        slot->Setup();
        drawn.insert(slot->rndNum);
        // rndNum is an index into `items`, with the empty entries included. Index 1 is the empty
        // one, and drawing it has to leave haveItem false and selectedItem null.
        EXPECT_EQ(slot->haveItem, slot->rndNum != 1);
        EXPECT_EQ(slot->selectedItem.get(), slot->items[static_cast<size_t>(slot->rndNum)].get());
        if (slot->haveItem) ++withItem;
    }
    // The random share alone could hide an entry that is not drawn at all, so each index has to
    // turn up as well.
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
    const double share = static_cast<double>(withItem) / draws;
    // Of 900 draws about 600 should bring an item, with a standard deviation near 14. The limits
    // allow roughly 550 to 647, more than three deviations either way, so chance alone rarely
    // breaks them.
    EXPECT_GT(share, 0.61);
    EXPECT_LT(share, 0.72);
}

TEST_F(ItemsSelectionTest, ASlotWithoutCandidatesStaysEmpty) {
    ItemsSelection* slot = nullptr;
    MakeClient([&](GameObject& root, AI_Info&) {
        // Two kinds of nothing are tried: here a list with entries that are all empty, further
        // down a list with no entries, where no index can be drawn at all.
        slot = &AddSlot(root, ItemType::Necklace, {{}, {}});
    });
    slot->Setup();
    EXPECT_FALSE(slot->haveItem);
    EXPECT_FALSE(slot->selectedItem);
    MakeClient([&](GameObject& root, AI_Info&) { slot = &AddSlot(root, ItemType::Ring_L, {}); },
               false, 5);
    slot->Setup();
    EXPECT_FALSE(slot->haveItem);
    EXPECT_TRUE(slot->itemsList.empty());
}

// The tutorial's two clients bring a fixed kit; every other slot and client is drawn.
struct TutorialCase {
    bool tutorial;
    int aiNum;
    ItemType type;
    // Index into `items` of the scripted candidate. All four candidates are filled, so it is also
    // the item's number.
    int expected;  // -1: drawn at random
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe the row in its
// messages.
void PrintTo(const TutorialCase& c, std::ostream* os) {
    *os << (c.tutorial ? "tutorial" : "normal") << " client " << c.aiNum << " slot "
        << StaticVariables::Name(c.type);
}

class ItemsSelectionTutorial : public ItemsSelectionTest,
                               public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(ItemsSelectionTutorial, TheTutorialClientsDrawTheirScriptedItems) {
    const auto& c = GetParam();
    ItemsSelection* slot = nullptr;
    MakeClient(
        [&](GameObject& root, AI_Info&) {
            // Four filled candidates, so every scripted index exists and a free draw has enough
            // choice to be told from a fixed one.
            slot = &AddSlot(root, c.type, {{"A"}, {"B"}, {"C"}, {"D"}});
        },
        c.tutorial, c.aiNum);
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        slot->Setup();
        drawn.insert(slot->rndNum);
    }
    if (c.expected >= 0) {
        // The set must hold exactly the scripted index: one stray value in the 40 set-ups would
        // add a second element.
        EXPECT_EQ(drawn, (std::set<int>{c.expected}));
        EXPECT_TRUE(slot->haveItem);
    } else {
        // An even draw among four would practically never give the same index 40 times in a row,
        // so two different values are enough to show that it is not scripted.
        EXPECT_GE(drawn.size(), 2u);
    }
}

// Both conditions count. Tutorial client 3 and the ordinary clients 1 and 2 draw freely, and so do
// the tutorial clients' slots that are not part of the kit, such as the glasses of client 1 and
// the hat of client 2.
INSTANTIATE_TEST_SUITE_P(Clients, ItemsSelectionTutorial,
                         ::testing::Values(TutorialCase{true, 1, ItemType::Weapon_L, 1},
                                           TutorialCase{true, 1, ItemType::Weapon_R, 1},
                                           TutorialCase{true, 1, ItemType::Weapon_Hidden, 0},
                                           TutorialCase{true, 1, ItemType::Glasses, -1},
                                           TutorialCase{true, 2, ItemType::Weapon_L, 0},
                                           TutorialCase{true, 2, ItemType::Weapon_R, 0},
                                           TutorialCase{true, 2, ItemType::Weapon_Hidden, 0},
                                           TutorialCase{true, 2, ItemType::Glasses, 1},
                                           TutorialCase{true, 2, ItemType::Hat, -1},
                                           TutorialCase{true, 3, ItemType::Weapon_L, -1},
                                           TutorialCase{false, 1, ItemType::Weapon_L, -1},
                                           TutorialCase{false, 2, ItemType::Glasses, -1}));

TEST_F(ItemsSelectionTest, AScriptedItemTheSlotLacksIsDrawnInstead) {
    ItemsSelection* slot = nullptr;
    // The script wants item 1 for the right hand of tutorial client 1, as in the table above, but
    // the slot has the knife at index 0 and nothing else. The replacement draw has one possible
    // result, so the test is not random.
    MakeClient(
        [&](GameObject& root, AI_Info&) { slot = &AddSlot(root, ItemType::Weapon_R, {{"Knife"}}); },
        true, 1);
    // Created before Setup so that the message about the lacking item is caught.
    LogCapture log;
    slot->Setup();
    EXPECT_EQ(slot->rndNum, 0);
    EXPECT_TRUE(slot->haveItem);
    EXPECT_TRUE(log.Has("tutorial wants item 1"));
}

TEST_F(ItemsSelectionTest, HiddenSlotsKeepTheirItemOutOfSight) {
    struct Case {
        ItemType type;
        bool visible;
    } cases[] = {{ItemType::Weapon_Hidden, false},
                 {ItemType::Animal_Hidden, false},
                 {ItemType::Weapon_L, true},
                 {ItemType::Animal, true}};
    // Each pass builds its own client whose slot has a single candidate, so the item is certain to
    // be drawn and its visibility depends on the slot type alone.
    for (const auto& c : cases) {
        ItemsSelection* slot = nullptr;
        MakeClient([&](GameObject& root, AI_Info&) { slot = &AddSlot(root, c.type, {{"Only"}}); });
        slot->Setup();
        // A hidden item still counts as owned: haveItem must not be read as "can be seen".
        EXPECT_TRUE(slot->haveItem) << StaticVariables::Name(c.type);
        EXPECT_EQ(slot->items[0]->activeSelf(), c.visible) << StaticVariables::Name(c.type);
    }
}

TEST_F(ItemsSelectionTest, OnlyTheDrawnItemShowsAndTakingItOffKeepsIt) {
    ItemsSelection* slot = nullptr;
    MakeClient([&](GameObject& root, AI_Info&) {
        slot = &AddSlot(root, ItemType::Leg, {{"Jeans"}, {"Shorts"}, {"Chinos"}});
    });
    slot->Setup();
    // Exactly the drawn item is active. The comparison is by reference, so it works whichever of
    // the three was drawn.
    for (const auto& item : slot->items)
        EXPECT_EQ(item->activeSelf(), item == slot->selectedItem) << item->name;

    // Copied, because Remove_Item clears the slot's own reference and the object could not be
    // reached through the slot afterwards.
    const Ref<GameObject> worn = slot->selectedItem;
    // Switched off on purpose, so the later check shows that Add_Item turns it on.
    worn->AddComponent<engine::BoxCollider>().SetEnabled(false);
    slot->Remove_Item(true);
    EXPECT_FALSE(slot->haveItem);
    EXPECT_FALSE(slot->selectedItem);
    ASSERT_TRUE(worn);  // hidden, not destroyed
    EXPECT_FALSE(worn->activeSelf());
    // Lets the world step, so that a destruction left for a later frame would show up in the next
    // check.
    Run(0.1);
    ASSERT_TRUE(worn);

    // Putting it back on shows the very same object, ready to be aimed at.
    slot->Add_Item(TriggersOf(worn));
    EXPECT_TRUE(slot->haveItem);
    EXPECT_EQ(slot->selectedItem, worn);
    EXPECT_TRUE(worn->activeSelf());
    EXPECT_TRUE(worn->GetComponent<engine::BoxCollider>()->enabled());

    // Emptying without hiding leaves the item where it is (the guard is carrying it).
    slot->Remove_Item(false);
    EXPECT_FALSE(slot->haveItem);
    EXPECT_TRUE(worn->activeSelf());
}

TEST_F(ItemsSelectionTest, EnableItemsFalseHidesEvenTheSelectedItem) {
    ItemsSelection* slot = nullptr;
    MakeClient([&](GameObject& root, AI_Info&) {
        slot = &AddSlot(root, ItemType::Feet, {{"Boots"}, {"Sneakers"}});
    });
    slot->Setup();
    // Changes what is visible and nothing else: the selection and haveItem survive, which is why
    // switching back on can show the same item again.
    slot->Enable_Items(false);
    EXPECT_FALSE(slot->selectedItem->activeSelf());
    EXPECT_TRUE(slot->haveItem);
    slot->Enable_Items(true);
    EXPECT_TRUE(slot->selectedItem->activeSelf());
}

TEST_F(ItemsSelectionTest, APutOnItemTakesTheCarriedColourButHatsKeepTheirOwn) {
    ItemsSelection *shirts = nullptr, *hats = nullptr;
    auto& ai = MakeClient([&](GameObject& root, AI_Info&) {
        // The polo has a separate target, so the colour has to reach two meshes and two Triggers.
        shirts = &AddSlot(root, ItemType::Shirt, {{"Tee"}, {"Polo", true, Family::None, true}});
        hats =
            &AddSlot(root, ItemType::Hat, {{"Cap", true, Family::A}, {"Fedora", true, Family::A}});
    });
    shirts->Setup();
    hats->Setup();
    // A polo from the shop, in colour 2 of the shirt palette.
    auto& shop = world->CreateObject("ShopPolo");
    auto& carried = shop.AddComponent<Triggers>();
    carried.itemType = ItemType::Shirt;
    // Number 1 selects the polo in the client's own shirt slot. The shop's object itself is not
    // put on.
    carried.num = 1;
    carried.matNum = 2;
    shirts->Remove_Item(true);
    shirts->Add_Item(carried);
    const auto& polo = shirts->items[1];
    EXPECT_EQ(shirts->selectedItem, polo);
    EXPECT_TRUE(polo->activeSelf());
    EXPECT_EQ(TriggersOf(polo).matNum, 2);
    // Index 2 of the shirt palette. Number and mesh are checked separately, since the number alone
    // would not show that the material was changed.
    EXPECT_EQ(Colour(polo), "shirt_green");
    const Triggers& stand_in = *TriggersOf(polo).targetTrigger;
    EXPECT_EQ(stand_in.matNum, 2);
    EXPECT_EQ(stand_in.gameObject().GetComponent<engine::MeshRenderer>()->materials[0],
              "shirt_green");
    EXPECT_EQ(stand_in.itemWore, Yes_No::Yes);

    // A fedora handed over in another colour keeps the colour the client's own fedora has.
    const auto& fedora = hats->items[1];
    // Read as Setup left it, since the colours are drawn and cannot be known beforehand.
    const int own = TriggersOf(fedora).matNum;
    const std::string ownColour = Colour(fedora);
    carried.itemType = ItemType::Hat;
    // The next palette index, wrapped around at four colours: 3 becomes 0. It is valid and differs
    // from the fedora's own, so taking it over would be noticed.
    carried.matNum = (own + 1) % static_cast<int>(ai.hat_A_Materials.size());
    hats->Remove_Item(true);
    hats->Add_Item(carried);
    EXPECT_EQ(hats->selectedItem, fedora);
    EXPECT_EQ(TriggersOf(fedora).matNum, own);
    EXPECT_EQ(Colour(fedora), ownColour);
    // The colour stays, but the rest of putting on still happens.
    EXPECT_EQ(TriggersOf(fedora).itemWore, Yes_No::Yes);
}

TEST_F(ItemsSelectionTest, PuttingOnADifferentItemTakesTheWornOneOff) {
    ItemsSelection* slot = nullptr;
    MakeClient([&](GameObject& root, AI_Info&) {
        slot = &AddSlot(root, ItemType::Glasses, {{"Round"}, {"Aviator"}});
    });
    // The draw is random, so the set-up is repeated until the round glasses are worn. After that
    // item 1 is sure to be a different one.
    slot->Setup();
    while (slot->rndNum != 0) slot->Setup();
    // No Remove_Item beforehand: Add_Item has to hide the worn item itself, or the client would
    // show two pairs at once.
    slot->Add_Item(TriggersOf(slot->items[1]));
    EXPECT_EQ(slot->selectedItem, slot->items[1]);
    EXPECT_TRUE(slot->items[1]->activeSelf());
    EXPECT_FALSE(slot->items[0]->activeSelf());
}

TEST_F(ItemsSelectionTest, AnItemNumberTheSlotDoesNotHaveIsRefused) {
    ItemsSelection* slot = nullptr;
    MakeClient([&](GameObject& root, AI_Info&) {
        // One real item and one empty entry, so 0 is the one valid number.
        slot = &AddSlot(root, ItemType::Hair, {{"Bob"}, {}});
    });
    auto& stray = world->CreateObject("StrayWig").AddComponent<Triggers>();
    stray.num = 5;
    LogCapture log;
    slot->Add_Item(stray);  // before any set-up: no list yet
    slot->Setup();
    // Takes off what Setup drew, so a slot that is still empty at the end proves that both numbers
    // were refused.
    slot->Remove_Item(true);
    slot->Add_Item(stray);
    // Below the range this time. As an unsigned index -1 would become huge, so it needs to be
    // caught just like 5.
    stray.num = -1;
    slot->Add_Item(stray);
    EXPECT_FALSE(slot->haveItem);
    EXPECT_FALSE(slot->selectedItem);
    EXPECT_TRUE(log.Has("has no item number 5"));
}

TEST_F(ItemsSelectionTest, SetUpColoursTheDrawnItemFromTheClientsPalette) {
    struct Case {
        ItemType type;
        Family family;
        // The rows show how type and family choose together: shirts of family None use the shirt
        // palette and those of family A the sweater one, while hats are coloured in family A alone
        // and a necklace not at all.
        std::vector<std::string> palette;  // empty: the designer's colour stays
    } cases[] = {
        {ItemType::Shirt, Family::None, {"shirt_red", "shirt_blue", "shirt_green"}},
        {ItemType::Shirt, Family::A, {"sweater_grey", "sweater_navy"}},
        {ItemType::Hat, Family::A, {"hat_black", "hat_white", "hat_tan", "hat_olive"}},
        {ItemType::Hat, Family::None, {}},
        {ItemType::Necklace, Family::None, {}},
    };
    for (const auto& c : cases) {
        ItemsSelection* slot = nullptr;
        MakeClient([&](GameObject& root, AI_Info&) {
            slot = &AddSlot(root, c.type, {{"Item", true, c.family}});
        });
        slot->Setup();
        // The slot has one candidate, so items[0] is the drawn item and the one Setup may have
        // coloured.
        const std::string colour = Colour(slot->items[0]);
        if (c.palette.empty()) {
            EXPECT_EQ(colour, "designer_colour") << StaticVariables::Name(c.type);
        } else {
            // The colour is drawn, so the test accepts any index within the palette and then
            // demands that the mesh shows precisely that entry.
            const int k = TriggersOf(slot->items[0]).matNum;
            ASSERT_GE(k, 0);
            ASSERT_LT(k, static_cast<int>(c.palette.size()));
            EXPECT_EQ(colour, c.palette[static_cast<size_t>(k)]) << StaticVariables::Name(c.type);
        }
    }
}

// --- the designers' character-model tools

class VariantSelectorTest : public GameplayFixture {
  protected:
    // An index listed in `emptyAt` gives an empty reference, so the others keep their positions.
    // New objects are active, which means that all variants show until a selector has hidden some.
    std::vector<Ref<GameObject>> MakeVariants(GameObject& root, int count,
                                              std::vector<int> emptyAt = {}) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < count; ++i) {
            if (std::find(emptyAt.begin(), emptyAt.end(), i) != emptyAt.end()) {
                out.emplace_back();
                continue;
            }
            out.push_back(
                engine::RefOf(world->CreateObject("Variant_" + std::to_string(i), &root)));
        }
        return out;
    }
    // Returns indices and leaves out empty entries, so one comparison covers both what must show
    // and what must not.
    static std::vector<int> Visible(const std::vector<Ref<GameObject>>& v) {
        std::vector<int> shown;
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i] && v[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

TEST_F(VariantSelectorTest, ValidateObjectShowsOnlyTheChosenVariant) {
    auto& g = world->CreateObject("Model");
    auto& sel = g.AddComponent<HatSelector>();
    sel.Hats = MakeVariants(g, 4, {2});
    // Index 2 is an empty entry, while 4, 60 and -1 lie outside the four variants. In each of
    // these cases everything is hidden, with no fallback to another variant.
    struct Case {
        int index;
        std::vector<int> shown;
    } cases[] = {{0, {0}}, {3, {3}}, {2, {}}, {4, {}}, {60, {}}, {-1, {}}};
    for (const auto& c : cases) {
        sel.ValidateObject(c.index, sel.Hats);
        EXPECT_EQ(Visible(sel.Hats), c.shown) << "index " << c.index;
    }
    // The designer's edit applies the index field.
    sel.Hat = 1;
    sel.OnValidate();
    EXPECT_EQ(Visible(sel.Hats), (std::vector<int>{1}));
}

TEST_F(VariantSelectorTest, ArraysStartAtTheirDesignerLength) {
    auto& g = world->CreateObject("Model");
    EXPECT_EQ(g.AddComponent<BeardSelector>().Beards.size(), 92u);
    EXPECT_EQ(g.AddComponent<HatSelector>().Hats.size(), 52u);
    EXPECT_EQ(g.AddComponent<WeaponSelector>().Weapons.size(), 20u);
    EXPECT_TRUE(g.AddComponent<WeaponHiddenSelector>().WeaponsHidden.empty());
}

// What `inspect` and `set` offer on a selector: the shared fields first, then its own.
template <class T>
std::vector<std::string> BoundFields(GameObject& g) {
    // Fields are looked up under the component's static type name and returned in table order, so
    // the comparison pins down the order as well as the names.
    g.AddComponent<T>();
    std::vector<std::string> names;
    for (const auto& f : engine::BindingTable::Global().Fields(T::StaticTypeName()))
        names.push_back(f.name);
    return names;
}

TEST_F(VariantSelectorTest, EverySelectorOffersItsFieldsUnderTheirOwnNames) {
    auto& g = world->CreateObject("Model");
    const std::vector<std::string> drawing{"emptyValues", "rnd", "have"};
    // Selectors tied to a client share the drawing fields and add the reference to the client
    // after them.
    std::vector<std::string> client = drawing;
    client.push_back("aI_Info");
    struct Case {
        std::vector<std::string> bound;
        // A reference to one of the two lists above, which outlive the table.
        const std::vector<std::string>& shared;
        std::vector<std::string> own;
    } cases[] = {
        {BoundFields<BeardSelector>(g), drawing, {"Beard", "Beards"}},
        {BoundFields<BraceletSelector>(g), drawing, {"Bracelet", "Bracelets"}},
        {BoundFields<BriefcaseSelector>(g), drawing, {"Briefcase", "Briefcases"}},
        {BoundFields<ChokerSelector>(g), drawing, {"Choker", "Chokers"}},
        {BoundFields<DressSelector>(g), drawing, {"Dress", "Dresses"}},
        {BoundFields<EarringSelector>(g), drawing, {"Earring", "Earrings"}},
        {BoundFields<GlassesSelector>(g), client, {"Glass", "Glasses"}},
        {BoundFields<HairSelector>(g), drawing, {"Hairstyle", "Hairstyles"}},
        {BoundFields<HatSelector>(g), client, {"Hat", "Hats"}},
        {BoundFields<HeadphoneSelector>(g), client, {"Headphone", "Headphones"}},
        {BoundFields<HeadSelector>(g), client, {"Head", "Heads"}},
        {BoundFields<JacketSelector>(g), drawing, {"Jacket", "Jackets"}},
        {BoundFields<PantSelector>(g), drawing, {"Pant", "Pants"}},
        {BoundFields<ShirtSelector>(g), drawing, {"Shirt", "Shirts"}},
        {BoundFields<ShoeSelector>(g), drawing, {"Shoe", "Shoes"}},
        {BoundFields<SkinSelector>(g), drawing, {"Skin", "Skins"}},
        {BoundFields<SkirtSelector>(g), drawing, {"Skirt", "Skirts"}},
        {BoundFields<TieSelector>(g), drawing, {"Tie", "Ties"}},
        {BoundFields<WatchSelector>(g), drawing, {"Watch", "Watches"}},
        {BoundFields<WeaponSelector>(g), client, {"Weapon", "Weapons", "selectedObject"}},
        {BoundFields<WeaponHiddenSelector>(g), client, {"WeaponsHidden", "selectedObject"}},
    };
    for (const auto& c : cases) {
        // The expected list is the shared names followed by the selector's own. A binding that is
        // added, renamed or moved has to be changed here as well.
        std::vector<std::string> expected = c.shared;
        expected.insert(expected.end(), c.own.begin(), c.own.end());
        EXPECT_EQ(c.bound, expected) << c.own.front();
    }
}

TEST_F(VariantSelectorTest, DrawingSelectorsPickTheirOwnVariantAndKnowTheEmptyOnes) {
    auto& g = world->CreateObject("Model");
    auto& sel = g.AddComponent<BeardSelector>();
    sel.Beards = MakeVariants(g, 3);
    // An empty value is a property of the index: variant 1 is a real object and is shown when
    // drawn, but `have` is false for it.
    sel.emptyValues = {1};
    std::set<int> drawn;
    for (int i = 0; i < 60; ++i) {
        sel.Setup();
        drawn.insert(sel.rnd);
        EXPECT_EQ(sel.have, sel.rnd != 1);
        EXPECT_EQ(Visible(sel.Beards), (std::vector<int>{sel.rnd}));
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

// The counterpart of the drawing selectors: `rnd` is set from outside, and Setup has to keep it
// and show that variant.
TEST_F(VariantSelectorTest, ClientSelectorsShowTheVariantTheyWereGiven) {
    world->BeginBuild();
    auto& g = world->CreateObject("AI_7");
    auto& ai = g.AddComponent<AI_Info>();
    auto& hat = g.AddComponent<HatSelector>();
    auto& weapon = g.AddComponent<WeaponSelector>();
    auto& hidden = g.AddComponent<WeaponHiddenSelector>();
    world->EndBuild();
    // Assigned after the components have woken, which is early enough because Setup reads the
    // lists.
    hat.Hats = MakeVariants(g, 3);
    weapon.Weapons = MakeVariants(g, 3);
    hidden.WeaponsHidden = MakeVariants(g, 2);
    weapon.emptyValues = {0};
    hidden.emptyValues = {1};

    hat.rnd = 2;
    hat.Setup();
    EXPECT_EQ(hat.rnd, 2);
    // The reference was not set by the test; the selector found the client on its own object.
    EXPECT_EQ(hat.aI_Info.get(), &ai);
    EXPECT_TRUE(hat.have);
    EXPECT_EQ(Visible(hat.Hats), (std::vector<int>{2}));

    weapon.rnd = 1;
    weapon.Setup();
    // Setup keeps the chosen object here as well, and must clear it again when the index counts as
    // empty, as the next set-up shows.
    EXPECT_EQ(weapon.selectedObject, weapon.Weapons[1]);
    weapon.rnd = 0;
    weapon.Setup();
    EXPECT_FALSE(weapon.have);
    EXPECT_FALSE(weapon.selectedObject);
    EXPECT_EQ(Visible(weapon.Weapons), (std::vector<int>{0}));  // shown, though it counts as none

    // Hidden weapons are recorded but never shown or hidden.
    hidden.rnd = 0;
    hidden.Setup();
    EXPECT_EQ(hidden.selectedObject, hidden.WeaponsHidden[0]);
    // Both variants are still active as they were created, so Setup has left their visibility
    // alone.
    EXPECT_EQ(Visible(hidden.WeaponsHidden), (std::vector<int>{0, 1}));
    hidden.rnd = 1;
    hidden.Setup();
    EXPECT_FALSE(hidden.selectedObject);
}

TEST_F(VariantSelectorTest, FatnessSetsEveryFatShapeOfTheDirectChildren) {
    auto& g = world->CreateObject("Model");
    auto& fat = g.AddComponent<FatnessLevel>();
    auto mesh = [&](const char* name, GameObject* parent) -> engine::SkinnedMesh& {
        auto& m = world->CreateObject(name, parent).AddComponent<engine::SkinnedMesh>();
        // Two shapes share the name "Fat", one on each side of another with weight 10. Setting
        // just the first match, or every shape, would be noticed.
        m.blendShapes = {{"Fat", 0}, {"Smile", 10}, {"Fat", 0}};
        return m;
    };
    auto& body = mesh("Body", &g);
    auto& head = mesh("Head", &g);
    auto& nested = mesh("Ear", &head.gameObject());  // not a direct child
    world->CreateObject("Props", &g);                // no mesh at all

    fat.SetFatValueForGameObject(70);
    for (auto* m : {&body, &head}) {
        EXPECT_FLOAT_EQ(m->blendShapes[0].weight, 70);
        EXPECT_FLOAT_EQ(m->blendShapes[1].weight, 10);
        EXPECT_FLOAT_EQ(m->blendShapes[2].weight, 70);
    }
    // The ear hangs below the head and not directly below the model, so it keeps its weight.
    EXPECT_FLOAT_EQ(nested.blendShapes[0].weight, 0);

    // The designer's edit path: OnValidate applies the slider's value to the same shapes.
    fat.MasterFatSlider = 25;
    fat.OnValidate();
    EXPECT_FLOAT_EQ(body.blendShapes[0].weight, 25);

    std::set<int> drawn;
    for (int i = 0; i < 400; ++i) {
        fat.Setup();
        ASSERT_GE(fat.rnd, 0);
        ASSERT_LE(fat.rnd, 100);
        drawn.insert(fat.rnd);
        ASSERT_FLOAT_EQ(body.blendShapes[0].weight, static_cast<float>(fat.rnd));
    }
    // 400 even draws over the 101 values from 0 to 100 should give about 99 different ones, so
    // more than 80 shows that the whole range is used without depending on luck.
    EXPECT_GT(drawn.size(), 80u);
}

TEST_F(VariantSelectorTest, PoseOutsideTheRangeIsDrawnFromTheEverydayPoses) {
    // One controller for all the characters. Its transition refers to the "pose" parameter, which
    // is the one read back from the animator below.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {{"Idle", 1, true}, {"Pose", 1, true}};
    controller->transitions = {{"", "Pose", "", "pose", 1}};
    // A designed pose from 1 to 12 is kept, anything outside is replaced by a draw from 1 to 11.
    // Pose 12 can therefore be chosen by a designer but does not come up by chance.
    struct Case {
        int designed;
        bool drawn;
    } cases[] = {{1, false}, {7, false}, {12, false}, {0, true}, {13, true}, {-4, true}};
    for (const auto& c : cases) {
        std::set<int> seen;
        // The pose is settled once, when the component starts, so each draw needs a new character.
        for (int i = 0; i < 40; ++i) {
            world->BeginBuild();
            auto& g = world->CreateObject("Character");
            auto& animator = g.AddComponent<engine::Animator>();
            animator.SetController(controller);
            auto& p = g.AddComponent<poses>();
            // Set before EndBuild, so the designed value is there by the time Start looks at it.
            p.pose = c.designed;
            world->EndBuild();
            world->Step(1.0 / 60);  // Start runs before the first frame
            if (c.drawn) {
                EXPECT_GE(p.pose, 1);
                EXPECT_LE(p.pose, 11);
            } else {
                EXPECT_EQ(p.pose, c.designed);
            }
            // The animator must have received the final pose, whether it was designed or drawn.
            EXPECT_EQ(animator.GetInteger("pose"), p.pose);
            seen.insert(p.pose);
            // Removed at once, so characters do not pile up in the world over the 240 passes.
            world->Destroy(g);
        }
        if (c.drawn) {
            // A weak bound on purpose: 40 draws from eleven poses give far more than three
            // different ones, so a failure means that the draw is stuck.
            EXPECT_GT(seen.size(), 3u) << "designed " << c.designed;
        }
    }
}

}  // namespace
