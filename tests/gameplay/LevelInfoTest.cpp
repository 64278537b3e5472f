// The entry rules: what the panel shows for each client, who may pass, and how a judged
// client is booked (level number, coins, tutorial end, rating prompt, analytics).
#include <gtest/gtest.h>

#include <set>

#include "LevelTestScene.h"
#include "engine/firstperson/FirstPersonController.h"
#include "engine/platform/PreferenceStore.h"
#include "gameplay/BuildingInfo.h"
#include "gameplay/Data.h"
#include "gameplay/PlayerInfo.h"
#include "tests/LogCapture.h"

using namespace gameplay;
using leveltest::ClientSpec;
using ItemType = StaticVariables::ItemType;
using Gender = StaticVariables::Gender;
using ObjectRule = LevelInfo::ObjectRule;
using GenderRule = LevelInfo::GenderRule;

namespace {

// A rule slot is red when the thing is forbidden and green when it is required. White and clear
// share their RGB and differ in alpha alone, so the gender slot shows or hides its men image
// without switching the object off.
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kClear{1, 1, 1, 0};

// The Expect helpers take the rule fields that Set_Rules left in rules as given and demand that
// the panel agrees with them, so they catch a panel that disagrees with the fields, not a wrong
// draw. Enforce works the other way round: it raises an icon without touching a field, and tests
// that use it set the rule field themselves.
class LevelInfoTest : public leveltest::LevelScene {
  protected:
    // What the panel must show in a slot for an object rule.
    void ExpectObjectSlot(int slot, ObjectRule rule, const std::string& thing) {
        SCOPED_TRACE("slot " + std::to_string(slot) + " " + thing);
        // A slot without a rule must have both its icon and its text row down. The return leaves
        // colour, text and cross unchecked, since a hidden slot may still hold what an earlier
        // client left there.
        if (rule == ObjectRule::NoRule) {
            EXPECT_FALSE(Icon(slot).activeSelf());
            EXPECT_FALSE(TextRow(slot).activeSelf());
            return;
        }
        // One flag drives the colour, the wording and the cross together. WithoutObject on
        // "Weapon" gives red, "No Weapon" and a cross; WithObject gives green, "Weapon" and no
        // cross.
        const bool forbidden = rule == ObjectRule::WithoutObject;
        EXPECT_TRUE(Icon(slot).activeSelf());
        EXPECT_TRUE(TextRow(slot).activeSelf());
        EXPECT_EQ(IconColor(slot), forbidden ? kRed : kGreen);
        EXPECT_EQ(RowText(slot), forbidden ? "No " + thing : thing);
        EXPECT_EQ(CrossShown(slot), forbidden);
    }
    // The gender slot does not follow the red and green scheme. It swaps between two pictures, so
    // it needs its own check.
    void ExpectGenderSlot(GenderRule rule) {
        const int slot = rules->rule_Digit_Gender;
        if (rule == GenderRule::NoRule) {
            EXPECT_FALSE(Icon(slot).activeSelf());
            EXPECT_FALSE(TextRow(slot).activeSelf());
            return;
        }
        // For women the icon's own image turns clear and its first child comes on in its place;
        // for men the image is white and the child is off. Child 2 of the text row has to follow
        // the same colour switch, so reordering those children in the scene breaks this check.
        const bool women = rule == GenderRule::Female;
        EXPECT_TRUE(Icon(slot).activeSelf());
        EXPECT_EQ(IconColor(slot), women ? kClear : kWhite);
        EXPECT_EQ(Icon(slot).GetChild(0).activeSelf(), women);
        EXPECT_EQ(RowText(slot), women ? "Only Women" : "Only Men");
        EXPECT_EQ(TextRow(slot).GetChild(2).GetComponent<engine::Image>()->color,
                  women ? kClear : kWhite);
        EXPECT_EQ(CrossShown(slot), women);
    }
    // Slot numbers are read from rules on every call instead of being written out here, so the
    // check still holds when the numbers are rearranged.
    void ExpectPanelMatchesRules() {
        ExpectGenderSlot(rules->genderRule);
        ExpectObjectSlot(rules->rule_Digit_Weapon, rules->weaponRule, "Weapon");
        ExpectObjectSlot(rules->rule_Digit_Glasses, rules->glassesRule, "Glasses");
        ExpectObjectSlot(rules->rule_Digit_Hat, rules->hatRule, "Hat");
        ExpectObjectSlot(rules->rule_Digit_Headphones, rules->headphonesRule, "Headphone");
        ExpectObjectSlot(rules->rule_Digit_Briefcase, rules->briefcaseRule, "Briefcase");
        EXPECT_FALSE(Icon(rules->rule_Digit_Temprature).activeSelf())
            << "temperature is never drawn";
        // Counting the raised icons ties totalRules to the panel as a whole. An icon left up from
        // an earlier client shows here even if the slot checks above miss it.
        EXPECT_EQ(rules->totalRules, IconsShown());
    }
    // Puts one rule in force by hand, as Set_Rules would leave the panel.
    void Enforce(int slot) { Icon(slot).SetActive(true); }
};

// --- the level set-up

TEST_F(LevelInfoTest, SetupShowsTheNextLevelNumberAndArmsTheLevel) {
    // The label runs one ahead of the stored count: 0 people checked reads "LEVEL 1" and 7 reads
    // "LEVEL 8".
    struct Case {
        int peopleChecked;
        const char* text;
    };
    for (Case c : {Case{0, "LEVEL 1"}, Case{7, "LEVEL 8"}}) {
        SCOPED_TRACE(c.text);
        // The manager instance is static and outlives a pass of the loop, so it is cleared before
        // the next level is built.
        gameplay::GamePlayManager::instance.reset();
        // The count has to be in the store before BuildLevel, because the set-up reads it from
        // there.
        store->SetInt(StaticVariables::PeopleChecked, c.peopleChecked);
        // The callback runs before the set-up. Starting from alpha 0 means the 1.0 expected below
        // must come from the set-up and not from a default.
        BuildLevel([](GamePlayManager& g) { g.CF2Canvas->alpha = 0; });
        EXPECT_EQ(gm->peopleChecked, c.peopleChecked);
        EXPECT_EQ(gm->levelNoText->text, c.text);
        EXPECT_EQ(gm->CF2Canvas->alpha, 1.0f);
        EXPECT_TRUE(gm->gameplayCanvas->interactable);
        EXPECT_TRUE(gm->isAdAfterTime_Timer_Running);
        EXPECT_EQ(IconsShown(), 0);
    }
}

TEST_F(LevelInfoTest, SetupStartsEveryVisitWithAFreshTallyAndAnEmptyPanel) {
    BuildLevel();
    // Values other than zero are planted, with two icons raised to match totalRules, so that the
    // zeros below can only come from SetupLevel.
    rules->penalties = 3;
    rules->goodJudjment = 4;
    rules->totalRules = 2;
    Enforce(1);
    Enforce(4);
    rules->SetupLevel();
    EXPECT_EQ(rules->penalties, 0);
    EXPECT_EQ(rules->goodJudjment, 0);
    EXPECT_EQ(rules->totalRules, 0);
    EXPECT_EQ(IconsShown(), 0);
}

TEST_F(LevelInfoTest, SetupPutsTheGuardAtTheDeskFacingTheQueue) {
    // The callback fills this in while the level is being built; the ASSERT after BuildLevel stops
    // the test before a null pointer is followed.
    engine::FirstPersonController* fpc = nullptr;
    BuildLevel([&](GamePlayManager& g) {
        auto& building = world->CreateObject("Building").AddComponent<BuildingInfo>();
        auto& marker = world->CreateObject("playerPos_Facing_AI");
        // Position and heading both differ from the origin and from yaw 0, so a player who was
        // never moved fails the checks.
        marker.transform().SetPosition({2, 0, -3});
        marker.transform().SetRotation(engine::Euler(0, 90, 0));
        building.playerPos_Facing_AI = engine::RefOf(marker);
        g.buildingInfo = engine::RefOf(building);
        auto& player = world->CreateObject("Player");
        // The player starts switched off, which makes the activeSelf check below prove that the
        // set-up turned it on.
        player.SetActive(false);
        fpc = &player.AddComponent<engine::FirstPersonController>();
        auto& playerInfo = player.AddComponent<gameplay::PlayerInfo>();
        playerInfo.firstPersonController = engine::RefOf(*fpc);
        g.playerInfo = engine::RefOf(playerInfo);
    });
    ASSERT_NE(fpc, nullptr);
    EXPECT_TRUE(fpc->gameObject().activeSelf());
    EXPECT_NEAR(glm::distance(fpc->transform().position(), glm::vec3(2, 0, -3)), 0.0f, 1e-4f);
    // The heading is read from the controller's own yaw, not from the transform. The tolerance
    // leaves room for rounding when the marker's rotation is turned back into degrees.
    EXPECT_NEAR(fpc->yaw(), 90.0f, 0.01f);
    EXPECT_TRUE(fpc->controllerOn) << "the touch controls came on, and the movement with them";
}

// --- drawing the rules

TEST_F(LevelInfoTest, TutorialClientsGetTheirScriptedRulesWithoutADraw) {
    struct Case {
        int aiNum;
        ObjectRule weapon;
        ObjectRule glasses;
        int total;
    };
    BuildLevel();
    // Client 1 is told "no weapon", client 2 "no weapon" plus "glasses", and client 3 nothing,
    // which gives totals of 1, 2 and 0.
    for (Case c : {Case{1, ObjectRule::WithoutObject, ObjectRule::NoRule, 1},
                   Case{2, ObjectRule::WithoutObject, ObjectRule::WithObject, 2},
                   Case{3, ObjectRule::NoRule, ObjectRule::NoRule, 0}}) {
        SCOPED_TRACE("tutorial client " + std::to_string(c.aiNum));
        // The client is marked VIP as well, to show that the script wins over the larger VIP draw.
        auto& ai =
            Client({.slots = AllRuleSlots(), .aiNum = c.aiNum, .tutorialAI = true, .vip = true});
        // This is a copy of the generator's state, not a reference. After Set_Rules both
        // generators are stepped once: the bits match if Set_Rules drew nothing, while a single
        // draw would leave the world's generator one step ahead of the copy.
        engine::Random before = world->random();
        rules->Set_Rules(&ai);
        EXPECT_EQ(world->random().NextBits(), before.NextBits())
            << "a tutorial client draws nothing";
        EXPECT_EQ(rules->weaponRule, c.weapon);
        EXPECT_EQ(rules->glassesRule, c.glasses);
        EXPECT_EQ(rules->genderRule, GenderRule::NoRule);
        EXPECT_EQ(rules->hatRule, ObjectRule::NoRule);
        EXPECT_EQ(rules->totalRules, c.total);
        ExpectPanelMatchesRules();
    }
}

TEST_F(LevelInfoTest, TutorialClientsPassExactlyWhenTheyMeetTheirRules) {
    struct Case {
        int aiNum;
        bool weapon;
        bool glasses;
        bool acceptable;
    };
    BuildLevel();
    // Glasses make no difference to client 1, who has no rule about them. Client 2 must meet both
    // rules: glasses alone pass, nothing at all fails, and glasses together with a weapon fail.
    for (Case c :
         {Case{1, false, false, true}, Case{1, true, false, false}, Case{1, false, true, true},
          Case{2, false, true, true}, Case{2, false, false, false}, Case{2, true, true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "client " << c.aiNum << " weapon " << c.weapon << " glasses " << c.glasses);
        auto slots = AllRuleSlots();
        // The map's key says that the client has the slot and its value whether the slot holds the
        // item. Writing false therefore keeps an empty slot, which is not the same as having no
        // slot.
        slots[ItemType::Weapon_R] = c.weapon;
        slots[ItemType::Glasses] = c.glasses;
        auto& ai = Client({.slots = slots, .aiNum = c.aiNum, .tutorialAI = true});
        // Set_Rules has to come first, as Check_Rules judges against the rule fields and raised
        // icons it leaves behind.
        rules->Set_Rules(&ai);
        rules->Check_Rules(&ai);
        EXPECT_EQ(ai.acceptableAI, c.acceptable);
    }
}

// The draw is random, so this test gathers what 400 clients produce, 200 normal and 200 VIP in
// turn, and then compares the sets. Fewer rounds would make it more likely that a rare value is
// missed.
TEST_F(LevelInfoTest, DrawnRulesStayWithinTheirCountsAndThePanelShowsEachOne) {
    BuildLevel();
    std::set<int> normalCounts, vipCounts;
    std::set<std::pair<int, int>> seen;  // (rule kind, value)
    for (int i = 0; i < 400; ++i) {
        const bool vip = i % 2 == 1;
        // Numbers from 10 up stay clear of the scripted tutorial clients 1 to 3 and differ from
        // one client to the next.
        auto& ai = Client({.slots = AllRuleSlots(), .aiNum = 10 + i, .vip = vip});
        rules->Set_Rules(&ai);
        SCOPED_TRACE("draw " + std::to_string(i));
        ExpectPanelMatchesRules();
        (vip ? vipCounts : normalCounts).insert(rules->totalRules);
        // The cast relies on the rule enums numbering their three values 0, 1 and 2; the loop at
        // the end looks for exactly those.
        seen.insert({0, static_cast<int>(rules->genderRule)});
        seen.insert({1, static_cast<int>(rules->weaponRule)});
        seen.insert({2, static_cast<int>(rules->glassesRule)});
        seen.insert({3, static_cast<int>(rules->hatRule)});
        seen.insert({4, static_cast<int>(rules->headphonesRule)});
        seen.insert({5, static_cast<int>(rules->briefcaseRule)});
        EXPECT_EQ(rules->tempratureRule, LevelInfo::TempratureRule::NoRule);
        // The old client is destroyed and the world stepped one frame before the next is made, so
        // that clients do not pile up over the 400 rounds.
        world->Destroy(ai.gameObject());
        world->Step(1.0 / 60);
    }
    // 1 to 3 numbers for a normal client, 4 or 5 for a VIP; a drawn 7 stands for no rule.
    EXPECT_EQ(normalCounts, (std::set<int>{0, 1, 2, 3}));
    // A drawn 7 takes one off the count. A normal client with the single number 7 ends with 0
    // rules, and a VIP with four numbers including 7 ends with 3, so 3 turns up in both sets.
    EXPECT_EQ(vipCounts, (std::set<int>{3, 4, 5}));
    // Six rule kinds with three values give 18 pairs, and each must have turned up at least once.
    // Temperature is left out because it stays at NoRule.
    for (int kind = 0; kind < 6; ++kind)
        for (int value = 0; value < 3; ++value)
            EXPECT_TRUE(seen.contains({kind, value}))
                << "rule kind " << kind << " never took value " << value;
}

TEST_F(LevelInfoTest, ANewClientStartsFromAClearPanel) {
    BuildLevel();
    // Client 2 comes first because it puts two rules on the panel. Client 3 has none, so anything
    // still showing afterwards is left over from client 2.
    auto& second = Client({.slots = AllRuleSlots(), .aiNum = 2, .tutorialAI = true});
    rules->Set_Rules(&second);
    gm->decissionPanel->SetActive(true);
    auto& third = Client({.slots = AllRuleSlots(), .aiNum = 3, .tutorialAI = true});
    rules->Set_Rules(&third);
    EXPECT_EQ(rules->weaponRule, ObjectRule::NoRule);
    EXPECT_EQ(rules->glassesRule, ObjectRule::NoRule);
    EXPECT_EQ(IconsShown(), 0);
    EXPECT_FALSE(gm->decissionPanel->activeSelf())
        << "the last decision banner goes with the last client";
    // This test makes no Check_Rules call: with no rules to meet, the client already counts as
    // acceptable once Set_Rules is done.
    EXPECT_TRUE(third.acceptableAI);
}

TEST_F(LevelInfoTest, SpacingFollowsTheNumberOfRulesShown) {
    struct Case {
        int aiNum;  // tutorial client: 1 → one rule, 2 → two, 3 → none
        std::vector<int> horizontal, vertical;
        float expectH, expectV;
    };
    // With no rule shown there is nothing to lay out and the last spacing stays; a table
    // shorter than the count uses its last entry.
    for (Case c :
         {Case{1, {100, 60, 30}, {50, 40, 30}, 100, 50},
          Case{2, {100, 60, 30}, {50, 40, 30}, 60, 40}, Case{3, {100, 60, 30}, {50, 40, 30}, 7, 9},
          Case{2, {100}, {50}, 100, 50}, Case{2, {}, {}, 7, 9}}) {
        SCOPED_TRACE(testing::Message()
                     << "client " << c.aiNum << ", table of " << c.horizontal.size());
        gameplay::GamePlayManager::instance.reset();
        BuildLevel([&](GamePlayManager& g) {
            g.horizontalLayoutGroup_Rules_Spacing = c.horizontal;
            g.verticalLayoutGroup_TextRules_Spacing = c.vertical;
        });
        // Neither 7 nor 9 appears in the tables, so reading them back means the spacing was not
        // touched. They are set after BuildLevel and before Set_Rules, the call under test.
        gm->horizontalLayoutGroup_Rules->spacing = 7;
        gm->verticalLayoutGroup_TextRules->spacing = 9;
        auto& ai = Client({.slots = AllRuleSlots(), .aiNum = c.aiNum, .tutorialAI = true});
        rules->Set_Rules(&ai);
        EXPECT_EQ(gm->horizontalLayoutGroup_Rules->spacing, c.expectH);
        EXPECT_EQ(gm->verticalLayoutGroup_TextRules->spacing, c.expectV);
    }
}

TEST_F(LevelInfoTest, RulesFollowTheDesignersSlotNumbers) {
    BuildLevel();
    // Weapon and briefcase trade places, so no two rules share a slot. The weapon rule must now
    // appear in slot 5, and slot 1 stays down because client 1 has no briefcase rule.
    rules->rule_Digit_Weapon = 5;
    rules->rule_Digit_Briefcase = 1;
    auto& ai = Client({.slots = AllRuleSlots(), .aiNum = 1, .tutorialAI = true});
    rules->Set_Rules(&ai);
    EXPECT_TRUE(Icon(5).activeSelf());
    EXPECT_EQ(RowText(5), "No Weapon");
    EXPECT_FALSE(Icon(1).activeSelf());
}

// --- who may pass

struct RuleCase {
    // The name goes into the failure trace, which is how a failing row is found, as the rows share
    // one loop.
    const char* name;
    std::function<void(LevelInfo&)> rule;  // sets the rule fields
    std::vector<int> shown;                // panel slots put in force
    ClientSpec client;
    bool acceptable;
};

TEST_F(LevelInfoTest, ChecksEveryRuleInForce) {
    using M = std::map<ItemType, int>;
    // Here the client has every slot and each is empty. The helpers below copy this map and change
    // the copy, so rows cannot affect one another.
    const M none = AllRuleSlots();
    const auto with = [&](std::initializer_list<ItemType> items) {
        M m = none;
        for (auto t : items) m[t] = true;
        return m;
    };
    // Slots are erased before items are added, so an item in both lists would get its slot back.
    // Erasing stands for a client who lacks the slot altogether.
    const auto without = [&](std::initializer_list<ItemType> removed,
                             std::initializer_list<ItemType> items = {}) {
        M m = none;
        for (auto t : removed) m.erase(t);
        for (auto t : items) m[t] = true;
        return m;
    };
    // These helpers return a setter that runs later, inside the loop, so the rule value is
    // captured by copy; a reference to the parameter would dangle by then.
    const auto gender = [](GenderRule r) { return [r](LevelInfo& l) { l.genderRule = r; }; };
    const auto weapon = [](ObjectRule r) { return [r](LevelInfo& l) { l.weaponRule = r; }; };
    const auto glasses = [](ObjectRule r) { return [r](LevelInfo& l) { l.glassesRule = r; }; };
    const auto hat = [](ObjectRule r) { return [r](LevelInfo& l) { l.hatRule = r; }; };
    const auto headphones = [](ObjectRule r) {
        return [r](LevelInfo& l) { l.headphonesRule = r; };
    };
    const auto briefcase = [](ObjectRule r) { return [r](LevelInfo& l) { l.briefcaseRule = r; }; };
    // Unlike the helpers above, this is the setter itself, because there is a single temperature
    // rule to set. The rows pass it without calling it.
    const auto temp = [](LevelInfo& l) { l.tempratureRule = LevelInfo::TempratureRule::TempRule; };
    const ObjectRule W = ObjectRule::WithObject, WO = ObjectRule::WithoutObject;

    // A rule counts when its field is set and its icon is up, and one row leaves the icon down to
    // show that the field alone does nothing. A client without a glasses slot fails both "glasses"
    // and "no glasses", and one with neither briefcase slot fails both briefcase rules. The
    // temperature limit lies between 99, which passes, and 100, which does not.
    const std::vector<RuleCase> cases = {
        {"no rule at all", [](LevelInfo&) {}, {}, {.slots = with({ItemType::Weapon_L})}, true},
        {"only women, a man",
         gender(GenderRule::Female),
         {0},
         {.gender = Gender::Male, .slots = none},
         false},
        {"only women, a woman",
         gender(GenderRule::Female),
         {0},
         {.gender = Gender::Female, .slots = none},
         true},
        {"only men, a woman",
         gender(GenderRule::Male),
         {0},
         {.gender = Gender::Female, .slots = none},
         false},
        {"only men, a man",
         gender(GenderRule::Male),
         {0},
         {.gender = Gender::Male, .slots = none},
         true},
        {"a rule whose icon is down is not in force",
         gender(GenderRule::Female),
         {},
         {.slots = none},
         true},
        {"no weapon, a gun in the left hand",
         weapon(WO),
         {1},
         {.slots = with({ItemType::Weapon_L})},
         false},
        {"no weapon, a hidden weapon",
         weapon(WO),
         {1},
         {.slots = with({ItemType::Weapon_Hidden})},
         false},
        {"no weapon, unarmed", weapon(WO), {1}, {.slots = none}, true},
        {"weapon, unarmed", weapon(W), {1}, {.slots = none}, false},
        {"weapon, armed on the right", weapon(W), {1}, {.slots = with({ItemType::Weapon_R})}, true},
        {"glasses, wearing them", glasses(W), {2}, {.slots = with({ItemType::Glasses})}, true},
        {"glasses, none", glasses(W), {2}, {.slots = none}, false},
        {"no glasses, wearing them", glasses(WO), {2}, {.slots = with({ItemType::Glasses})}, false},
        {"glasses, no glasses slot",
         glasses(W),
         {2},
         {.slots = without({ItemType::Glasses})},
         false},
        {"no glasses, no glasses slot",
         glasses(WO),
         {2},
         {.slots = without({ItemType::Glasses})},
         false},
        {"no hat, wearing one", hat(WO), {3}, {.slots = with({ItemType::Hat})}, false},
        {"hat, wearing one", hat(W), {3}, {.slots = with({ItemType::Hat})}, true},
        {"no hat, no hat slot", hat(WO), {3}, {.slots = without({ItemType::Hat})}, false},
        {"headphones, wearing them",
         headphones(W),
         {4},
         {.slots = with({ItemType::Headphone})},
         true},
        {"no headphones, wearing them",
         headphones(WO),
         {4},
         {.slots = with({ItemType::Headphone})},
         false},
        {"headphones, no headphone slot",
         headphones(W),
         {4},
         {.slots = without({ItemType::Headphone})},
         false},
        {"briefcase, in the right hand",
         briefcase(W),
         {5},
         {.slots = with({ItemType::Briefcase_R})},
         true},
        {"briefcase, none", briefcase(W), {5}, {.slots = none}, false},
        {"no briefcase, in the left hand",
         briefcase(WO),
         {5},
         {.slots = with({ItemType::Briefcase_L})},
         false},
        {"no briefcase, none", briefcase(WO), {5}, {.slots = none}, true},
        {"briefcase, only a left slot",
         briefcase(W),
         {5},
         {.slots = without({ItemType::Briefcase_R})},
         true},
        {"no briefcase, only a right slot holding one",
         briefcase(WO),
         {5},
         {.slots = without({ItemType::Briefcase_L}, {ItemType::Briefcase_R})},
         true},
        {"briefcase, no briefcase slots",
         briefcase(W),
         {5},
         {.slots = without({ItemType::Briefcase_L, ItemType::Briefcase_R})},
         false},
        {"no briefcase, no briefcase slots",
         briefcase(WO),
         {5},
         {.slots = without({ItemType::Briefcase_L, ItemType::Briefcase_R})},
         false},
        {"temperature, 100 degrees", temp, {6}, {.slots = none, .bodyTemp = 100}, false},
        {"temperature, 99 degrees", temp, {6}, {.slots = none, .bodyTemp = 99}, true},
        {"two rules, the second broken",
         [](LevelInfo& l) {
             // The man meets the first rule and his hat breaks the second, so a pass on one rule
             // must not settle the verdict or hide a later failure.
             l.genderRule = GenderRule::Male;
             l.hatRule = ObjectRule::WithoutObject;
         },
         {0, 3},
         {.gender = Gender::Male, .slots = with({ItemType::Hat})},
         false},
    };

    BuildLevel();
    // The rows share one level, so clients are numbered from 100 upwards to be distinct and away
    // from the tutorial numbers.
    int n = 100;
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing resets the panel between rows, so the icons and all the rule fields are cleared
        // by hand. A rule left from the row before would change the next verdict.
        for (auto& icon : gm->rulesObjects) icon->SetActive(false);
        rules->genderRule = GenderRule::NoRule;
        rules->weaponRule = rules->glassesRule = rules->hatRule = rules->headphonesRule =
            rules->briefcaseRule = ObjectRule::NoRule;
        rules->tempratureRule = LevelInfo::TempratureRule::NoRule;
        c.rule(*rules);
        for (int slot : c.shown) Enforce(slot);
        // The table is const, and the client number has to differ per row, hence the copy.
        ClientSpec wanted = c.client;
        wanted.aiNum = n++;
        auto& ai = Client(wanted);
        // The flag starts at the opposite of the expected verdict, so Check_Rules must write it in
        // both directions. A row expecting true could otherwise pass on a value it found there.
        ai.acceptableAI = !c.acceptable;
        rules->Check_Rules(&ai);
        EXPECT_EQ(ai.acceptableAI, c.acceptable);
    }
}

TEST_F(LevelInfoTest, AWeaponTakenAwayNoLongerCounts) {
    BuildLevel();
    rules->weaponRule = ObjectRule::WithoutObject;
    Enforce(rules->rule_Digit_Weapon);
    auto slots = AllRuleSlots();
    slots[ItemType::Weapon_L] = true;
    auto& ai = Client({.slots = slots});
    rules->Check_Rules(&ai);
    EXPECT_FALSE(ai.acceptableAI);
    // The guard takes the gun off the client before stamping: the check at the stamp sees it.
    ai.weaponLeft_ItemSelection->haveItem = false;
    // The second check must read the slots afresh: the rule and the client are the same, and the
    // emptied left hand is the sole change.
    rules->Check_Rules(&ai);
    EXPECT_FALSE(ai.haveWeapon);
    EXPECT_TRUE(ai.acceptableAI);
}

TEST_F(LevelInfoTest, ACheckNeverArmsAClient) {
    BuildLevel();
    auto slots = AllRuleSlots();
    slots[ItemType::Weapon_L] = true;
    auto& ai = Client({.slots = slots});
    ai.haveWeapon = false;  // the weapon is only counted where it is handed out
    rules->Check_Rules(&ai);
    // The gun is still in the left slot, yet the flag has to stay false. The test above covers the
    // other direction, where it must read false once the gun is gone.
    EXPECT_FALSE(ai.haveWeapon);
}

// --- booking a judged client

TEST_F(LevelInfoTest, AJudgementPaysOrCostsCoinsAfterTheBanner) {
    struct Case {
        int coins;
        bool penalty;
        const char* banner;
        int after;
    };
    // A good judgement pays 150, so 250 becomes 400. A penalty costs up to 100 but no more than
    // the player has: 40 coins lose 40 and end at 0. A balance of 0 or -30 loses nothing, and the
    // banner reads "-0". The banner thus shows the amount really taken.
    for (Case c : {Case{250, false, "+150", 400}, Case{0, false, "+150", 150},
                   Case{0, true, "-0", 0}, Case{40, true, "-40", 0}, Case{100, true, "-100", 0},
                   Case{250, true, "-100", 150}, Case{-30, true, "-0", -30}}) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, penalty " << c.penalty);
        gameplay::GamePlayManager::instance.reset();
        // The balance is set before the level is built, so that the level starts with it.
        Data::SetSoftCurrency(c.coins);
        BuildLevel();
        rules->Update_People_Check(c.penalty);
        EXPECT_EQ(gm->decissionCoinsText->text, c.banner);
        // The message object accompanies a penalty and stays down for a good judgement.
        EXPECT_EQ(gm->decissionMessage->activeSelf(), c.penalty);
        EXPECT_EQ(rules->penalties, c.penalty ? 1 : 0);
        EXPECT_EQ(rules->goodJudjment, c.penalty ? 0 : 1);
        // The two runs bracket the payout: at 1.2 seconds the balance is still the old one, and by
        // 1.3 seconds it has changed. A different banner delay means changing both numbers.
        Run(1.2);
        EXPECT_EQ(Data::SoftCurrency(), c.coins) << "the coins move only when the banner is up";
        Run(0.1);
        EXPECT_EQ(Data::SoftCurrency(), c.after);
        EXPECT_EQ(CoinsLabel(), std::to_string(c.after));
    }
}

TEST_F(LevelInfoTest, EveryJudgedClientIsTheNextLevel) {
    // Starting from 4, the first judgement stores 5 and shows "LEVEL 6". The second is a penalty
    // and still moves the count to 6, so a wrong verdict advances the level too.
    store->SetInt(StaticVariables::PeopleChecked, 4);
    BuildLevel();
    rules->Update_People_Check(false);
    EXPECT_EQ(gm->peopleChecked, 5);
    EXPECT_EQ(store->GetInt(StaticVariables::PeopleChecked), 5);
    EXPECT_EQ(gm->levelNoText->text, "LEVEL 6");
    rules->Update_People_Check(true);
    EXPECT_EQ(store->GetInt(StaticVariables::PeopleChecked), 6);
    EXPECT_EQ(gm->levelNoText->text, "LEVEL 7");
}

TEST_F(LevelInfoTest, EveryFifthClientAsksForARatingAndEachOneIsReported) {
    struct Case {
        int before;
        int rateCalls;
    };
    // The count after the judgement decides: 4, 9 and 14 become 5, 10 and 15 and ask for a rating.
    // Starting at 5 gives 6 and does not ask, which rules out a test on the old count.
    for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{5, 0}, Case{9, 1}, Case{14, 1}}) {
        SCOPED_TRACE("judged before: " + std::to_string(c.before));
        gameplay::GamePlayManager::instance.reset();
        store->SetInt(StaticVariables::PeopleChecked, c.before);
        BuildLevel();
        auto& fake = AddAds();
        rules->Update_People_Check(false);
        EXPECT_EQ(fake.rateCalls, c.rateCalls);
        // The event carries the new count, so 4 judged before reports
        // Level_Num_5_Complete_MyEvent. Comparing the whole list also catches an event sent twice.
        EXPECT_EQ(fake.events,
                  std::vector<std::string>{"Level_Num_" + std::to_string(c.before + 1) +
                                           "_Complete_MyEvent"});
        // The fake ads object is removed so that the next pass has just the one it adds itself.
        world->Destroy(fake.gameObject());
    }
}

TEST_F(LevelInfoTest, AFailingAnalyticsCallDoesNotLoseTheJudgement) {
    BuildLevel();
    AddAds().throwFromEvents = true;
    // The capture must exist before the judgement, as the error is logged during that call.
    LogCapture errors(engine::LogLevel::Error, engine::LogLevel::Error);
    rules->Update_People_Check(false);
    EXPECT_EQ(errors.lines, std::vector<std::string>{"Analytics event Level_Num_1_Complete_MyEvent "
                                                     "failed: analytics is down"});
    EXPECT_EQ(store->GetInt(StaticVariables::PeopleChecked), 1);
    // This runs past the banner delay, to show that the delayed payout still happens after the
    // exception: 0 coins become 150.
    Run(1.3);
    EXPECT_EQ(Data::SoftCurrency(), 150);
}

TEST_F(LevelInfoTest, TheTutorialEndsWithTheSecondJudgedClient) {
    BuildLevel();
    // Without this the later check that the tutorial has ended could pass without any change
    // taking place.
    ASSERT_TRUE(StaticVariables::InTutorial);
    rules->Update_People_Check(false);
    EXPECT_TRUE(StaticVariables::InTutorial);
    EXPECT_EQ(store->GetInt(StaticVariables::TutorialComplete), 0);
    EXPECT_TRUE(gm->instructionObject->activeSelf());
    // The second verdict is a penalty where the first was good: the number of judged clients ends
    // the tutorial, not how well they were judged.
    rules->Update_People_Check(true);
    EXPECT_FALSE(StaticVariables::InTutorial);
    // The end is also written to the store, from which a later level learns that the tutorial is
    // over.
    EXPECT_EQ(store->GetInt(StaticVariables::TutorialComplete), 1);
    EXPECT_FALSE(gm->instructionObject->activeSelf());
}

TEST_F(LevelInfoTest, APlayerPastTheTutorialKeepsTheInstructionsAlone) {
    store->SetInt(StaticVariables::TutorialComplete, 1);
    // With one client already judged, the next is the second, the same count that ends the
    // tutorial in the test above. The instructions staying up shows that this step is skipped for
    // a player who has finished it.
    store->SetInt(StaticVariables::PeopleChecked, 1);
    BuildLevel();
    ASSERT_FALSE(StaticVariables::InTutorial);
    gm->instructionObject->SetActive(true);
    rules->Update_People_Check(false);
    EXPECT_TRUE(gm->instructionObject->activeSelf());
}

TEST_F(LevelInfoTest, ScriptsNameTheClientToJudge) {
    BuildLevel();
    auto& ai = Client({.slots = AllRuleSlots(), .aiNum = 1, .tutorialAI = true});
    std::string error;
    // The script passes the name "AI_1" where C++ callers pass a pointer, and it must lead to the
    // client made with aiNum 1. The result counts the receivers that took the message, so 1 means
    // it was delivered; error holds the reason if not.
    EXPECT_EQ(engine::SendMessage(rules->gameObject(), "Set_Rules", {std::string("AI_1")}, &error),
              1)
        << error;
    EXPECT_EQ(rules->weaponRule, ObjectRule::WithoutObject);
    // The flag is set to false so that the true expected below has to come from the Check_Rules
    // message; the client is unarmed and meets "no weapon".
    ai.acceptableAI = false;
    EXPECT_EQ(
        engine::SendMessage(rules->gameObject(), "Check_Rules", {std::string("AI_1")}, &error), 1)
        << error;
    EXPECT_TRUE(ai.acceptableAI);
    EXPECT_EQ(engine::SendMessage(rules->gameObject(), "Update_People_Check", {true}, &error), 1)
        << error;
    EXPECT_EQ(rules->penalties, 1);
}

}  // namespace
