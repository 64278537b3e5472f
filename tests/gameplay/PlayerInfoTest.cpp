// The guard's crosshair: what he targets, which buttons, captions and outline that brings, and
// how the tool in the hand is switched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/PlayerDeskScene.h"

namespace {

using namespace desk_scene;

// Tests build the desk, set what is held, look at something and then read the outcome through
// Target, Lit and Offered. These three turn live state into plain strings, so a table row can
// state a whole outcome.
class PlayerInfoTest : public GameplayFixture {
  public:
    // Targeting is switched on last because enabling the player clears startRayCast; a start made
    // before that would be lost and no glance would find a target.
    void Build(bool withClient = true, ClientOptions o = {}) {
        d = BuildDesk(*world, withClient, o);
        Run(0.05);
        d.player->Start_RayCast(true);
    }
    // The desk with the client, a free scanner and a bazooka that costs a video.
    void BuildWithDeskObjects() {
        // Build must come first: it assigns d as a whole, and the two DeskObject calls then work
        // on that desk.
        Build();
        DeskObject(d, Tool::Scanner, {-1, 1.2f, 1.5f});
        DeskObject(d, Tool::Bazooka, {1, 1.2f, 1.5f}, true);
        Run(0.02);
    }
    // A few fixed steps of targeting.
    void Look() { Run(0.05); }
    // The aim is set once, before the steps run, and does not follow the object. After the player
    // moves, a test has to call this again, while Look alone repeats the ray along the old
    // direction.
    void LookAt(GameObject& g) {
        d.Aim(g);
        Look();
    }
    // myObject is a reference that may be empty, so it is tested before its name is read.
    std::string Target() const {
        GameObject* g = d.player->myObject.get();
        return g ? g->name : "";
    }
    // Reads the player's own record of the outlined object, not the Outline component. An outline
    // that stays lit by itself does not appear here, so tests that care about that also ask
    // isOn().
    std::string Lit() const {
        Triggers* t = d.player->outlineObject.get();
        return t ? t->gameObject().name : "";
    }
    // The buttons on offer, in the order use, grab, wear, sell, throw.
    std::string Offered() const {
        std::string s;
        // The fixed order makes the result independent of the order in which the buttons were
        // switched on, so expectations can be compared as whole strings.
        const std::pair<engine::Button*, const char*> buttons[] = {{d.useBtn, "use"},
                                                                   {d.grabBtn, "grab"},
                                                                   {d.wearBtn, "wear"},
                                                                   {d.sellBtn, "sell"},
                                                                   {d.throwBtn, "throw"}};
        // A space goes in only before the second and later names: with use and throw shown, the
        // result is "use throw", with no space at either end.
        for (auto [b, name] : buttons)
            if (d.Shown(b)) s += std::string(s.empty() ? "" : " ") + name;
        return s;
    }
    // Carries `g` as if its flight had landed.
    void Carry(GameObject& g) { d.player->pickedPropsObject = engine::RefOf(g); }
    // The object gets Triggers but no box or outline, unlike those made with BoxObject. The tests
    // hand it to Carry and do not look at it.
    GameObject& Loose(const std::string& name, ItemType type, Gender gender = Gender::Male) {
        auto& g = world->CreateObject(name);
        auto& t = g.AddComponent<Triggers>();
        t.triggerType = TriggerType::AI_Trigger;
        t.itemType = type;
        t.gender = gender;
        t.price = 50;
        return g;
    }

    // Holds pointers to objects that live in world, so it is usable only after Build or BuildDesk
    // has filled it.
    Desk d;
};

// Uses BuildDesk directly instead of Build, because Build would start targeting and the test has
// to set the state before enabling by itself.
TEST_F(PlayerInfoTest, EnablingResetsTargetingButtonsAndCaptions) {
    d = BuildDesk(*world);
    // Designer leftovers that the enable step must clear.
    for (engine::Button* b : {d.useBtn, d.grabBtn, d.wearBtn, d.sellBtn, d.throwBtn})
        b->gameObject().SetActive(true);
    d.caption->text = "old";
    d.counter->text = "3/9";
    d.badge->SetActive(true);
    d.adMarker->gameObject().SetActive(true);
    // Enabling copies the current distance into defaultDistance. 7 differs from the 5 that other
    // tests see restored, so the check below shows that the value is read at that moment and is
    // not a constant.
    d.player->distance = 7;
    d.player->startRayCast = true;
    // Both calls are needed: the object has to go inactive first so that the second call is a real
    // change to active and runs the enable step.
    d.player->gameObject().SetActive(false);
    d.player->gameObject().SetActive(true);

    EXPECT_EQ(d.player->maxDistance, 100);
    EXPECT_EQ(d.player->defaultDistance, 7);
    EXPECT_FALSE(d.player->startRayCast);
    EXPECT_EQ(Offered(), "");
    EXPECT_EQ(d.caption->text, "");
    EXPECT_EQ(d.counter->text, "");
    EXPECT_FALSE(d.badge->activeSelf());
    EXPECT_FALSE(d.adMarker->gameObject().activeSelf());
}

// What one glance at an object brings, by what the guard holds.
struct GlanceCase {
    // Becomes the last part of the test's name, so it has to be unique in its table and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(PlayerInfoTest&, Desk&)> hold;  // sets the held state
    // A function, not a reference, because the table is filled before any test has built its
    // world; the object can be looked up only once the desk exists.
    std::function<GameObject&(Desk&)> at;              // what he looks at
    std::string target;                                // myObject after the glance
    std::string offered;                               // the buttons shown
    std::string caption;
    std::string lit;  // the outlined object
};

class PlayerInfoGlance : public PlayerInfoTest, public ::testing::WithParamInterface<GlanceCase> {};

TEST_P(PlayerInfoGlance, TargetsButtonsCaptionAndOutline) {
    const GlanceCase& c = GetParam();
    BuildWithDeskObjects();
    // The held state comes before the glance because it decides what the ray can meet: with a tool
    // the client's body collider is on, with empty hands those of his items are.
    c.hold(*this, d);
    LookAt(c.at(d));
    EXPECT_EQ(Target(), c.target);
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(d.caption->text, c.caption);
    EXPECT_EQ(Lit(), c.lit);
}

auto Nothing = [](PlayerInfoTest&, Desk&) {};
// The number is captured by value, since the returned function outlives this call. It is the tool
// number that ChangePickedupObject takes, which is also the index into d.models.
auto Holding(int num) {
    return [num](PlayerInfoTest&, Desk& d) { d.player->ChangePickedupObject(num); };
}
// The explicit return type keeps the result a reference; without it the lambda would return a
// GameObject by value. The name has to exist on the desk, because the found pointer is
// dereferenced at once.
auto Named(std::string name) {
    return [name](Desk& d) -> GameObject& { return *d.w->FindIncludingInactive(name); };
}

// The throw button comes from the tool, not from the target: HammerAtWall has no target and still
// offers it, while carried things never bring it in these rows. Looking at WallSpot gives the
// target "Wall", since the target is the object the ray hits and not the point aimed at. The
// client becomes a target without being lit because his body has no outline.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerInfoGlance,
    ::testing::Values(
        GlanceCase{"HandsAtWornHat", Nothing, Named("Hat_0"), "Hat_0", "grab", "", "Hat_0"},
        GlanceCase{"HandsAtBody", Nothing, Named("AI_1"), "", "", "", ""},
        GlanceCase{"HandsAtWall", Nothing, Named("WallSpot"), "", "", "", ""},
        GlanceCase{"HandsAtDeskTool", Nothing, Named("Scanner"), "Scanner", "grab",
                   "Scanner\nPickable Object", "Scanner"},
        // A video-only desk object shows the advertisement marker instead of the grab button.
        GlanceCase{"HandsAtVideoDeskObject", Nothing, Named("Bazooka"), "Bazooka", "",
                   "Bazooka\nPickable Object", "Bazooka"},
        GlanceCase{"HammerAtClient", Holding(4), Named("AI_1"), "AI_1", "use throw", "", ""},
        GlanceCase{"AcceptStampAtClient", Holding(6), Named("AI_1"), "AI_1", "use throw",
                   "Press Stamp\nTo Accept Client", ""},
        GlanceCase{"RejectStampAtClient", Holding(7), Named("AI_1"), "AI_1", "use throw",
                   "Press Stamp\nTo Reject Client", ""},
        // Things that fly work at anything; other tools have nothing to do with a wall.
        GlanceCase{"NailGunAtWall", Holding(14), Named("WallSpot"), "Wall", "use throw", "", ""},
        GlanceCase{"HammerAtWall", Holding(4), Named("WallSpot"), "", "throw", "", ""},
        GlanceCase{"ToolAtDeskObject", Holding(4), Named("Scanner"), "", "throw", "", ""},
        GlanceCase{"HandsAtShopCounter", Nothing, Named("Shop"), "", "", "", ""},
        GlanceCase{"CarryingAtShopCounter",
                   [](PlayerInfoTest& t, Desk&) { t.Carry(t.Loose("Scarf", ItemType::Hat)); },
                   Named("Shop"), "Shop", "sell", "", "Shop"},
        GlanceCase{"CarryingAtDeskTool",
                   [](PlayerInfoTest& t, Desk&) { t.Carry(t.Loose("Scarf", ItemType::Hat)); },
                   Named("Scanner"), "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A glance from one target straight to another: the second offers only what is its own.
struct RetargetCase {
    const char* name;
    std::function<void(PlayerInfoTest&, Desk&)> hold;
    // The first object has to be a valid target for the held state, or the test stops at its
    // assertion.
    std::function<GameObject&(Desk&)> first, second;
    std::string offered;  // after the second glance
    // Expected after the second glance. The marker is true just in the rows that end at the
    // video-only desk object; the badge is false in each row.
    bool marker, badge;
};

// Without this, the test library would print the raw bytes of the struct on a failure. It has to
// stay in the same namespace as RetargetCase to be found.
void PrintTo(const RetargetCase& c, std::ostream* os) { *os << c.name; }

class PlayerInfoRetarget : public PlayerInfoTest,
                           public ::testing::WithParamInterface<RetargetCase> {};

TEST_P(PlayerInfoRetarget, ANewTargetTakesBackWhatTheLastOneOffered) {
    const RetargetCase& c = GetParam();
    BuildWithDeskObjects();
    c.hold(*this, d);
    LookAt(c.first(d));
    // Guards against an empty pass: if the first glance found no target, there would be nothing
    // for the second one to take back.
    ASSERT_NE(Target(), "");
    LookAt(c.second(d));
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(d.adMarker->gameObject().activeSelf(), c.marker);
    EXPECT_EQ(d.badge->activeSelf(), c.badge);
}

// Carrying sets pickedPropsObject and leaves the tool in the hand alone. The weapon type is set
// because a weapon model without one has no use at the client.
auto CarryingGun = [](PlayerInfoTest& t, Desk&) {
    GameObject& gun = t.Loose("Weapon_1", ItemType::Weapon_R);
    gun.GetComponent<Triggers>()->weaponType = StaticVariables::WeaponType::Gun;
    t.Carry(gun);
};

// In the last row the shop counter offers "sell" for the carried gun and the client offers "use";
// if the old button were not withdrawn, the result would be "use sell". The first row does the
// same for "grab", which has to give way to the marker.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerInfoRetarget,
    ::testing::Values(RetargetCase{"WornHatToVideoDeskObject", Nothing, Named("Hat_0"),
                                   Named("Bazooka"), "", true, false},
                      RetargetCase{"VideoDeskObjectToDeskTool", Nothing, Named("Bazooka"),
                                   Named("Scanner"), "grab", false, false},
                      RetargetCase{"DeskToolToVideoDeskObject", Nothing, Named("Scanner"),
                                   Named("Bazooka"), "", true, false},
                      RetargetCase{"ShopCounterToClientWithAGun", CarryingGun, Named("Shop"),
                                   Named("AI_1"), "use", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInfoTest, ClientTargetsNeedAnActiveClientAtTheDesk) {
    Build();
    LookAt(*d.Slot(ItemType::Hat));
    ASSERT_EQ(Target(), "Hat_0");
    // The aim stays on the hat, so the target can be lost only because the client's state is
    // judged again on later steps, not just when the guard turns.
    d.client->activeAI = false;
    Look();
    EXPECT_EQ(Target(), "");
    EXPECT_EQ(Offered(), "");

    // The target has to come back first, otherwise the second condition would be tested with
    // nothing left to lose.
    d.client->activeAI = true;
    Look();
    ASSERT_EQ(Target(), "Hat_0");
    // activeAI is still true at this point, so the missing currentAI alone has to drop the target.
    d.gm->currentAI.reset();
    Look();
    EXPECT_EQ(Target(), "");
}

TEST_F(PlayerInfoTest, LookingIntoEmptySpaceKeepsTheTarget) {
    Build();
    LookAt(*d.Slot(ItemType::Hat));
    ASSERT_EQ(Target(), "Hat_0");
    // Gaining a target lengthens the ray from its designer length to maxDistance.
    EXPECT_EQ(d.player->distance, 100);

    // A ray that hits nothing is not the same as one that hits something unsuitable: the miss
    // leaves target, button and outline as they were.
    d.fpc->SetYawPitch(0, -80);  // the sky
    Look();
    EXPECT_EQ(Target(), "Hat_0");
    EXPECT_EQ(Offered(), "grab");
    EXPECT_EQ(Lit(), "Hat_0");
    EXPECT_TRUE(d.Slot(ItemType::Hat)->GetComponent<engine::Outline>()->isOn());
}

TEST_F(PlayerInfoTest, TargetReachesFarUntilDroppedThenTheDesignerLengthCountsAgain) {
    Build();
    LookAt(*d.Slot(ItemType::Hat));
    ASSERT_EQ(Target(), "Hat_0");

    // Stepping far back: the 100-unit ray still reaches the hat and keeps it.
    d.player->transform().SetPosition({0, 0, -20});
    LookAt(*d.Slot(ItemType::Hat));
    EXPECT_EQ(Target(), "Hat_0");

    // Dropping the target also shortens the ray to defaultDistance. The aim is still on the hat,
    // so without that change the next steps would simply pick it up again.
    d.player->Remove_RayCast_Target();
    EXPECT_EQ(d.player->distance, 5);
    EXPECT_EQ(Offered(), "");
    EXPECT_EQ(Lit(), "");
    Look();
    EXPECT_EQ(Target(), "");  // 23 units away, beyond the 5-unit ray
}

TEST_F(PlayerInfoTest, SuspendedTargetingChangesNothing) {
    Build();
    LookAt(*d.Slot(ItemType::Hat));
    // Stopping the ray freezes the present target and its button, whereas Remove_RayCast_Target
    // would clear them.
    d.player->Start_RayCast(false);
    LookAt(*d.clientBody);
    EXPECT_EQ(Target(), "Hat_0");
    EXPECT_EQ(Offered(), "grab");
}

TEST_F(PlayerInfoTest, EveryHitOnATriggerUpdatesWhatTheButtonsActOn) {
    Build();
    DeskObject(d, Tool::Scanner, {-1, 1.2f, 1.5f});
    d.player->ChangePickedupObject(4);  // hammer
    LookAt(*d.clientBody);
    ASSERT_EQ(Target(), "AI_1");
    // A glance at a desk object keeps the target, yet the buttons now act on the desk object.
    LookAt(*world->Find("Scanner"));
    // In the glance table the same hammer at the same scanner gives no target, because there was
    // none before. Here the earlier one survives, so myObject and triggers_AfterBtn refer to
    // different objects.
    EXPECT_EQ(Target(), "AI_1");
    EXPECT_EQ(Offered(), "use throw");
    ASSERT_TRUE(d.player->triggers_AfterBtn);
    EXPECT_EQ(d.player->triggers_AfterBtn->gameObject().name, "Scanner");
}

TEST_F(PlayerInfoTest, OutlineMovesWithTheTargetAndRevealedWeaponsStayRed) {
    Build(true, {.glasses = true});
    auto* hat = d.Slot(ItemType::Hat)->GetComponent<engine::Outline>();
    auto* glasses = d.Slot(ItemType::Glasses)->GetComponent<engine::Outline>();
    LookAt(*d.Slot(ItemType::Hat));
    EXPECT_TRUE(hat->isOn());
    LookAt(*d.Slot(ItemType::Glasses));
    EXPECT_FALSE(hat->isOn());
    EXPECT_TRUE(glasses->isOn());
    EXPECT_EQ(Lit(), "Glasses_0");

    // From here the outline ignores being switched off when the target changes, so the player's
    // record is empty while the component remains on.
    glasses->SetPermanentRed();
    LookAt(*d.clientBody);
    EXPECT_EQ(Lit(), "");
    EXPECT_TRUE(glasses->isOn());

    // An object without an outline switches the lit one off.
    LookAt(*d.Slot(ItemType::Hat));
    // Called directly, because with empty hands a glance does not make the client's body a target.
    d.player->Change_Outline_Object(d.clientBody->GetComponent<Triggers>(), true);
    EXPECT_FALSE(hat->isOn());
    EXPECT_EQ(Lit(), "");
}

// A carried weapon or bees aimed at the client: the use picture says whether a video comes first.
struct PaidUseCase {
    const char* name;
    bool vip;
    // 0 and above are written to the preferences. -1 writes nothing, which tests a missing key and
    // not a stored zero.
    int unlock;  // the per-client flag; -1 leaves it unset
    std::string sprite;
};

class PlayerInfoPaidUse : public PlayerInfoTest,
                          public ::testing::WithParamInterface<PaidUseCase> {};

TEST_P(PlayerInfoPaidUse, PictureByClientAndFlag) {
    const PaidUseCase& c = GetParam();
    Build(true, {.vip = c.vip});
    // A planted picture shows whether the glance replaced it; a row that expects "unchanged" means
    // that no picture was set at all.
    d.useBtn->image()->sprite = {"unchanged", {1, 1}};
    // The key is the client's name followed directly by the weapon's name, so the payment counts
    // for this pair and not for the weapon in general.
    if (c.unlock >= 0) engine::Prefs().SetInt("AI_1Weapon_1", c.unlock);
    GameObject& gun = Loose("Weapon_1", ItemType::Weapon_R);
    gun.GetComponent<Triggers>()->weaponType = StaticVariables::WeaponType::Gun;
    Carry(gun);
    LookAt(*d.clientBody);
    EXPECT_EQ(Target(), "AI_1");
    EXPECT_EQ(Offered(), "use");
    EXPECT_EQ(d.useBtn->image()->sprite.name, c.sprite);
    // The planted picture is left out because it was assigned without resizing the button. "use"
    // gives 120 by 120 and "use_ad" the wider 160 by 120.
    if (c.sprite != "unchanged") {  // a new picture takes its own size
        EXPECT_EQ(d.useBtn->gameObject().GetComponent<engine::RectTransform>()->sizeDelta(),
                  c.sprite == "use" ? glm::vec2(120, 120) : glm::vec2(160, 120));
    }
}

// An unset flag gives the video picture and 1 the plain one. 2 matches neither case, so the
// picture stays as it was. A VIP gets the plain picture even with the flag unset.
INSTANTIATE_TEST_SUITE_P(Table, PlayerInfoPaidUse,
                         ::testing::Values(PaidUseCase{"NotPaidYet", false, -1, "use_ad"},
                                           PaidUseCase{"Paid", false, 1, "use"},
                                           PaidUseCase{"OddFlag", false, 2, "unchanged"},
                                           PaidUseCase{"VipNeverPays", true, -1, "use"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInfoTest, CarriedPropsWithoutAUseChangeNothing) {
    Build();
    LookAt(*d.Slot(ItemType::Hat));
    ASSERT_EQ(Target(), "Hat_0");
    // At the client this would be usable if it had a weapon type. Without one the glance is
    // ignored, and the hat stays the target instead of being dropped.
    Carry(Loose("Umbrella_0", ItemType::Weapon_L));  // a weapon model of no weapon type
    LookAt(*d.clientBody);
    EXPECT_EQ(Target(), "Hat_0");
    // A bee swarm works anywhere, even at the wall.
    GameObject& bees = Loose("Bee", ItemType::Animal);
    // The animal type is what makes the swarm usable; the item type alone does not tell a bee from
    // another animal.
    bees.GetComponent<Triggers>()->animalType = StaticVariables::AnimalType::Bee;
    Carry(bees);
    LookAt(*d.wallSpot);
    EXPECT_EQ(Target(), "Wall");
    EXPECT_EQ(Offered(), "use");
}

// A carried item at a wear target: offered only at an empty slot of its own kind and sex.
struct WearCase {
    const char* name;
    ItemType carried;
    Gender gender;
    // The slot looked at, which may differ from the kind of the carried item.
    ItemType anchor;
    bool hatWorn;
    std::string target;  // after the glance; "Shop" means the previous target stayed
};

class PlayerInfoWearTarget : public PlayerInfoTest,
                             public ::testing::WithParamInterface<WearCase> {};

TEST_P(PlayerInfoWearTarget, OfferedOnlyWhereTheItemFits) {
    const WearCase& c = GetParam();
    Build(true, {.hat = c.hatWorn});
    Carry(Loose("Carried", c.carried, c.gender));
    // Any carried item makes the shop counter a target, so each row starts from the same known
    // one. The later result can then tell a dropped target from one that was kept.
    LookAt(*d.shop);  // something to keep or lose
    ASSERT_EQ(Target(), "Shop");
    // Switched on directly for the looked-at slot, so the rows with an item of the wrong kind also
    // have an anchor to aim at.
    d.client->Enable_Wear_Coliders(d.Anchor(c.anchor), true);
    LookAt(*d.Anchor(c.anchor));
    EXPECT_EQ(Target(), c.target);
    // The wear button is expected exactly when the anchor became the target; both a kept shop
    // target and a dropped one must leave it hidden.
    EXPECT_EQ(d.Shown(d.wearBtn), c.target == d.Anchor(c.anchor)->name);
}

// Refusals come in two forms: an occupied slot or a wrong kind drops the target, while a shirt of
// the other sex keeps "Shop". Sex does not count for hats: the female hat fits the same client who
// accepts only the male shirt.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerInfoWearTarget,
    ::testing::Values(
        WearCase{"HatOnEmptyHead", ItemType::Hat, Gender::Female, ItemType::Hat, false,
                 "Hat_Anchor"},
        WearCase{"HatOnWornHat", ItemType::Hat, Gender::Male, ItemType::Hat, true, ""},
        WearCase{"ShirtOfTheSameSex", ItemType::Shirt, Gender::Male, ItemType::Shirt, true,
                 "Shirt_Anchor"},
        WearCase{"ShirtOfTheOtherSex", ItemType::Shirt, Gender::Female, ItemType::Shirt, true,
                 "Shop"},
        WearCase{"GlassesAtTheHatSlot", ItemType::Glasses, Gender::Male, ItemType::Hat, false, ""},
        WearCase{"JacketCannotBeWorn", ItemType::Jacket, Gender::Male, ItemType::Hat, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInfoTest, ShopSwitchesAndBuyButtons) {
    Build();
    // Returns the Triggers by reference so that each caller can set the one field that its kind of
    // button needs.
    auto button = [&](const std::string& name, TriggerType type, glm::vec3 at) -> Triggers& {
        auto& g = BoxObject(*world, name, nullptr, {0, 0, 0}, 0.3f);
        g.transform().SetPosition(at);
        g.AddComponent<engine::Outline>();
        return AddTriggers(g, type);
    };
    button("ShopBtn_Sell", TriggerType::ShopBtn_Trigger, {2, 2.4f, 2}).shopBtnType =
        StaticVariables::ShopBtnType::Sell;
    button("ShopBtn_Hat", TriggerType::ShopBtn_Trigger, {2.5f, 2.4f, 2}).shopBtnType =
        StaticVariables::ShopBtnType::Hat;
    button("ShopPanelBtn_1", TriggerType::ShopPanelBtn_Trigger, {1.5f, 2.4f, 2}).shopPanelBtnNum =
        StaticVariables::ShopPanelBtnNum::_1;
    Run(0.02);

    // Old text is planted so that the sell button has to clear it; the hat button later fills the
    // same field with "0/9".
    d.counter->text = "old";
    LookAt(*world->Find("ShopBtn_Sell"));
    EXPECT_EQ(Target(), "ShopBtn_Sell");
    EXPECT_EQ(Offered(), "use");
    EXPECT_EQ(Lit(), "ShopBtn_Sell");
    EXPECT_EQ(d.counter->text, "");
    EXPECT_EQ(d.useBtn->image()->sprite.name, "use");

    LookAt(*world->Find("ShopBtn_Hat"));
    EXPECT_EQ(Target(), "ShopBtn_Hat");
    EXPECT_EQ(d.counter->text, "0/9");

    LookAt(*world->Find("ShopPanelBtn_1"));
    EXPECT_EQ(Target(), "ShopPanelBtn_1");
    // Carrying something, a buy button is not offered.
    d.player->Remove_RayCast_Target();
    // The aim is still on the panel button and the old target has been removed, so an empty result
    // means the button was refused and not merely left over.
    Carry(Loose("Scarf", ItemType::Hat));
    Look();
    EXPECT_EQ(Target(), "");
}

TEST_F(PlayerInfoTest, LooseAnimalsAreGrabbedWithEmptyHandsOnly) {
    Build();
    auto& dog = BoxObject(*world, "Dog", nullptr, {0, 0, 0}, 0.4f);
    dog.transform().SetPosition({-1.5f, 1.2f, 2});
    // Needed for the Lit check: an object without an outline can be a target but is not recorded
    // as lit.
    dog.AddComponent<engine::Outline>();
    AddTriggers(dog, TriggerType::Animal_Trigger);
    Run(0.02);
    LookAt(dog);
    EXPECT_EQ(Target(), "Dog");
    EXPECT_EQ(Offered(), "grab");
    EXPECT_EQ(Lit(), "Dog");

    d.player->ChangePickedupObject(4);
    LookAt(dog);
    EXPECT_EQ(Target(), "");
}

// ---------------------------------------------------------------- the tool in the hand

struct ToolCase {
    // Both the argument of ChangePickedupObject and the index of the hand model. It is not the
    // numeric value of the Tool type.
    int num;
    Tool type;
    bool crosshair;
};

class PlayerInfoTool : public PlayerInfoTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(PlayerInfoTool, TakingAToolIntoTheHand) {
    const ToolCase& c = GetParam();
    Build();
    // Set beforehand so that the check below proves that a tool change resets it, even when the
    // full scanner itself is taken.
    d.player->fullScannerStarted = true;
    d.player->ChangePickedupObject(c.num);
    EXPECT_EQ(d.player->pickedObjectType, c.type);
    EXPECT_EQ(d.player->pickedObject_Num, c.num);
    EXPECT_FALSE(d.player->fullScannerStarted);
    // Empty hands are a special case: pickedObject is null, yet model 0 is active, as the loop
    // below expects.
    EXPECT_EQ(d.player->pickedObject.get(),
              c.num == 0 ? nullptr : d.models[static_cast<size_t>(c.num)]);
    // Runs up to and including the last index, so a model left on from an earlier tool is caught
    // as well as a missing one.
    for (int i = 0; i <= PlayerInfo::kLastUseableIndex; ++i)
        EXPECT_EQ(d.models[static_cast<size_t>(i)]->activeSelf(), i == c.num) << "model " << i;
    EXPECT_EQ(d.crosshair->gameObject().activeSelf(), c.crosshair);
    EXPECT_EQ(d.fpc->minPitch, -15);
    EXPECT_EQ(d.fpc->maxPitch, 75);
    EXPECT_EQ(d.Shown(d.throwBtn), c.num != 0);
    // With a tool the client's body takes the blows; with empty hands its items can be grabbed.
    EXPECT_EQ(d.client->bodyColliders[0]->enabled(), c.num != 0);
    EXPECT_EQ(d.Slot(ItemType::Hat)->GetComponent<engine::BoxCollider>()->enabled(), c.num == 0);
    // The water gun needs a solid client to hit.
    EXPECT_EQ(d.clientBody->GetComponent<engine::BoxCollider>()->isTrigger,
              c.type != Tool::WaterGun);
}

// Tests are named after the tool type, so a type may appear just once in this table. 22 is the
// highest number accepted; 23 is refused in the next test.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerInfoTool,
    ::testing::Values(ToolCase{0, Tool::Hands, true}, ToolCase{1, Tool::Scanner, false},
                      ToolCase{4, Tool::Hammer, true}, ToolCase{5, Tool::WaterGun, true},
                      ToolCase{12, Tool::FullScanner, false}, ToolCase{22, Tool::EggsTray, true}),
    [](const auto& info) { return StaticVariables::Name(info.param.type); });

TEST_F(PlayerInfoTest, ToolNumbersBeyondTheDeskAreRefused) {
    Build();
    // Starts from the hammer and not from empty hands, so that a refused number which fell back to
    // hands would be noticed.
    d.player->ChangePickedupObject(4);
    for (int num : {23, -1, 99}) {
        d.player->ChangePickedupObject(num);
        EXPECT_EQ(d.player->pickedObjectType, Tool::Hammer) << num;
        EXPECT_EQ(d.player->pickedObject.get(), d.models[4]) << num;
        EXPECT_TRUE(d.models[4]->activeSelf()) << num;
    }
}

TEST_F(PlayerInfoTest, TakingAToolDropsTheTarget) {
    Build();
    LookAt(*d.Slot(ItemType::Hat));
    ASSERT_EQ(Offered(), "grab");
    // No Look follows, because the aim is still on the hat and another ray step would make it the
    // target again.
    d.player->SetupPlayer();
    EXPECT_EQ(Target(), "");
    EXPECT_EQ(Offered(), "");
    EXPECT_EQ(d.player->pickedObjectType, Tool::Hands);
}

TEST_F(PlayerInfoTest, BoundOperationsAndInspection) {
    Build();
    std::string error;
    // The operations are called by name, as a bound event would do it, and 1 means that one
    // receiver handled the call. The error text is printed only if the check fails.
    EXPECT_EQ(engine::SendMessage(d.player->gameObject(), "ChangePickedupObject", {6}, &error), 1)
        << error;
    EXPECT_EQ(d.player->pickedObjectType, Tool::StampAccept);
    EXPECT_EQ(engine::SendMessage(d.player->gameObject(), "Set_Button_Interactable",
                                  {std::string("UseBtn"), true}),
              1);
    // Nothing has been looked at in this test, so the button can be visible only through the
    // message.
    EXPECT_TRUE(d.Shown(d.useBtn));
    auto& marker = world->CreateObject("Marker");
    marker.transform().SetRotation(engine::Euler(0, 90, 0));
    EXPECT_EQ(
        engine::SendMessage(d.player->gameObject(), "RotatePlayerView", {std::string("Marker")}),
        1);
    // The yaw has passed through a rotation and back, so it is compared with a small tolerance.
    EXPECT_NEAR(d.fpc->yaw(), 90, 0.01);

    nlohmann::json f;
    d.player->InspectFields(f);
    // The keys have to match letter for letter, unusual spellings included; renaming one in
    // InspectFields fails here with that key in the message.
    for (const char* field : {"pickedObjectType",
                              "pickedObjectType_Old",
                              "startRayCast",
                              "pickedObject_Num",
                              "pickedObject",
                              "pickedObject_Old",
                              "pickedPropsObject",
                              "droppedObjects",
                              "resetingDroppedObjects",
                              "useableObjects",
                              "pickedProps_Pos",
                              "pickedObject_Pos",
                              "pointerImage",
                              "pointerAdImage",
                              "pointerText",
                              "pointerCounterText",
                              "pointerCoinsBG",
                              "nailPrefab",
                              "eggHitParticles",
                              "distance",
                              "maxDistance",
                              "defaultDistance",
                              "fullScannerStarted",
                              "myObject",
                              "triggers",
                              "triggers_AfterBtn",
                              "layersToCheck",
                              "destinationPoint",
                              "destinationScale",
                              "destinationPosition",
                              "destinationRotation",
                              "myHitInfo",
                              "outlineObject",
                              "shoot",
                              "weaponsPrefabs",
                              "hitting"})
        EXPECT_TRUE(f.contains(field)) << field;
    // The type is written as its numeric value, which differs from the tool number: number 6
    // selects StampAccept, whose value is 7. Object references are written as the object's name.
    EXPECT_EQ(f["pickedObjectType"], 7);
    EXPECT_EQ(f["pickedObject"], "Hand_StampAccept");
}

}  // namespace
