// The desk table and the shop counter of the checkpoint building: where everything stood at the
// start, the fun objects taking turns on the table, and the shop panels with their price
// buttons, the girls' and boys' ranges and the bought items.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Bindings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "gameplay/AI_Info.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/PlayerInfo.h"
#include "gameplay/StaticVariables.h"
#include "gameplay/Triggers.h"

namespace {

using engine::GameObject;
using engine::RefOf;
using gameplay::AI_Info;
using gameplay::BuildingInfo;
using gameplay::GamePlayManager;
using gameplay::PlayerInfo;
using gameplay::StaticVariables;
using gameplay::Triggers;
using Gender = StaticVariables::Gender;
using ItemType = StaticVariables::ItemType;
using TriggerType = StaticVariables::TriggerType;

// Builds a small checkpoint building by hand and checks how BuildingInfo runs its desk table and
// its shop. Build fills the lists and references while the world's build is open; the tests then
// let time pass for the rotation of fun objects, or call the building directly or by message.
// Purchases go through the preference store under keys such as "Hat4", which the building turns
// into hidden price buttons and enabled item colliders. The client in gm->currentAI decides
// between the girls' and boys' range when a panel opens, and Build puts the girl there.
constexpr const char* kBlue = "BlueBtn";
constexpr const char* kGreen = "GreenBtn";

struct ShopOptions {
    // 23 objects give indices 0 to 22, just enough for the highest index in kCycle. With 21 the
    // table ends at 20, and the sets that name 22 come out one short.
    int tableObjects = 23;
    int glasses = 9;   // items on the glasses panel
    int arrayNum = 0;  // where the scene starts the fun-object cycle
};

// The item kind of each panel: hats, hair, shirts, legs, feet, glasses.
const ItemType kPanelItems[6] = {ItemType::Hat, ItemType::Hair, ItemType::Shirt,
                                 ItemType::Leg, ItemType::Feet, ItemType::Glasses};

// Holds the scene and the helpers that read it back as plain values: sets of table indices, label
// texts, switch materials. Tests that loop over cases call Restart and then Build for a fresh
// scene, and must fetch objects again through the members after that.
class ShopPanelTest : public GameplayFixture {
  protected:
    // The level controller, a girl and a boy client (the girl at the counter), the guard, and
    // the building with its desk table and the shop counter: six panels, nine price buttons
    // with their sparkles, six panel switches and the shopkeeper.
    void Build(const ShopOptions& o = {}) {
        // The building records places and starts its rotation when it comes up, so its lists must
        // be filled before that. Everything is therefore created between BeginBuild and EndBuild;
        // a test may open a build of its own around this one to add more before the start.
        world->BeginBuild();
        gm = &world->CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        girl = &world->CreateObject("AI_1").AddComponent<AI_Info>();
        girl->gender = Gender::Female;
        boy = &world->CreateObject("AI_2").AddComponent<AI_Info>();
        boy->gender = Gender::Male;
        gm->currentAI = RefOf(*girl);
        player = &world->CreateObject("Player").AddComponent<PlayerInfo>();
        gm->playerInfo = RefOf(*player);

        GameObject& home = world->CreateObject("Building");
        b = &home.AddComponent<BuildingInfo>();
        gm->buildingInfo = RefOf(*b);
        b->arrayNum = o.arrayNum;

        GameObject& table = world->CreateObject("Table", &home);
        // Position, rotation and scale all depend on the index, so an entry recorded for the wrong
        // object shows up. Object 4, for example, stands at x = 1.2, is turned 40 degrees and has
        // scale 1.4.
        for (int i = 0; i < o.tableObjects; ++i) {
            const float f = static_cast<float>(i);
            GameObject& g = world->CreateObject("Desk_" + std::to_string(i), &table);
            g.transform().SetPosition({0.3f * f, 1.0f, 2.0f});
            g.transform().SetRotation(engine::Euler(0, 10.0f * f, 0));
            g.transform().localScale = glm::vec3(1.0f + 0.1f * f);
            g.AddComponent<engine::BoxCollider>();
            g.AddComponent<Triggers>().triggerType = TriggerType::PickableObject_Trigger;
            b->pickupObjects_OnTable.push_back(RefOf(g));
        }

        GameObject& counter = world->CreateObject("Shop", &home);
        counter.AddComponent<engine::BoxCollider>();
        b->shop = RefOf(counter);
        GameObject& keeper = world->CreateObject("ShopPerson", &home);
        auto controller = std::make_shared<engine::AnimatorController>();
        for (const char* s : {"Idle", "Awake"})
            controller->states.push_back({.name = s, .length = 1, .loop = true});
        // The keeper rests in Idle unless something plays Awake, which lets the tests tell from
        // the state name whether the wake-up has happened.
        controller->defaultState = "Idle";
        keeper.AddComponent<engine::Animator>().SetController(controller);
        b->shopPerson = RefOf(keeper);

        GameObject& panels = world->CreateObject("ShopPanels", &home);
        b->shopPanelsObject = RefOf(panels);
        for (int p = 0; p < 6; ++p) {
            GameObject& panel = world->CreateObject("Panel_" + std::to_string(p), &panels);
            panel.SetActive(false);
            b->shopPanels.push_back(RefOf(panel));
            const int count = p == 5 ? o.glasses : 9;
            // Panels 1 to 4 have one group for girls and one for boys. The girls' group must be
            // created first, because Group() takes child 0 for girls and child 1 for boys. Hats
            // and glasses lie directly in their panel and are stocked as Male, whoever stands at
            // the counter.
            if (p >= 1 && p <= 4) {
                Stock(world->CreateObject("Girls_" + std::to_string(p), &panel), kPanelItems[p],
                      Gender::Female, count, {0, 1.0f + 0.5f * static_cast<float>(p), 3});
                Stock(world->CreateObject("Boys_" + std::to_string(p), &panel), kPanelItems[p],
                      Gender::Male, count, {0, 1.2f + 0.5f * static_cast<float>(p), 3});
            } else {
                Stock(panel, kPanelItems[p], Gender::Male, count,
                      {0, 1.0f + 0.5f * static_cast<float>(p), 3});
            }
        }
        GameObject& switches = world->CreateObject("ShopPanelBtns", &home);
        // "Unset" is neither of the two colours the building uses, so a switch it has not touched
        // yet can be told from one it turned blue.
        for (int p = 0; p < 6; ++p)
            world->CreateObject("Switch_" + std::to_string(p), &switches)
                .AddComponent<engine::MeshRenderer>()
                .materials = {"Unset"};
        b->shopPanelBtns = RefOf(switches);
        b->blueBtnMat = kBlue;
        b->greenBtnMat = kGreen;
        GameObject& buttons = world->CreateObject("ShopBtns", &home);
        GameObject& sparkles = world->CreateObject("ShopBtnsParticles", &home);
        // The text sits two levels down, under Face and then Label, and the Label() helper follows
        // the same path of first children. The sparkles are made in the same order as the buttons,
        // so both share an index.
        for (int i = 0; i < 9; ++i) {
            GameObject& btn =
                world->CreateObject("ShopPanelBtn_" + std::to_string(i + 1), &buttons);
            world->CreateObject("Label", &world->CreateObject("Face", &btn))
                .AddComponent<engine::Text>()
                .text = "?";
            auto& ps = world->CreateObject("Sparkle_" + std::to_string(i + 1), &sparkles)
                           .AddComponent<engine::ParticleSystem>();
            ps.playOnAwake = false;
            ps.loop = false;
        }
        b->shopBtnsObject = RefOf(buttons);
        b->shopBtnsParticlesObject = RefOf(sparkles);
        b->shopPrices = {100, 150, 200, 250, 300, 350, 400, 450, 500};
        world->EndBuild();
    }

    // Nine (or `count`) items of one kind in a shelf group, each with a different place.
    void Stock(GameObject& group, ItemType type, Gender gender, int count, glm::vec3 at) {
        // As on the table, the index shapes the whole placement: item 4 stands 1.0 to the right of
        // `at`, is turned 20 degrees and has scale 0.7. Two items of a shelf cannot be swapped in
        // the records unnoticed.
        for (int i = 0; i < count; ++i) {
            GameObject& item =
                world->CreateObject(group.name + "_Item_" + std::to_string(i), &group);
            item.transform().SetPosition(at + glm::vec3(0.25f * static_cast<float>(i), 0, 0));
            item.transform().SetRotation(engine::Euler(0, 0, 5.0f * static_cast<float>(i)));
            item.transform().localScale = glm::vec3(0.5f + 0.05f * static_cast<float>(i));
            item.AddComponent<engine::BoxCollider>();
            auto& t = item.AddComponent<Triggers>();
            t.triggerType = TriggerType::AI_Trigger;
            t.itemType = type;
            t.gender = gender;
            t.itemFromShop = StaticVariables::UseableObjectByVideo::Yes;
            // No place on a shelf has the number -1, so a 0 or higher found later must have been
            // written by the building.
            t.shopNum = -1;  // the building numbers them
        }
    }

    GameObject& Desk(int i) const { return *b->pickupObjects_OnTable[static_cast<size_t>(i)]; }
    GameObject& Button(int i) const { return b->shopBtnsObject->GetChild(i); }
    std::string Label(int i) const {
        return Button(i).GetChild(0).GetChild(0).GetComponent<engine::Text>()->text;
    }
    std::string SwitchColour(int p) const {
        return b->shopPanelBtns->GetChild(p).GetComponent<engine::MeshRenderer>()->materials[0];
    }
    // A null item counts as not takeable. Any other item needs a box collider, since the
    // collider's enabled flag is the whole answer.
    static bool Takeable(GameObject* item) {
        return item && item->GetComponent<engine::BoxCollider>()->enabled();
    }
    GameObject& Group(int panel, Gender g) const {
        GameObject& p = *b->shopPanels[static_cast<size_t>(panel)];
        // These two panels have no ranges, so the gender passed in makes no difference and the
        // panel itself is the group.
        if (panel == 0 || panel == 5) return p;
        return p.GetChild(g == Gender::Female ? 0 : 1);
    }
    // The fun objects (table index 9 on) now on the table.
    std::set<int> Offered() const {
        // Holds table indices, not places in the set, so the result compares directly with an
        // entry of kCycle. Index 9 is the first fun object; 0 to 8 are the tools that ToolsOnTable
        // checks.
        std::set<int> on;
        for (int i = 9; i < static_cast<int>(b->pickupObjects_OnTable.size()); ++i)
            if (Desk(i).activeSelf()) on.insert(i);
        return on;
    }
    bool ToolsOnTable() const {
        for (int i = 0; i < 9; ++i)
            if (!Desk(i).activeSelf()) return false;
        return true;
    }
    // Runs until `t` seconds after the scene started.
    void RunTo(double t) { Run(t - Now()); }
    // RunTo gets the span to run by subtracting this from its target, so targets have to rise
    // within a test: after RunTo(5), RunTo(5.2) runs 0.2 s.
    double Now() const { return world->time().unscaledTime; }

    // Set by Build and owned by the world, not by the fixture. After a Restart they must not be
    // used until Build has run again.
    GamePlayManager* gm = nullptr;
    AI_Info* girl = nullptr;
    AI_Info* boy = nullptr;
    PlayerInfo* player = nullptr;
    BuildingInfo* b = nullptr;
};

// ---------------------------------------------------------------- placements at start

TEST_F(ShopPanelTest, RecordsWhereEveryTableObjectStoodAtTheStart) {
    Build();
    const auto& v = b->pickupObjectsOnTableTransformValues;
    ASSERT_EQ(v.positions.size(), 23u);
    ASSERT_EQ(v.scales.size(), 23u);
    ASSERT_EQ(v.rotations.size(), 23u);
    // Index 0 (the hands) is never put back and repeats object 1's place.
    for (int i = 0; i < 23; ++i) {
        SCOPED_TRACE(i);
        const GameObject& g = Desk(std::max(i, 1));
        EXPECT_EQ(v.positions[static_cast<size_t>(i)], g.transform().position());
        EXPECT_EQ(v.scales[static_cast<size_t>(i)], g.transform().localScale);
        EXPECT_EQ(v.rotations[static_cast<size_t>(i)], g.transform().rotation());
    }
    // Where the object goes later does not change where it belongs.
    Desk(4).transform().SetPosition({9, 9, 9});
    Run(0.5);
    EXPECT_EQ(v.positions[4], glm::vec3(1.2f, 1.0f, 2.0f));

    // A second enable appends a second set behind the first, which keeps the scene start's
    // places at the front, where everybody who puts things back reads them.
    b->SetEnabled(false);
    b->SetEnabled(true);
    ASSERT_EQ(v.positions.size(), 46u);
    EXPECT_EQ(v.positions[4], glm::vec3(1.2f, 1.0f, 2.0f));
    // Entry 27 is object 4 in the second set. It holds the moved position because the second
    // recording reads where things stand at that moment, while entry 4 still has the first place.
    EXPECT_EQ(v.positions[23 + 4], glm::vec3(9, 9, 9));
}

TEST_F(ShopPanelTest, NumbersAndRecordsEveryShelfItemAtTheStart) {
    Build({.glasses = 6});
    using TV = StaticVariables::TransformValues;
    using Live = std::vector<engine::Ref<GameObject>>;
    // Ten shelves: one for hats, one for glasses, and a girls' and a boys' one for each of the
    // four panels between. The pointers lead into the building's own shelf data, so the loop below
    // checks the real lists and not copies.
    const struct {
        const char* shelf;
        int panel;
        Gender range;
        const TV* places;
        const Live* live;
    } shelves[] = {
        {"hats", 0, Gender::Male, &b->shelves.At(0, Gender::Male).places,
         &b->shelves.At(0, Gender::Male).items},
        {"girls' hair", 1, Gender::Female, &b->shelves.At(1, Gender::Female).places,
         &b->shelves.At(1, Gender::Female).items},
        {"boys' hair", 1, Gender::Male, &b->shelves.At(1, Gender::Male).places,
         &b->shelves.At(1, Gender::Male).items},
        {"girls' shirts", 2, Gender::Female, &b->shelves.At(2, Gender::Female).places,
         &b->shelves.At(2, Gender::Female).items},
        {"boys' shirts", 2, Gender::Male, &b->shelves.At(2, Gender::Male).places,
         &b->shelves.At(2, Gender::Male).items},
        {"girls' legs", 3, Gender::Female, &b->shelves.At(3, Gender::Female).places,
         &b->shelves.At(3, Gender::Female).items},
        {"boys' legs", 3, Gender::Male, &b->shelves.At(3, Gender::Male).places,
         &b->shelves.At(3, Gender::Male).items},
        {"girls' feet", 4, Gender::Female, &b->shelves.At(4, Gender::Female).places,
         &b->shelves.At(4, Gender::Female).items},
        {"boys' feet", 4, Gender::Male, &b->shelves.At(4, Gender::Male).places,
         &b->shelves.At(4, Gender::Male).items},
        {"glasses", 5, Gender::Male, &b->shelves.At(5, Gender::Male).places,
         &b->shelves.At(5, Gender::Male).items},
    };
    for (const auto& s : shelves) {
        SCOPED_TRACE(s.shelf);
        GameObject& group = Group(s.panel, s.range);
        const size_t n = static_cast<size_t>(group.childCount());
        EXPECT_EQ(n, s.panel == 5 ? 6u : 9u);
        ASSERT_EQ(s.places->positions.size(), n);
        ASSERT_EQ(s.places->scales.size(), n);
        ASSERT_EQ(s.places->rotations.size(), n);
        // A shelf laid out only as children gets its list of live items from them.
        ASSERT_EQ(s.live->size(), n);
        for (int c = 0; c < static_cast<int>(n); ++c) {
            const GameObject& item = group.GetChild(c);
            const auto i = static_cast<size_t>(c);
            // The number is the child's index in its group, so girls' and boys' shelves both count
            // from 0. Place 2 in either range therefore has the same number, which the shared
            // bought keys build on.
            EXPECT_EQ(item.GetComponent<Triggers>()->shopNum, c);
            EXPECT_EQ((*s.live)[i].get(), &item);
            EXPECT_EQ(s.places->positions[i], item.transform().position());
            EXPECT_EQ(s.places->rotations[i], item.transform().rotation());
            EXPECT_EQ(s.places->scales[i], item.transform().localScale);
        }
    }
}

TEST_F(ShopPanelTest, ShelfListsTheSceneSetAreKept) {
    // A scene that names its own live items keeps them: they are not taken from the group.
    Build();
    GameObject& spare = world->CreateObject("SpareHat");
    // One spare hat against nine children in the group makes the outcome clear: a list rebuilt
    // from the group would have nine entries.
    b->shelves.At(0, Gender::Male).items = {RefOf(spare)};
    // Emptied so that the nine places checked below come from this one call. Places are read from
    // the group's children even when the live list was set by the scene, hence one item but nine
    // places.
    b->shelves.At(0, Gender::Male).places = {};
    b->Set_Pickup_Objects_Positions();
    ASSERT_EQ(b->shelves.At(0, Gender::Male).items.size(), 1u);
    EXPECT_EQ(b->shelves.At(0, Gender::Male).items[0].get(), &spare);
    EXPECT_EQ(b->shelves.At(0, Gender::Male).places.positions.size(), 9u);
}

TEST_F(ShopPanelTest, TablesWithMissingObjectsKeepTheirIndices) {
    const struct {
        const char* what;
        int objects;
        int destroyed;  // -1: none
        // A missing object still takes up an entry. With 12 objects and number 10 destroyed, 12
        // entries are expected, not 11; otherwise object 11 would slide to entry 10 and be put
        // back in the wrong place.
        size_t recorded;
    } cases[] = {
        {"an empty table", 0, -1, 0},
        {"the hands alone", 1, -1, 1},
        {"fun object 10 gone", 12, 10, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Build({.tableObjects = c.objects});
        if (c.destroyed >= 0) {
            world->Destroy(Desk(c.destroyed));
            // Lets the destruction take effect before the places are recorded again.
            Run(0.05);
            // The scene start has already recorded a full set with object 10 still there.
            // Recording appends, so the old entries have to go first or there would be 24.
            b->pickupObjectsOnTableTransformValues = {};
            b->Set_Pickup_Objects_Positions();
        }
        const auto& v = b->pickupObjectsOnTableTransformValues;
        EXPECT_EQ(v.positions.size(), c.recorded);
        EXPECT_EQ(v.scales.size(), c.recorded);
        EXPECT_EQ(v.rotations.size(), c.recorded);
        if (c.destroyed >= 0) {
            EXPECT_EQ(v.positions[11], Desk(11).transform().position())
                << "the objects after a missing one keep their own entries";
        }
        // Longer than one turn of 15.15 s, so the rotation changes sets at least once with objects
        // missing. There is nothing to compare afterwards; getting through is the test.
        Run(16);  // the rotation copes with short or gappy tables
    }
}

// ---------------------------------------------------------------- the fun objects

// The offered sets in the order they come round, first to eighth.
const std::vector<std::set<int>> kCycle = {{9, 10, 11},  {18, 22, 9},  {12, 13, 14}, {12, 22, 14},
                                           {15, 16, 17}, {15, 22, 17}, {18, 19, 20}, {11, 22, 20}};
// Seconds from one clearing of the table to the next: it lies empty for about 0.15 s, then the set
// is on show for about 15 s.
constexpr double kTurn = 15.15;
// Waits end on the first frame past their time, so a turn may run a frame or two long.
constexpr double kFrames = 0.05;

TEST_F(ShopPanelTest, FunObjectsTakeTurnsInACycleOfEight) {
    for (int tableSize : {23, 21}) {
        SCOPED_TRACE(tableSize);
        Restart();
        Build({.tableObjects = tableSize});
        double clearedAt = 0;  // the first turn clears the table as the scene starts
        // Ten turns: the eight sets, then the cycle starts over.
        for (int turn = 0; turn < 10; ++turn) {
            SCOPED_TRACE(turn);
            std::set<int> expected;
            for (int i : kCycle[static_cast<size_t>(turn % 8)])
                if (i < tableSize) expected.insert(i);  // a table without object 22 offers two
            // The first clearing belongs to the scene start at time 0, so turn 0 has no change to
            // wait for. Later turns wait for the table to empty and measure from the previous
            // clearing. The limit of 16 s is ample, as about 0.2 s of the turn is left by then.
            if (turn > 0) {
                ASSERT_TRUE(RunUntil([&] { return Offered().empty(); }, 16));
                EXPECT_NEAR(Now() - clearedAt, kTurn, kFrames);
                clearedAt = Now();
            }
            ASSERT_TRUE(RunUntil([&] { return !Offered().empty(); }, 1));
            EXPECT_NEAR(Now() - clearedAt, 0.15, kFrames);
            EXPECT_EQ(Offered(), expected);
            // The chosen indices stay three even when the table lacks one of them. With 21 objects
            // the second set is still 18, 22 and 9, though just 18 and 9 can be shown.
            EXPECT_EQ(b->rndPickableObjects.size(), 3u);
            EXPECT_TRUE(ToolsOnTable());
            // Brings the turn to about 14.95 s, shortly before the change at 15.15 s.
            Run(14.8);
            EXPECT_EQ(Offered(), expected) << "the set stays for the whole turn";
        }
        // arrayNum names the set that comes next. Eight turns take it from 0 to 8, the ninth
        // starts over with set 0 and leaves 1, and the tenth leaves 2.
        EXPECT_EQ(b->arrayNum, 2);
    }
}

TEST_F(ShopPanelTest, TheSceneMayStartTheCycleElsewhere) {
    // The start is an index into the cycle and ends one higher once its set is out: 3 shows the
    // fourth set and leaves 4. From 7 it goes to 8 and not back to 0; the wrap comes when the next
    // set is chosen, as the start at 8 shows.
    const struct {
        int start;
        std::set<int> first;
        int arrayNumAfter;
    } cases[] = {
        {3, {12, 22, 14}, 4}, {7, {11, 22, 20}, 8},
        {8, {9, 10, 11}, 1},                         // past the end: the cycle starts over
        {40, {9, 10, 11}, 1}, {-2, {9, 10, 11}, 1},  // a start before the cycle as well
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        Restart();
        Build({.arrayNum = c.start});
        // Just past the 0.15 s for which the table is empty at the start.
        Run(0.2);
        EXPECT_EQ(Offered(), c.first);
        EXPECT_EQ(b->arrayNum, c.arrayNumAfter);
    }
}

TEST_F(ShopPanelTest, WhatTheGuardHoldsIsNotPutOnTheTable) {
    // The guard's hand is described in two ways with opposite results. A tool is known by its
    // table number, and the table object with that number is hidden. A held, carried or flying
    // object is the table object itself, so it must stay visible even while the table is cleared
    // and when the set does not include it.
    const struct {
        const char* what;
        int index;        // the table object concerned
        bool whileClear;  // on show while the table is cleared for the first set
        bool withTheSet;  // on show once the first set ({9, 10, 11}) is on the table
        std::function<void(PlayerInfo&, GameObject&)> setup;
    } cases[] = {
        // The guard holds the tool of table index 10: it is in the set but stays off the table.
        {"a held tool in the set", 10, false, false,
         [](PlayerInfo& p, GameObject&) { p.pickedObject_Num = 10; }},
        {"a held tool not in the set", 12, false, false,
         [](PlayerInfo& p, GameObject&) { p.pickedObject_Num = 12; }},
        // A desk object with no tool stays visible in the guard's hand.
        {"a plain object in the hand", 13, true, true,
         [](PlayerInfo& p, GameObject& g) { p.pickedObject = RefOf(g); }},
        {"a carried object", 14, true, true,
         [](PlayerInfo& p, GameObject& g) { p.pickedPropsObject = RefOf(g); }},
        // One flying from the table into the hand keeps flying, visible.
        {"an object on its way to the hand", 16, true, true,
         [](PlayerInfo&, GameObject& g) { g.GetComponent<Triggers>()->picked = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Opened before Build, whose own pair nests inside it, so the guard's hand can be filled
        // before the build as a whole is closed and the first clearing sees it.
        world->BeginBuild();
        Build();
        GameObject& g = Desk(c.index);
        c.setup(*player, g);
        world->EndBuild();
        // 0.05 s falls within the 0.15 s when the table is cleared. The further 0.15 s below bring
        // the time to 0.2 s, when the first set is out.
        Run(0.05);
        EXPECT_EQ(g.activeSelf(), c.whileClear);
        Run(0.15);
        EXPECT_EQ(g.activeSelf(), c.withTheSet);
        // Neither index is the object of any case, so both must appear whatever the guard holds.
        for (int i : {9, 11}) EXPECT_TRUE(Desk(i).activeSelf()) << i;
    }
}

TEST_F(ShopPanelTest, AWatchedVideoBringsTheNextSetAtOnceAndTheTurnsGoOnFromThere) {
    Build();
    RunTo(5);
    ASSERT_EQ(Offered(), kCycle[0]);
    // The returned 1 is the number of receivers, so it also proves that the building answers to
    // this name.
    EXPECT_EQ(engine::SendMessage(b->gameObject(), "Set_Random_PickableObjects_By_WatchVideo", {}),
              1);
    // The video restarts the turn at 5 s: the table is cleared at once and the next set is out
    // 0.15 s later.
    RunTo(5.2);
    EXPECT_EQ(Offered(), kCycle[1]);
    // One rotation only: the old one does not carry on beside the new one.
    RunTo(kTurn + 0.4);
    EXPECT_EQ(Offered(), kCycle[1]);
    EXPECT_EQ(b->arrayNum, 2);
    // The new rotation changes at 5 + 15.15 = 20.15 s and shows its set at about 20.3 s; the check
    // comes at 20.55 s. The check before it, at 15.55 s, lies past the 15.3 s at which the old
    // rotation would have brought out another set.
    RunTo(5 + kTurn + 0.4);
    EXPECT_EQ(Offered(), kCycle[2]);
    EXPECT_EQ(b->arrayNum, 3);
}

TEST_F(ShopPanelTest, TheTurnsStopWhileTheBuildingIsDisabledAndResumeOnce) {
    Build();
    Run(1);
    b->SetEnabled(false);
    // Long enough for two changes if the rotation were still running.
    Run(40);
    EXPECT_EQ(b->arrayNum, 1);
    EXPECT_EQ(Offered(), kCycle[0]);
    b->SetEnabled(true);
    Run(0.3);
    EXPECT_EQ(Offered(), kCycle[1]);
    // Enabling starts a turn at once, which takes arrayNum to 2. Changes 15.15 s and 30.3 s later
    // take it to 4 by the check at about 30.6 s; a second rotation running alongside would have
    // pushed it further.
    Run(kTurn * 2);
    EXPECT_EQ(b->arrayNum, 4) << "one turn per period after the building came back";
}

// ---------------------------------------------------------------- the shop panels

TEST_F(ShopPanelTest, TheShopStartsClosedWithTheShopkeeperWaking) {
    Build();
    EXPECT_FALSE(b->shopPanelsObject->activeSelf());
    EXPECT_TRUE(b->shopPerson->activeSelf());
    EXPECT_TRUE(b->shop->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(b->selectedShopPanelNum, 0);
    EXPECT_EQ(SwitchColour(0), kBlue);
    auto* keeper = b->shopPerson->GetComponent<engine::Animator>();
    // The wake-up comes one second after the shop closes, so the state is read on both sides of
    // it, at 0.9 s and at 1.1 s.
    Run(0.9);
    EXPECT_EQ(keeper->currentStateName(), "Idle");
    Run(0.2);
    EXPECT_EQ(keeper->currentStateName(), "Awake");
}

TEST_F(ShopPanelTest, EachPanelOpensWithTheRangeOfTheClientAtTheCounter) {
    // Numbers 2, 3 and 6 appear with both clients, and panel 2 twice in a row, so the range has to
    // change even when the panel does not.
    const struct {
        int panelNum;  // as the shop switches pass it: 1 hats … 6 glasses
        Gender client;
    } cases[] = {{1, Gender::Female}, {2, Gender::Female}, {2, Gender::Male},
                 {3, Gender::Female}, {3, Gender::Male},   {4, Gender::Male},
                 {5, Gender::Female}, {6, Gender::Male},   {6, Gender::Female}};
    Build();
    std::set<int> opened{0};  // the closed shop turned switch 0 blue
    for (const auto& c : cases) {
        const int p = c.panelNum - 1;
        SCOPED_TRACE("panel " + std::to_string(p) +
                     (c.client == Gender::Female ? " girl" : " boy"));
        // The range is picked as the panel opens, so the client must be in place before the call.
        gm->currentAI = RefOf(c.client == Gender::Female ? *girl : *boy);
        b->OpenShopPanel(c.panelNum);
        EXPECT_EQ(b->selectedShopPanelNum, p);
        GameObject& shown = Group(p, c.client);
        EXPECT_EQ(b->selectedShopPanel.get(), &shown);
        // Being active in the hierarchy also takes in the panel and the object that holds the
        // panels, so this fails if either of them was left off.
        EXPECT_TRUE(shown.activeInHierarchy());
        if (p >= 1 && p <= 4) {
            const Gender other = c.client == Gender::Female ? Gender::Male : Gender::Female;
            EXPECT_FALSE(Group(p, other).activeSelf());
        }
        EXPECT_TRUE(b->shopPanelsObject->activeSelf());
        EXPECT_FALSE(b->shopPerson->activeSelf());
        EXPECT_FALSE(b->shop->GetComponent<engine::BoxCollider>()->enabled());
        // Only one panel on show, and only its switch green.
        for (int q = 0; q < 6; ++q) {
            EXPECT_EQ(b->shopPanels[static_cast<size_t>(q)]->activeSelf(), q == p) << q;
            // Opening a panel turns its switch green and the one before it blue, leaving the rest
            // alone. After the second case switch 1 is green, switch 0 blue and 2 to 5 still
            // "Unset". The opened set carries this history, so a panel joins it after its own
            // check.
            EXPECT_EQ(SwitchColour(q), q == p ? kGreen : (opened.count(q) ? kBlue : "Unset")) << q;
        }
        opened.insert(p);
    }
}

TEST_F(ShopPanelTest, SellClosesTheShopAndTheShopkeeperWakesASecondLater) {
    Build();
    // Takes the scene past the wake-up that belongs to its start, which would otherwise be
    // mistaken for the one caused by closing the shop.
    Run(1.5);
    gm->currentAI = RefOf(*boy);
    b->OpenShopPanel(3);
    auto* keeper = b->shopPerson->GetComponent<engine::Animator>();
    // Put back to Idle by hand so that Awake at the end can come only from a second wake-up.
    keeper->Play("Idle");
    EXPECT_EQ(engine::SendMessage(b->gameObject(), "OpenShopPanel",
                                  {static_cast<int>(StaticVariables::ShopBtnType::Sell) - 1}),
              1);
    EXPECT_FALSE(b->shopPanelsObject->activeSelf());
    EXPECT_TRUE(b->shopPerson->activeSelf());
    EXPECT_TRUE(b->shop->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(SwitchColour(2), kBlue);
    EXPECT_EQ(b->selectedShopPanelNum, 2) << "the last opened panel is remembered";
    Run(0.9);
    EXPECT_EQ(keeper->currentStateName(), "Idle");
    Run(0.2);
    EXPECT_EQ(keeper->currentStateName(), "Awake");
}

TEST_F(ShopPanelTest, PanelNumbersOutsideTheShopChangeNothing) {
    Build();
    b->OpenShopPanel(2);
    // Panels run from 1 to 6, so 7 is the first number past the end. The shop must stay as
    // OpenShopPanel(2) left it: index 1, the girls' hair because the girl is at the counter, and
    // switch 1 green.
    for (int panelNum : {-1, 7, 12}) {
        SCOPED_TRACE(panelNum);
        b->OpenShopPanel(panelNum);
        EXPECT_EQ(b->selectedShopPanelNum, 1);
        EXPECT_EQ(b->selectedShopPanel.get(), &Group(1, Gender::Female));
        EXPECT_TRUE(b->shopPanelsObject->activeSelf());
        EXPECT_EQ(SwitchColour(1), kGreen);
    }
}

TEST_F(ShopPanelTest, WithNoClientAtTheCounterARangedPanelKeepsTheLastRange) {
    Build();
    b->OpenShopPanel(1);  // hats
    gm->currentAI.reset();
    b->OpenShopPanel(3);  // shirts: whose range is unknown
    EXPECT_EQ(b->selectedShopPanelNum, 2);
    // The number has moved on to the shirts while the group is still the hats', so the two
    // disagree from here on.
    EXPECT_EQ(b->selectedShopPanel.get(), &Group(0, Gender::Male));
    // The hats' price buttons are not refreshed for the shirts panel: they say nothing wrong.
    engine::Prefs().SetInt("Shirt0", 1);
    b->CheckShopBtns();
    EXPECT_TRUE(Button(0).activeSelf());
    // "Shirt0" is bought, yet the count for shirts stays 0 while the selected group holds hats.
    b->CalculateUnockedCount(3);
    EXPECT_EQ(b->unlockedCount, 0);
}

// ---------------------------------------------------------------- price buttons and bought items

TEST_F(ShopPanelTest, AFreshInstallShowsEveryPriceAndNothingCanBeTaken) {
    Build();
    for (int panelNum = 1; panelNum <= 6; ++panelNum) {
        SCOPED_TRACE(panelNum);
        for (AI_Info* client : {girl, boy}) {
            gm->currentAI = RefOf(*client);
            b->OpenShopPanel(panelNum);
            // Whatever the panel, the selected group has the items as its direct children, so one
            // loop serves both the plain panels and the ranged ones.
            GameObject& group = *b->selectedShopPanel;
            for (int i = 0; i < 9; ++i) {
                EXPECT_TRUE(Button(i).activeSelf()) << i;
                EXPECT_EQ(Label(i), std::to_string(b->shopPrices[static_cast<size_t>(i)])) << i;
                EXPECT_FALSE(Takeable(&group.GetChild(i))) << i;
            }
            b->CalculateUnockedCount(panelNum);
            EXPECT_EQ(b->unlockedCount, 0);
        }
    }
}

TEST_F(ShopPanelTest, ABoughtItemShowsInPlaceOfItsPriceAndCounts) {
    Build();
    b->OpenShopPanel(1);
    engine::Prefs().SetInt("Hat4", 1);
    // The panel was opened before the purchase, so its buttons still show the old state until this
    // refresh. "Hat4" is the item kind plus the place: button 4 goes away and the collider of hat
    // 4 comes on.
    EXPECT_EQ(engine::SendMessage(b->gameObject(), "CheckShopBtns", {}), 1);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Button(i).activeSelf(), i != 4);
        EXPECT_EQ(Takeable(b->shelves.At(0, Gender::Male).items[static_cast<size_t>(i)].get()),
                  i == 4);
    }
    EXPECT_EQ(engine::SendMessage(b->gameObject(), "CalculateUnockedCount", {1}), 1);
    EXPECT_EQ(b->unlockedCount, 1);
    // Another panel's count has nothing to do with the hats.
    b->CalculateUnockedCount(6);
    EXPECT_EQ(b->unlockedCount, 0);
}

TEST_F(ShopPanelTest, GirlsAndBoysItemsAtOnePlaceShareTheirBoughtKey) {
    // The keys pile up over the loop, but each belongs to another kind, so a panel still finds
    // exactly one bought item. "Shirt2" hides button 2 and frees shirt 2 for the girl and for the
    // boy alike, though the two shirts are different objects.
    const struct {
        int panelNum;
        const char* key;  // bought while a girl stood at the counter
        int index;
    } cases[] = {{2, "Hair2", 2}, {3, "Shirt2", 2}, {4, "Leg0", 0}, {5, "Feet8", 8}};
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Prefs().SetInt(c.key, 1);
        for (AI_Info* client : {girl, boy}) {
            SCOPED_TRACE(client->gameObject().name);
            gm->currentAI = RefOf(*client);
            b->OpenShopPanel(c.panelNum);
            GameObject& group = Group(c.panelNum - 1, client->gender);
            ASSERT_EQ(b->selectedShopPanel.get(), &group);
            for (int i = 0; i < 9; ++i) {
                EXPECT_EQ(Button(i).activeSelf(), i != c.index) << i;
                EXPECT_EQ(Takeable(&group.GetChild(i)), i == c.index) << i;
            }
            b->CalculateUnockedCount(c.panelNum);
            EXPECT_EQ(b->unlockedCount, 1);
        }
    }
    // Each kind has its own key: the shirt bought at place 2 is not a hat.
    b->OpenShopPanel(1);
    EXPECT_TRUE(Button(2).activeSelf());
}

TEST_F(ShopPanelTest, KeysOtherThanBoughtOrNotLeaveTheItemAsItWas) {
    Build();
    b->OpenShopPanel(1);
    GameObject* hat = b->shelves.At(0, Gender::Male).items[5].get();
    // 0 means not bought and 1 bought; these two values stand for anything else.
    for (int value : {2, -1}) {
        SCOPED_TRACE(value);
        // Both starting states are needed. A refresh that forced the button on, say, would go
        // unnoticed if the button were shown beforehand. The text "old" does the same for the
        // label, which a refresh to the price would overwrite.
        for (bool shown : {true, false}) {
            Button(5).SetActive(shown);
            hat->GetComponent<engine::BoxCollider>()->SetEnabled(!shown);
            Button(5).GetChild(0).GetChild(0).GetComponent<engine::Text>()->text = "old";
            engine::Prefs().SetInt("Hat5", value);
            b->CheckShopBtns();
            EXPECT_EQ(Button(5).activeSelf(), shown);
            EXPECT_EQ(Takeable(hat), !shown);
            EXPECT_EQ(Label(5), "old");
        }
        b->CalculateUnockedCount(1);
        EXPECT_EQ(b->unlockedCount, 0) << "only a 1 counts as bought";
    }
}

TEST_F(ShopPanelTest, PriceButtonsWithNoItemBehindThemAreHidden) {
    Build({.glasses = 6});
    engine::Prefs().SetInt("Glasses7", 1);  // a key for a place the glasses shelf lacks
    engine::Prefs().SetInt("Glasses1", 1);
    b->OpenShopPanel(6);
    // Six glasses fill places 0 to 5. Place 1 is bought and 6 to 8 have no item, which leaves
    // buttons 0, 2, 3, 4 and 5.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Button(i).activeSelf(), i < 6 && i != 1) << i;
    b->CalculateUnockedCount(6);
    // "Glasses7" is set to 1 as well but has no item behind it, so it does not count.
    EXPECT_EQ(b->unlockedCount, 1);
    // Back on a full panel every button is there again.
    b->OpenShopPanel(1);
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(Button(i).activeSelf()) << i;
}

TEST_F(ShopPanelTest, ARestockedShelfUnlocksTheFreshItemNotTheOneTaken) {
    Build();
    // Bought before the panel opens, so hat 3 can be taken from the start, like one the guard
    // picks up.
    engine::Prefs().SetInt("Hat3", 1);
    b->OpenShopPanel(1);
    // The guard takes hat 3: it leaves the shelf for his hand with its box collider off, and a
    // fresh hat is put at the end of the shelf group and kept as live item 3.
    GameObject* taken = b->shelves.At(0, Gender::Male).items[3].get();
    taken->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    taken->SetParent(nullptr);
    // Once the taken hat has left, the fresh one is the last child, at index 8, but stands for
    // place 3. The key must therefore be found through its shopNum or its entry in the live list:
    // going by child index would look up "Hat8" and leave it locked.
    GameObject& fresh = world->CreateObject("FreshHat", b->shopPanels[0].get());
    fresh.AddComponent<engine::BoxCollider>().SetEnabled(false);
    auto& t = fresh.AddComponent<Triggers>();
    t.itemType = ItemType::Hat;
    t.shopNum = 3;
    b->shelves.At(0, Gender::Male).items[3] = RefOf(fresh);
    // A purchase elsewhere refreshes the shelf.
    engine::Prefs().SetInt("Hat6", 1);
    b->CheckShopBtns();
    EXPECT_TRUE(Takeable(&fresh));
    EXPECT_FALSE(Takeable(taken)) << "the hat in the guard's hand is left alone";
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Button(i).activeSelf(), i != 3 && i != 6);
        EXPECT_EQ(Takeable(b->shelves.At(0, Gender::Male).items[static_cast<size_t>(i)].get()),
                  i == 3 || i == 6);
    }
}

// ---------------------------------------------------------------- tools

TEST_F(ShopPanelTest, InspectShowsTheTableAndTheShop) {
    // Ten objects end at index 9, so the first set can show just one of its three, while
    // rndPickableObjects below still lists 9, 10 and 11.
    Build({.tableObjects = 10});
    Run(0.2);
    gm->currentAI = RefOf(*boy);
    b->OpenShopPanel(3);
    b->CalculateUnockedCount(3);
    nlohmann::json f;
    b->InspectFields(f);
    EXPECT_EQ(f["pickupObjects_OnTable"].size(), 10u);
    // Object references appear as the object's name.
    EXPECT_EQ(f["pickupObjects_OnTable"][9], "Desk_9");
    EXPECT_EQ(f["pickupObjectsOnTableTransformValues"]["positions"].size(), 10u);
    EXPECT_EQ(f["rndPickableObjects"], (nlohmann::json{9, 10, 11}));
    EXPECT_EQ(f["arrayNum"], 1);
    EXPECT_EQ(f["selectedShopPanelNum"], 2);
    // Number 3 with a boy at the counter leads to index 2 and the boys' group, hence "Boys_2".
    EXPECT_EQ(f["selectedShopPanel"], "Boys_2");
    EXPECT_EQ(f["unlockedCount"], 0);
    EXPECT_EQ(f["shopPrices"].size(), 9u);
    EXPECT_EQ(f["myShopBoyShirts"][0], "Boys_2_Item_0");
    EXPECT_EQ(f["shopGlassesTransformValues"]["scales"].size(), 9u);
    EXPECT_EQ(f["blueBtnMat"], kBlue);
    // For these fields the check is that the name is present; their contents are not compared.
    for (const char* name : {"shopPanelsObject",
                             "shopPanels",
                             "shopPanelBtns",
                             "greenBtnMat",
                             "shopBtnsObject",
                             "shopBtnsParticlesObject",
                             "shopHats",
                             "shopGirlHairs",
                             "shopBoyHairs",
                             "shopGirlShirts",
                             "shopBoyShirts",
                             "shopGirlLegs",
                             "shopBoyLegs",
                             "shopGirlFeet",
                             "shopBoyFeet",
                             "shopGlasses",
                             "myShopHats",
                             "myShopGirlHairs",
                             "myShopBoyHairs",
                             "myShopGirlShirts",
                             "myShopGirlLegs",
                             "myShopBoyLegs",
                             "myShopGirlFeet",
                             "myShopBoyFeet",
                             "myShopGlasses",
                             "shopHatsTransformValues",
                             "shopGirlHairsTransformValues",
                             "shopBoyHairsTransformValues",
                             "shopGirlShirtsTransformValues",
                             "shopBoyShirtsTransformValues",
                             "shopGirlLegsTransformValues",
                             "shopBoyLegsTransformValues",
                             "shopGirlFeetTransformValues",
                             "shopBoyFeetTransformValues"})
        EXPECT_TRUE(f.contains(name)) << name;
}

}  // namespace

// Scripts and designers reach each shelf's lists by their own names: a write lands on that
// shelf alone, one entry or the whole list, and the template lists and places stay read-only.
TEST_F(ShopPanelTest, ShelfListsAreWrittenByTheirOwnNames) {
    Build({});
    Run(0.2);
    // Turns a name written to a field into an object. The shop is closed at this point and its
    // panels are off, so a search limited to active objects would miss the shelf items.
    auto find = [this](const std::string& n) { return world->FindIncludingInactive(n); };
    const auto& girls = b->shelves.At(1, Gender::Female).items;
    const auto& boys = b->shelves.At(1, Gender::Male).items;
    GameObject* boysFirst = boys.at(0).get();
    ASSERT_TRUE(boysFirst);
    // An empty string means the write was accepted, anything else is the error. A boys' item goes
    // into the girls' list on purpose: the same object showing up at girls' place 2 while boys'
    // place 0 keeps it proves that the lists are separate.
    EXPECT_EQ(engine::SetField(*b, "myShopGirlHairs[2]", boysFirst->name, find), "");
    EXPECT_EQ(girls.at(2).get(), boysFirst);
    EXPECT_EQ(boys.at(0).get(), boysFirst);
    EXPECT_EQ(engine::SetField(*b, "myShopGlasses", nlohmann::json::array({boysFirst->name}), find),
              "");
    // The whole list was replaced, so nine entries became one. It is read once as Female and once
    // as Male, because the glasses have a single shelf that both genders lead to.
    ASSERT_EQ(b->shelves.At(5, Gender::Female).items.size(), 1u);
    EXPECT_EQ(b->shelves.At(5, Gender::Male).items[0].get(), boysFirst);
    // The shelf has nine entries, so index 99 must be refused instead of making the list longer.
    EXPECT_NE(engine::SetField(*b, "myShopGirlHairs[99]", boysFirst->name, find), "");
    for (const char* readOnly : {"shopGirlHairs", "shopHatsTransformValues"})
        EXPECT_NE(engine::SetField(*b, readOnly, nlohmann::json::array(), find), "") << readOnly;
}
