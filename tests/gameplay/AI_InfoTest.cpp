// The client character: customization (clash rules, bees, VIP, weapons), voices and dialogue,
// animation states, collider switches, falling, striking the guard, flying off, the bee swarm,
// and the arrival at the counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>

#include "GameplayFixture.h"
#include "QueueScene.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace {

using namespace queue_scene;

// Builds clients one at a time in the fixture's world and reads back what they wear and show. The
// dialogue and level fixtures further down derive from it, so its helpers also serve clients that
// belong to a whole level.
class AI_InfoTest : public GameplayFixture {
  protected:
    // A lone client (no level around it), numbered and dressed as the building does.
    AI_Info& Make(const ClientSpec& wanted, int aiNum, bool tutorial = false) {
        // The number and the tutorial flag must be set before Check_Customization, because the
        // draws for bees and VIP status depend on both. Set afterwards, client 3 would be dressed
        // by the rules of some other number.
        engine::GameObject& g = world->Instantiate(ClientTemplate(wanted));
        auto& ai = *g.GetComponent<AI_Info>();
        ai.tutorialAI = tutorial;
        ai.aiNum = aiNum;
        g.name = "AI_" + std::to_string(aiNum);
        ai.Check_Customization();
        return ai;
    }
    // False both when the template lacks the slot and when the slot is there but holds nothing. A
    // test that must tell these apart has to look at the slot reference itself.
    static bool Has(const AI_Info& ai, ItemType t) {
        const auto* slot = ai.Slot(t);
        return slot && *slot && (*slot)->haveItem;
    }
    // Reads the object's own switch only, not whether a parent is switched off, and takes an empty
    // reference as not shown.
    static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
    // Positions are sums of float steps, so they are compared within a tenth of a millimetre-sized
    // unit (1e-4) and not for equality.
    static bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-4f; }
    // The tattoo counts as shown when its renderer object is switched on. A template without a
    // tattoo entry makes at(0) throw, which fails the test instead of reading past the end.
    static bool TattooShown(const AI_Info& ai) {
        return ai.tattooMaterialInfo.at(0).renderer->activeSelf();
    }
};

// ---------------------------------------------------------------- customization

struct ClashCase {
    const char* what;
    // The slots filled in the template, before any rule has run.
    std::vector<ItemType> drawn;
    // The slots that must still be filled after dressing. Any other required slot must come out
    // empty, so a rule that removes too little fails as surely as one that removes too much.
    std::vector<ItemType> kept;
};

// Dresses one client per case and compares every required slot with the expected outcome, not just
// those named in the case, so side effects of a rule on other slots show up too.
TEST_F(AI_InfoTest, ClashRulesDecideWhatIsWornInTheirOrder) {
    using T = ItemType;
    // The order of the rules matters where three items meet. With shirt, hood and headphones, the
    // hood first removes the headphones and then the shirt removes the hood, which leaves the
    // shirt alone. If the shirt rule ran first, the hood would be gone before it could act and the
    // headphones would stay on.
    const std::vector<ClashCase> cases{
        {"a vest is never worn", {T::Vest}, {}},
        {"a hat beats hair", {T::Hat, T::Hair}, {T::Hat}},
        {"a hat beats headphones", {T::Hat, T::Headphone}, {T::Hat}},
        {"hair goes with headphones", {T::Hair, T::Headphone}, {T::Hair, T::Headphone}},
        {"a hood pushes the headphones off", {T::Hood, T::Headphone}, {T::Hood}},
        {"a shirt covers the hood", {T::Shirt, T::Hood}, {T::Shirt}},
        {"the hood takes the headphones before the shirt takes the hood",
         {T::Shirt, T::Hood, T::Headphone},
         {T::Shirt}},
        {"a left weapon drops the left briefcase", {T::Weapon_L, T::Briefcase_L}, {T::Weapon_L}},
        {"a right weapon drops the right briefcase", {T::Weapon_R, T::Briefcase_R}, {T::Weapon_R}},
        {"weapon and briefcase in different hands",
         {T::Weapon_L, T::Briefcase_R},
         {T::Weapon_L, T::Briefcase_R}},
        {"glasses beat a mask", {T::Glasses, T::Mask}, {T::Glasses}},
        {"a lollipop drops the mask", {T::Lollipop, T::Mask}, {T::Lollipop}},
        {"earrings drop the hood", {T::Earing, T::Hood}, {T::Earing}},
        {"earrings, hood and headphones leave the earrings",
         {T::Earing, T::Hood, T::Headphone},
         {T::Earing}},
        {"headphones alone stay", {T::Headphone}, {T::Headphone}},
        {"nothing clashes",
         {T::Hat, T::Shirt, T::Glasses, T::Weapon_L, T::Briefcase_R, T::Earing, T::Lollipop},
         {T::Hat, T::Shirt, T::Glasses, T::Weapon_L, T::Briefcase_R, T::Earing, T::Lollipop}},
    };
    // The clients of earlier cases stay in the world, so each new one takes the next number and
    // with it a name of its own.
    int n = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClientSpec wanted = ClientSpec::Plain();
        for (T t : c.drawn) wanted.With(t, 1);
        // A scripted client keeps the template's (no) bees, so only the clash rules act.
        AI_Info& ai = Make(wanted, n++, /*tutorial=*/true);
        for (T t : RequiredSlots()) {
            const bool kept = std::count(c.kept.begin(), c.kept.end(), t) > 0;
            EXPECT_EQ(Has(ai, t), kept) << StaticVariables::Name(t);
            // Dereferenced without a check, so a plain client must have every required slot, even
            // if empty. A slot missing from the template would crash here.
            auto& slot = **ai.Slot(t);
            // A slot that was given no item has no object whose visibility could be compared.
            if (!slot.items.empty()) {
                EXPECT_EQ(slot.items[0]->activeSelf(), kept)
                    << StaticVariables::Name(t) << " item visibility";
            }
        }
        // Worked out from the weapons that survive the clashes, not from those drawn. A briefcase
        // in either hand does not arm the client.
        const bool armed = std::count(c.kept.begin(), c.kept.end(), T::Weapon_L) ||
                           std::count(c.kept.begin(), c.kept.end(), T::Weapon_R);
        EXPECT_EQ(ai.haveWeapon, armed);
    }
}

// The hidden weapon counts in full for haveWeapon and for its slot, and only its object is
// switched off. Code that looks for armed clients by visible items would miss this one.
TEST_F(AI_InfoTest, HiddenWeaponArmsTheClientButStaysOutOfSight) {
    AI_Info& ai = Make(ClientSpec::Plain().With(ItemType::Weapon_Hidden), 7, true);
    EXPECT_TRUE(ai.haveWeapon);
    EXPECT_TRUE(Has(ai, ItemType::Weapon_Hidden));
    EXPECT_FALSE(ai.weaponHidden_ItemSelection->selectedItem->activeSelf());

    // The same client without the weapon, to show that the flag comes from the item and is not
    // simply set for everyone.
    AI_Info& unarmed = Make(ClientSpec::Plain(), 8, true);
    EXPECT_FALSE(unarmed.haveWeapon);
}

TEST_F(AI_InfoTest, TemplateWithoutClashSlotsIsDressedWithoutThem) {
    // A template missing some of the slots the clash rules read is dressed all the same.
    ClientSpec wanted;
    // Starts from an empty spec instead of Plain, so only these three slots are filled in the
    // template.
    wanted.With(ItemType::Hat).With(ItemType::Shirt).With(ItemType::Weapon_R);
    AI_Info& ai = Make(wanted, 4, true);
    EXPECT_TRUE(Has(ai, ItemType::Hat));
    EXPECT_TRUE(Has(ai, ItemType::Shirt));
    EXPECT_TRUE(ai.haveWeapon);
    // The empty reference proves that the hair slot is really absent, and not just present without
    // an item. Otherwise the test would not reach the case it is meant for.
    EXPECT_FALSE(ai.hair_ItemSelection);
}

// One client number with fixed extras, tried with both values the template can hold, to show that
// the template's VIP value is overwritten.
struct FixedClientCase {
    int aiNum;
    // What the template says before the client is numbered.
    FunObjects templateVip;
    // What must come out: client 3 ends as a VIP and client 5 does not, whichever value the
    // template had.
    FunObjects vip;
};

TEST_F(AI_InfoTest, ClientsThreeAndFiveAlwaysBringBeesWhateverTheDraws) {
    const std::vector<FixedClientCase> cases{
        {3, FunObjects::No, FunObjects::Yes},
        {3, FunObjects::Yes, FunObjects::Yes},
        {5, FunObjects::No, FunObjects::No},
        {5, FunObjects::Yes, FunObjects::No},
    };
    for (const auto& c : cases) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("client " + std::to_string(c.aiNum) + " seed " + std::to_string(seed));
            // Seeded before Make, since the draws happen while the client is dressed. Twenty seeds
            // per case show that the outcome does not hang on a lucky draw.
            world->random().Seed(seed);
            ClientSpec wanted = ClientSpec::Plain().With(ItemType::Hat);
            wanted.vip = c.templateVip == FunObjects::Yes;
            AI_Info& ai = Make(wanted, c.aiNum);
            EXPECT_EQ(ai.hatBees, FunObjects::Yes);
            EXPECT_TRUE(Shown(ai.hive));
            // The hat was in the template, so it has been taken off by the bees and was not merely
            // missing.
            EXPECT_FALSE(Has(ai, ItemType::Hat)) << "the bees sit where the hat would be";
            EXPECT_EQ(ai.VIPClient, c.vip);
            EXPECT_EQ(Shown(ai.vipObject), c.vip == FunObjects::Yes);
            EXPECT_EQ(TattooShown(ai), c.vip == FunObjects::Yes);
        }
    }
}

// Clients whose number is not a multiple of three keep the template's value, while 6 and 9 draw
// theirs. The tattoo and the marker are compared with the final status, so they must follow it
// whichever way the draw went.
TEST_F(AI_InfoTest, VipStatusDrawnOnEveryThirdClientAndShownByTattoo) {
    std::set<FunObjects> seenOnSix;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        world->random().Seed(seed);
        // Clients 3 and 5 are left out because their status is fixed and never drawn, as the test
        // before this one shows.
        for (int n : {1, 2, 4, 6, 7, 9}) {
            SCOPED_TRACE("client " + std::to_string(n) + " seed " + std::to_string(seed));
            ClientSpec wanted = ClientSpec::Plain();
            wanted.vip = true;
            AI_Info& ai = Make(wanted, n);
            if (n % 3 != 0) {
                EXPECT_EQ(ai.VIPClient, FunObjects::Yes) << "keeps the template's value";
            }
            // Only client 6 is collected, one draw for each of the 40 seeds, so the set ends up
            // holding the distinct results of a single client number.
            if (n == 6) seenOnSix.insert(ai.VIPClient);
            EXPECT_EQ(TattooShown(ai), ai.VIPClient == FunObjects::Yes);
            EXPECT_EQ(Shown(ai.vipObject), ai.VIPClient == FunObjects::Yes);
            if (ai.VIPClient == FunObjects::Yes) {
                const auto& tattoo = ai.tattooMaterialInfo[0]
                                         .renderer->GetComponent<engine::MeshRenderer>()
                                         ->materials;
                EXPECT_TRUE(tattoo[0] == "tattoo_star" || tattoo[0] == "tattoo_rose") << tattoo[0];
            }
            world->Destroy(ai.gameObject());
        }
        world->Step(1.0 / 60);
    }
    // Two members mean that both Yes and No came up. A status that was always kept or always
    // overwritten would leave just one.
    EXPECT_EQ(seenOnSix.size(), 2u) << "every third client is a VIP by a coin toss";
}

// Numbers 3 and 5 are the telling ones: outside the tutorial both would lose the hat to bees, and
// client 5 would lose its VIP status as well. Here all four keep what the template gave them.
TEST_F(AI_InfoTest, TutorialClientsKeepTheTemplatesExtras) {
    for (int n : {1, 2, 3, 5}) {
        SCOPED_TRACE(n);
        ClientSpec wanted = ClientSpec::Plain().With(ItemType::Hat);
        wanted.vip = true;
        AI_Info& ai = Make(wanted, n, true);
        EXPECT_EQ(ai.hatBees, FunObjects::No);
        EXPECT_EQ(ai.shoeCockroaches, FunObjects::No);
        EXPECT_EQ(ai.VIPClient, FunObjects::Yes);
        EXPECT_FALSE(Shown(ai.hive));
        EXPECT_TRUE(Has(ai, ItemType::Hat));
    }
}

// Makes 200 clients to see the whole range of temperatures. With eight equally likely values, the
// chance that one of them never turns up is negligible.
TEST_F(AI_InfoTest, CreationDrawsTemperatureColoursAndHidesJetPackAndTattoo) {
    std::set<int> temps;
    for (int i = 0; i < 200; ++i) {
        AI_Info& ai = Make(ClientSpec::Plain(), 1);
        temps.insert(ai.bodyTemp);
        // The looks are examined on the first client alone, and the others only add their
        // temperatures to the set.
        if (i == 0) {
            EXPECT_FALSE(Shown(ai.jetPack));
            EXPECT_FALSE(TattooShown(ai));
            // Body and eyes are two materials of the same mesh: index 0 must come from the body
            // choices and index 1 from the eye choices.
            const auto& mats =
                ai.bodyMaterialInfo[0].renderer->GetComponent<engine::SkinnedMesh>()->materials;
            EXPECT_NE(std::find(ai.bodyMaterials.begin(), ai.bodyMaterials.end(), mats[0]),
                      ai.bodyMaterials.end());
            EXPECT_NE(std::find(ai.eyeMaterials.begin(), ai.eyeMaterials.end(), mats[1]),
                      ai.eyeMaterials.end());
            EXPECT_EQ(ai.hits, 0);
            EXPECT_FALSE(ai.aiChecked);
            ASSERT_TRUE(ai.audioSource);
            EXPECT_EQ(&ai.audioSource->gameObject(), &ai.headAnimator->gameObject())
                << "the voice comes from the head";
        }
        world->Destroy(ai.gameObject());
    }
    // Comparing whole sets checks both ends at once: each value from 95 to 102 occurs and nothing
    // outside that range does.
    EXPECT_EQ(temps, (std::set<int>{95, 96, 97, 98, 99, 100, 101, 102}));
}

TEST_F(AI_InfoTest, VoicesFollowTheClientsSex) {
    struct Case {
        Gender gender;
        // The exact set of voice numbers for this sex. The two sets share no number, and 10
        // belongs to neither.
        std::set<int> voices;
    };
    for (const Case& c :
         {Case{Gender::Male, {2, 3, 4, 7}}, Case{Gender::Female, {0, 1, 5, 6, 8, 9, 11}}}) {
        std::set<int> seen;
        // Enough clients for each voice of the set to turn up, since the comparison below fails on
        // a missing voice as well as on a foreign one.
        for (int i = 0; i < 300; ++i) {
            AI_Info& ai = Make(ClientSpec::Plain("C", c.gender), 1);
            seen.insert(ai.audioNum);
            world->Destroy(ai.gameObject());
        }
        world->Step(1.0 / 60);
        EXPECT_EQ(seen, c.voices);
    }
}

// ---------------------------------------------------------------- dialogue

class AI_InfoDialogueTest : public AI_InfoTest {
  protected:
    // Adds the sound controller that Play_Dialogue needs to make a line heard. Without it the
    // client only mimes, which a later test relies on by not calling this.
    void AddSoundController() {
        world->BeginBuild();
        auto& s = world->CreateObject("SoundController");
        auto& sc = s.AddComponent<gameplay::SoundController>();
        auto& src = world->CreateObject("Fx", &s).AddComponent<engine::AudioSource>();
        sc.fxAudioSource = engine::RefOf(src);
        world->EndBuild();
    }
    // The face is played by the head's own animator, apart from the body's, so the two can be in
    // different states during a line.
    static std::string Face(const AI_Info& ai) { return ai.headAnimator->currentStateName(); }
};

// A bank holds groups of twelve clips, one clip per voice, so the clip played is the voice number
// plus twelve times the drawn group. In this bank of 36, voice 7 with group 2 plays clip 7 + 24 =
// 31.
TEST_F(AI_InfoDialogueTest, LineIsVoiceClipOfADrawnGroupAndFaceChangesWhenItEnds) {
    AddSoundController();
    const auto bank = VoiceBank("happy", 36);
    std::set<int> groups;
    for (int i = 0; i < 30; ++i) {
        AI_Info& ai = Make(ClientSpec::Plain(), 1);
        ai.Play_Dialogue(bank, "Happy");
        // The division drops any remainder, so the assertion after it rebuilds the index. An index
        // belonging to another voice would otherwise pass as a valid group.
        const int g = (ai.dialogueNum - ai.audioNum) / 12;
        ASSERT_EQ(ai.dialogueNum, ai.audioNum + 12 * g);
        groups.insert(g);
        const auto& clip = bank[static_cast<size_t>(ai.dialogueNum)];
        EXPECT_FLOAT_EQ(ai.dialogueLength, clip->length());
        EXPECT_EQ(ai.audioSource->lastClipName(), clip->name());
        EXPECT_EQ(Face(ai), "Talking");
        // A search from position 0 only matches at the start, so this asks whether the state name
        // begins with the prefix; which of the tricks was drawn does not matter.
        EXPECT_EQ(ai.animator->currentStateName().rfind("Idle_Trick_", 0), 0u)
            << ai.animator->currentStateName();
        // Waiting out a whole line takes many steps, so the change of face is followed for the
        // first client only.
        if (i == 0) {
            // Stops 0.1 seconds before the end of the clip and then goes 0.1 seconds past it,
            // which pins the change of face to the clip's length.
            Run(clip->length() - 0.1);
            EXPECT_EQ(Face(ai), "Talking");
            Run(0.2);
            EXPECT_EQ(Face(ai), "Happy");
        }
        world->Destroy(ai.gameObject());
    }
    EXPECT_EQ(groups, (std::set<int>{0, 1, 2}));
}

// Only whole groups of twelve may be drawn. Eighteen clips make 18 / 12 = 1 group, so voice 9 can
// only use clip 9; a second group would ask for clip 21, past the end. With five clips there is no
// whole group, and a voice speaks only if its own number is below five.
TEST_F(AI_InfoDialogueTest, BanksThatAreNotWholeLinesNeverReadPastTheirEnd) {
    AddSoundController();
    struct Case {
        const char* what;
        int clips;
        int voice;
        bool speaks;
        int maxGroup;
    };
    const std::vector<Case> cases{
        {"empty bank", 0, 2, false, 0},
        {"one and a half lines: the half line is never used", 18, 9, true, 0},
        {"less than a line, voice inside it", 5, 2, true, 0},
        {"less than a line, voice past its end", 5, 7, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The group is drawn anew each time, so a single try could miss an index that is out of
        // range.
        for (int i = 0; i < 20; ++i) {
            AI_Info& ai = Make(ClientSpec::Plain(), 1);
            // Replaces the drawn voice, so that the case decides whether the index falls inside
            // the bank.
            ai.audioNum = c.voice;
            // A marker value that shows whether the call wrote the length: a spoken line must
            // replace it and a silent one must leave it.
            ai.dialogueLength = 7.5f;
            const int before = ai.audioSource->playCount();
            ai.Play_Dialogue(VoiceBank("bank", c.clips), "Angry");
            if (c.speaks) {
                EXPECT_LE(ai.dialogueNum, c.voice + 12 * c.maxGroup);
                EXPECT_EQ(ai.audioSource->playCount(), before + 1);
                EXPECT_NE(ai.dialogueLength, 7.5f);
            } else {
                EXPECT_EQ(ai.audioSource->playCount(), before);
                EXPECT_FLOAT_EQ(ai.dialogueLength, 7.5f) << "a silent line keeps the last length";
                // With no clip to play there is no miming either, unlike the case without a sound
                // controller, where the face does talk.
                EXPECT_EQ(Face(ai), "Idle");
            }
            world->Destroy(ai.gameObject());
        }
    }
}

// The length and the talking face come from the clip and need no controller; only the playing
// does. With twelve clips there is one group, so the clip index is the voice number itself.
TEST_F(AI_InfoDialogueTest, WithoutSoundControllerTheLineIsMimedButNotPlayed) {
    AI_Info& ai = Make(ClientSpec::Plain(), 1);
    const auto bank = VoiceBank("greetings", 12);
    ai.Play_Dialogue(bank, "Idle");
    EXPECT_FLOAT_EQ(ai.dialogueLength, bank[static_cast<size_t>(ai.audioNum)]->length());
    EXPECT_EQ(Face(ai), "Talking");
    EXPECT_EQ(ai.audioSource->playCount(), 0);
}

// ---------------------------------------------------------------- animation

TEST_F(AI_InfoTest, AnimationOperationsPlayTheirStatesAndIgnoreOtherNumbers) {
    struct Case {
        // The method's name, sent as a message with the number as its argument, so renaming the
        // method breaks the caller without a compile error.
        const char* op;
        int num;
        const char* state;  // null: stays as it was
    };
    const std::vector<Case> cases{
        {"Talk", 1, "Talk_1"},
        {"Talk", 4, "Talk_4"},
        {"Talk", 5, "Talk_Happy"},
        {"Talk", 6, "Talk_Angry"},
        {"Talk", 0, nullptr},
        {"Talk", 7, nullptr},
        {"Reaction", 1, "Reaction_Positive"},
        {"Reaction", 2, "Reaction_Negative"},
        {"Reaction", 3, nullptr},
        {"IdleTrick", 1, "Idle_Trick_1"},
        {"IdleTrick", 6, "Idle_Trick_6"},
        {"IdleTrick", 0, nullptr},
        {"IdleTrick", 7, nullptr},
        {"Thinking", 1, "Thinking_1"},
        {"Thinking", 2, "Thinking_2"},
        {"Thinking", 3, nullptr},
        {"Battle", 0, "Battle_0"},
        {"Battle", 2, "Battle_2"},
        {"Battle", 3, nullptr},
        {"Battle", -1, nullptr},
    };
    AI_Info& ai = Make(ClientSpec::Plain(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.num));
        // Put back before each case to a state that none of the cases expects, so a number that is
        // ignored shows as still being in Walk.
        ai.animator->Play("Walk");
        // The result is 1 for numbers out of range too: the message reaches its method, which then
        // leaves the pose alone.
        EXPECT_EQ(engine::SendMessage(ai.gameObject(), c.op, {c.num}), 1);
        EXPECT_EQ(ai.animator->currentStateName(), c.state ? c.state : "Walk");
    }
}

// The conditions are piled up on purpose. inBattle is still set when isFalling is added, so the
// last check shows that falling wins over battle, and battle over plain idling.
TEST_F(AI_InfoTest, IdleDependsOnFallingAndBattle) {
    AI_Info& ai = Make(ClientSpec::Plain(), 1);
    ai.animator->Play("Walk");
    ai.Idle();
    EXPECT_EQ(ai.animator->currentStateName(), "Idle");
    ai.inBattle = true;
    ai.Idle();
    EXPECT_EQ(ai.animator->currentStateName(), "Battle_0");
    ai.animator->Play("Fall");
    ai.isFalling = true;
    ai.Idle();
    EXPECT_EQ(ai.animator->currentStateName(), "Fall") << "a falling client stays down";
}

// ---------------------------------------------------------------- colliders

TEST_F(AI_InfoTest, AllCollidersSwitchItemsAndOwnColliderAndTurnWearTargetsOff) {
    struct Case {
        // The two arguments of the call and the expected state of the client's own collider. It
        // goes off only when everything is disabled in full; in the other three cases it is on.
        bool enable, full, own;
    };
    AI_Info& ai = Make(
        ClientSpec::Plain().With(ItemType::Hat).With(ItemType::Shirt).With(ItemType::Weapon_Hidden),
        1, true);
    auto* own = ai.gameObject().GetComponent<engine::BoxCollider>();
    auto* hat = ai.hat_ItemSelection->selectedItem->GetComponent<engine::BoxCollider>();
    auto* hidden = ai.weaponHidden_ItemSelection->selectedItem->GetComponent<engine::BoxCollider>();
    auto* vestAnchor = ai.vest_ItemSelection->parentObject->GetComponent<engine::BoxCollider>();
    for (const Case& c : {Case{true, true, true}, Case{true, false, true}, Case{false, true, false},
                          Case{false, false, true}}) {
        SCOPED_TRACE(std::to_string(c.enable) + "," + std::to_string(c.full));
        // Switched on again before each call, so that a call with enable false would be caught if
        // it touched the hidden item.
        hidden->SetEnabled(true);
        ai.Enable_All_AI_Colliders(c.enable, c.full);
        EXPECT_EQ(own->enabled(), c.own);
        EXPECT_EQ(hat->enabled(), c.enable);
        EXPECT_EQ(vestAnchor->enabled(), c.enable)
            << "an anchor that is no wear target is a plain collider";
        EXPECT_TRUE(hidden->enabled()) << "an item out of sight is left alone";
        // These six anchors mark where a carried item can be put on. They must be off after every
        // call, even one that enables everything else.
        for (ItemType t : {ItemType::Hat, ItemType::Hair, ItemType::Shirt, ItemType::Leg,
                           ItemType::Feet, ItemType::Glasses})
            EXPECT_FALSE(
                (*ai.Slot(t))->parentObject->GetComponent<engine::BoxCollider>()->enabled())
                << StaticVariables::Name(t);
    }
}

// A target is named by its anchor object, and opening one closes the other five. Each pass
// therefore also checks that the target opened in the pass before has been shut.
TEST_F(AI_InfoTest, WearCollidersOpenOnlyTheTargetOfTheCarriedItem) {
    AI_Info& ai = Make(ClientSpec::Plain(), 1, true);
    auto box = [&](ItemType t) {
        return (*ai.Slot(t))->parentObject->GetComponent<engine::BoxCollider>()->enabled();
    };
    const std::vector<ItemType> targets{ItemType::Hat, ItemType::Hair, ItemType::Shirt,
                                        ItemType::Leg, ItemType::Feet, ItemType::Glasses};
    for (ItemType open : targets) {
        SCOPED_TRACE(StaticVariables::Name(open));
        ai.Enable_Wear_Coliders(ai.Slot(open)->get()->parentObject.get(), true);
        for (ItemType t : targets) EXPECT_EQ(box(t), t == open);
    }
    // The loop leaves the glasses target open, yet the call names the hat. All of them must close,
    // so switching off does not depend on naming the one that is open.
    ai.Enable_Wear_Coliders(ai.hat_ItemSelection->parentObject.get(), false);
    for (ItemType t : targets) EXPECT_FALSE(box(t));
    ai.Enable_Wear_Coliders(ai.vest_ItemSelection->parentObject.get(), true);
    for (ItemType t : targets) EXPECT_FALSE(box(t)) << "the vest has no wear target";

    ai.Enable_Body_Colliders(false);
    EXPECT_FALSE(ai.bodyColliders[0]->enabled());
    ai.Enable_Body_Colliders(true);
    EXPECT_TRUE(ai.bodyColliders[0]->enabled());
}

// The link from a body part back to its client must lead to the root's AI_Info and Animator,
// because a part that is hit has neither of its own to act on.
TEST_F(AI_InfoTest, BodyPartsAnswerForTheirClient) {
    AI_Info& ai = Make(ClientSpec::Plain(), 1);
    auto* part = ai.bodyColliders[0]->gameObject().GetComponent<gameplay::Triggers>();
    EXPECT_EQ(part->aiInfo.get(), &ai);
    EXPECT_EQ(part->animator.get(), ai.gameObject().GetComponent<engine::Animator>());
}

// ---------------------------------------------------------------- falling

TEST_F(AI_InfoTest, FallFreezesTheGuardForThreeAndAHalfSecondsAndResetsHits) {
    world->BeginBuild();
    auto& guard = world->CreateObject("Player").AddComponent<engine::FirstPersonController>();
    world->EndBuild();
    AI_Info& ai = Make(ClientSpec::Plain(), 1);
    auto* own = ai.gameObject().GetComponent<engine::BoxCollider>();
    // A count other than zero, so that the reset at the end of the fall can be seen.
    ai.hits = 3;
    ai.Fall();
    EXPECT_TRUE(ai.isFalling);
    EXPECT_EQ(ai.animator->currentStateName(), "Fall");
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(guard.controllerOn);

    world->time().timeScale = 0;  // paused: the client stays down
    // Ten seconds is far longer than the fall lasts, but at time scale 0 none of it counts. The
    // wait runs on game time, not on real time.
    Run(10);
    EXPECT_TRUE(ai.isFalling);
    world->time().timeScale = 1;
    // Together with the 0.2 below this brackets the 3.5 seconds: still down at 3.4, up again at
    // 3.6. The hits are kept until the client stands.
    Run(3.4);
    EXPECT_TRUE(ai.isFalling);
    EXPECT_EQ(ai.hits, 3);
    Run(0.2);
    EXPECT_FALSE(ai.isFalling);
    EXPECT_TRUE(own->enabled());
    EXPECT_TRUE(guard.controllerOn);
    EXPECT_EQ(ai.animator->currentStateName(), "Idle");
    EXPECT_EQ(ai.hits, 0) << "bare hands: the count starts over";
}

// ---------------------------------------------------------------- in a level

class AI_InfoLevelTest : public AI_InfoTest {
  protected:
    // Turns the specs into templates in the order given and hands them to BuildLevel; the first
    // one becomes the current client. Tests that need a client at the counter must still run the
    // world until activeAI is set.
    Checkpoint Level(std::vector<ClientSpec> specs, LevelOptions o = {}) {
        std::vector<engine::ObjectTemplate> templates;
        for (auto& s : specs) templates.push_back(ClientTemplate(s));
        return BuildLevel(*world, std::move(templates), o);
    }
    std::vector<ClientSpec> Plain4() {
        return {ClientSpec::Plain("T0"), ClientSpec::Plain("T1", Gender::Female),
                ClientSpec::Plain("T2"), ClientSpec::Plain("T3", Gender::Female)};
    }
};

// The argument is the delay before the blow counts: nothing at 0.9 seconds, one hit at 1.1. The
// first blow only adds to the count, and the second also starts the countdown.
TEST_F(AI_InfoLevelTest, SecondStrikeStartsTheReviveCountdown) {
    Checkpoint cp = Level(Plain4());
    AI_Info& ai = *cp.Current();
    ASSERT_TRUE(RunUntil([&] { return ai.activeAI; }));

    ai.Hit_Player(1.0f);
    const std::string pose = ai.animator->currentStateName();
    EXPECT_TRUE(pose == "Battle_1" || pose == "Battle_2") << pose;
    Run(0.9);
    EXPECT_EQ(ai.totalHits, 0);
    Run(0.2);
    EXPECT_EQ(ai.animator->currentStateName(), "Idle");
    EXPECT_EQ(ai.totalHits, 1);
    EXPECT_EQ(cp.revive->started, 0) << "the first blow is a warning";

    ai.Hit_Player(1.0f);
    Run(1.1);
    EXPECT_EQ(ai.totalHits, 2);
    EXPECT_EQ(cp.revive->started, 1);

    // A blow that lands while the client is down does not count.
    ai.Hit_Player(1.0f);
    // Set directly instead of calling Fall, so no timer gets the client up again while the blow is
    // pending.
    ai.isFalling = true;
    Run(1.1);
    EXPECT_EQ(ai.totalHits, 2);
    EXPECT_EQ(cp.revive->started, 1);
}

TEST_F(AI_InfoLevelTest, JetPackCarriesTheClientToTheFlyAwayPointAndOutOfTheScene) {
    Checkpoint cp = Level(Plain4());
    AI_Info& ai = *cp.Current();
    ASSERT_TRUE(RunUntil([&] { return ai.activeAI; }));
    // Both points are taken before the flight starts, since the expected position after one step
    // is worked out from them.
    const glm::vec3 a = cp.flyAway->transform().position();
    const glm::vec3 p = ai.transform().position();
    ai.AI_Fly_Away();
    world->Step(1.0 / 60);
    const float dt = world->time().deltaTime;
    // Each step covers the fraction dt of the distance still left, so the client slows as it nears
    // the point. From 6 units away at 1/60 second, the first step is 0.1 units and later ones are
    // shorter.
    const glm::vec3 expected = p + dt * (a - p);
    EXPECT_NEAR(glm::distance(ai.transform().position(), expected), 0, 1e-4);
    ASSERT_TRUE(RunUntil([&] { return !ai.isFlying; }, 60));
    EXPECT_TRUE(Near(ai.transform().position(), a));
    // The client ends switched off, not destroyed, so references to it still hold.
    EXPECT_FALSE(ai.gameObject().activeSelf());
}

TEST_F(AI_InfoLevelTest, BeeSwarmAppearsAtTheHiveSpotAndWalkingDestroysIt) {
    // Must be saved before the level is built. Tutorial clients keep the template's extras, and
    // client 3 would then have no bees.
    engine::Prefs().SetInt(StaticVariables::TutorialComplete, 1);
    Checkpoint cp = Level(Plain4());
    AI_Info& withBees = *cp.Client("AI_3");  // client 3 always has bees
    AI_Info& noBees = *cp.Client("AI_1");
    // Set by hand because an ordinary client may have drawn bees, and this one has to be without.
    noBees.hatBees = FunObjects::No;

    noBees.EnableBeeHive(true);
    EXPECT_FALSE(noBees.beeHive);

    withBees.EnableBeeHive(true);
    ASSERT_TRUE(withBees.beeHive);
    engine::GameObject* swarm = withBees.beeHive.get();
    // The swarm belongs to the client but is placed at the level's hive spot, so its parent and
    // its position are checked apart.
    EXPECT_EQ(swarm->parent(), &withBees.gameObject());
    EXPECT_TRUE(Near(swarm->transform().position(), cp.hivePos->transform().position()));
    withBees.EnableBeeHive(false);
    EXPECT_FALSE(swarm->activeSelf());
    withBees.EnableBeeHive(true);
    EXPECT_EQ(withBees.beeHive.get(), swarm) << "the same swarm comes back";
    EXPECT_TRUE(swarm->activeSelf());

    withBees.Walk();
    EXPECT_EQ(withBees.animator->currentStateName(), "Walk");
    // The reference is read only after a step, once the destroyed swarm has gone.
    world->Step(1.0 / 60);
    EXPECT_FALSE(withBees.beeHive);
    // The search covers inactive objects too, so finding nothing means the swarm was destroyed and
    // not just hidden as before.
    EXPECT_EQ(world->FindIncludingInactive("AI_Objects/AI_3/BeeSwarm"), nullptr);
}

// Follows the first client from the queue to the counter and checks what its arrival sets off: the
// rule, the greeting, the start event, the pointer and the clearing of its saved flags.
TEST_F(AI_InfoLevelTest, ArrivalAtTheCounterDrawsTheRulesAndGreetsTheGuard) {
    Checkpoint cp = Level(Plain4());
    AI_Info& first = *cp.Client("AI_1");
    // Saved while the client is still on its way, so it must be the arrival that clears them. The
    // keys begin with the client's object name, which ties the saved data to that name.
    engine::Prefs().SetInt("AI_1Bee", 1);
    engine::Prefs().SetInt("AI_1Weapon_3", 1);
    engine::Prefs().SetInt("AI_1Umbrella_2", 1);
    EXPECT_FALSE(first.activeAI);
    ASSERT_TRUE(RunUntil([&] { return first.activeAI; }));

    EXPECT_TRUE(Near(first.transform().position(), cp.observation->transform().position()));
    EXPECT_EQ(cp.level->weaponRule, gameplay::LevelInfo::ObjectRule::WithoutObject);
    EXPECT_EQ(cp.level->totalRules, 1);
    EXPECT_TRUE(first.acceptableAI) << "the first tutorial client carries nothing";
    // Bare-handed guard: the worn items and the client can be aimed at, the body parts not.
    EXPECT_FALSE(first.bodyColliders[0]->enabled());
    EXPECT_TRUE(first.gameObject().GetComponent<engine::BoxCollider>()->enabled());
    // The client's unlock flags are locked again: removed, which reads as locked.
    for (const char* key : {"AI_1Bee", "AI_1Weapon_3", "AI_1Umbrella_2"}) {
        EXPECT_FALSE(engine::Prefs().HasKey(key)) << key;
        EXPECT_EQ(engine::Prefs().GetInt(key, 0), 0) << key;
    }
    EXPECT_EQ(first.audioSource->lastClipName(), "greetings_0_" + std::to_string(first.audioNum));
    EXPECT_EQ(cp.ads->events, (std::vector<std::string>{"Level_Num_1_Start_MyEvent"}));
    EXPECT_TRUE(cp.rulesPointer->activeSelf()) << "the first client of a game points at the rules";
    // The pointer stays for ten seconds: still there at 9.8 and gone at 10.2.
    Run(9.8);
    EXPECT_TRUE(cp.rulesPointer->activeSelf());
    Run(0.4);
    EXPECT_FALSE(cp.rulesPointer->activeSelf());

    // Back to idle after a gesture, the client at the counter stands on its spot again.
    first.transform().SetPosition({0.3f, 0, 1.9f});
    first.Idle();
    EXPECT_TRUE(Near(first.transform().position(), cp.observation->transform().position()));

    // The others have reached their places in the queue but are not at the counter.
    AI_Info& second = *cp.Client("AI_2");
    EXPECT_FALSE(second.activeAI);
    EXPECT_TRUE(second.gameObject().activeSelf());
}

struct StartEventCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    int peopleChecked;  // as saved, whatever the store holds
    // The level number is the saved count plus one, held at the largest int: 4 gives 5, INT_MAX
    // stays 2147483647 instead of overflowing, and INT_MIN gives -2147483647.
    const char* event;
    bool pointer;  // the arrow at the rules panel, for a game with no judged client yet
};

class AI_InfoStartEventTest : public AI_InfoLevelTest,
                              public ::testing::WithParamInterface<StartEventCase> {};

TEST_P(AI_InfoStartEventTest, TheStartEventNamesTheLevelAndLaterLevelsSkipThePointer) {
    // Saved before the level is built, so that everything in it starts from this count.
    engine::Prefs().SetInt(StaticVariables::PeopleChecked, GetParam().peopleChecked);
    Checkpoint cp = Level(Plain4());
    ASSERT_TRUE(RunUntil([&] { return cp.Current()->activeAI; }));
    EXPECT_EQ(cp.ads->events, (std::vector<std::string>{GetParam().event}));
    EXPECT_EQ(cp.rulesPointer->activeSelf(), GetParam().pointer);
}

INSTANTIATE_TEST_SUITE_P(
    SavedCounts, AI_InfoStartEventTest,
    ::testing::Values(
        StartEventCase{"Fifth", 4, "Level_Num_5_Start_MyEvent", false},
        StartEventCase{"Largest", INT_MAX, "Level_Num_2147483647_Start_MyEvent", false},
        StartEventCase{"Smallest", INT_MIN, "Level_Num_-2147483647_Start_MyEvent", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AI_InfoLevelTest, ArrivalCarriesOnWhenTheEventFailsOrNoFacadeOrSoundExists) {
    {
        Checkpoint cp = Level(Plain4());
        // Makes the start event throw. The arrival must log that once and then carry on to draw
        // its rule, which the counts below check.
        cp.ads->throwFromEvents = true;
        int errors = 0;
        const auto id = engine::Log::Main().Subscribe([&](engine::LogLevel l,
                                                          const std::string& m) {
            if (l == engine::LogLevel::Error && m.find("analytics is down") != std::string::npos)
                ++errors;
        });
        ASSERT_TRUE(RunUntil([&] { return cp.Current()->activeAI; }));
        // The handler holds a reference to the local counter, so it must be removed before this
        // block ends.
        engine::Log::Main().Unsubscribe(id);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(cp.level->totalRules, 1);
    }
    Restart();
    {
        // The second level has neither sound controller nor event facade. The client must still
        // become active and the rule still be drawn, only without a greeting.
        Checkpoint cp = Level(Plain4(), {.paths = 2, .sound = false, .ads = false});
        AI_Info& first = *cp.Current();
        ASSERT_TRUE(RunUntil([&] { return first.activeAI; }));
        EXPECT_EQ(first.audioSource->playCount(), 0);
        EXPECT_EQ(cp.level->totalRules, 1);
    }
}

TEST_F(AI_InfoLevelTest, VipClientHidesItsMarkerAndOpensTheOfferOnArrival) {
    std::vector<ClientSpec> specs = Plain4();
    // The first client is number 1, which is no multiple of three, so the template's VIP value
    // survives the dressing.
    specs[0].vip = true;
    Checkpoint cp = Level(specs);
    AI_Info& vip = *cp.Current();
    ASSERT_EQ(vip.VIPClient, FunObjects::Yes);
    EXPECT_TRUE(Shown(vip.vipObject));
    const auto* look = vip.vipObject->GetChild(0).GetComponent<gameplay::MyLookAt>();
    EXPECT_EQ(look->target.get(), &cp.player->gameObject()) << "the marker faces the guard";
    EXPECT_FALSE(cp.vipPanel->activeSelf());
    world->Step(1.0 / 60);
    world->Step(1.0 / 60);  // at least one fixed step
    const engine::Transform& arrow = vip.vipObject->GetChild(0).transform();
    const glm::vec3 toGuard = glm::normalize(cp.player->transform().position() - arrow.position());
    // A dot product of unit vectors above 0.999 allows an angle of about 2.5 degrees between the
    // arrow and the guard.
    EXPECT_GT(glm::dot(arrow.forward(), toGuard), 0.999f);
    ASSERT_TRUE(RunUntil([&] { return vip.activeAI; }));
    // The marker is for a VIP still on its way. On arrival it goes, and the offer panel, closed
    // until then, opens in its place.
    EXPECT_FALSE(Shown(vip.vipObject));
    EXPECT_TRUE(cp.vipPanel->activeSelf());
}

// The effect is played on the game manager's screen image, not on the client, so switching it off
// must bring that same image back to Idle.
TEST_F(AI_InfoLevelTest, HitEffectPlaysOnTheGameplayScreen) {
    Checkpoint cp = Level(Plain4());
    AI_Info& ai = *cp.Current();
    ai.Hit_Effect();
    EXPECT_EQ(cp.gm->hitImage->currentStateName(), "ON");
    ai.Hit_Effect_OFF();
    EXPECT_EQ(cp.gm->hitImage->currentStateName(), "Idle");
}

}  // namespace
