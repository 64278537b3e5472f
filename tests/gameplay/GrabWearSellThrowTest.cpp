// The guard's hands: picking desk tools, taking items off the client, dressing the client,
// selling at the shop counter, throwing and dropping, and how let-go things come back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/PathFollower.h"
#include "engine/platform/PreferenceStore.h"
#include "gameplay/Data.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/PlayerDeskScene.h"

namespace {

using namespace desk_scene;

// Base of the suites below. Build has to run first, since the helpers work on `d`, which Build
// fills. From then on a test either goes through aiming and the on-screen buttons, as a player
// would, or calls the guard's methods directly to reach a state that aiming cannot give.
class GrabWearSellThrowTest : public GameplayFixture {
  public:
    // The world is stepped once before the guard's raycast is switched on, so aiming begins in a
    // scene that has already run for 0.05 s.
    void Build(ClientOptions o = {}) {
        d = BuildDesk(*world, true, o);
        Run(0.05);
        d.player->Start_RayCast(true);
    }
    // Aiming changes nothing until the world steps: the guard's raycast has to run before the
    // target and the buttons follow the new direction.
    void LookAt(GameObject& g) {
        d.Aim(g);
        Run(0.05);
    }
    // A refused press fails the test with the button's own reason, but does not stop it. The
    // return value lets the caller skip what depends on the press, or turn it into an ASSERT.
    bool Press(engine::Button* b) {
        std::string why;
        const bool pressed = b->Press(&why);
        EXPECT_TRUE(pressed) << b->gameObject().name << ": " << why;
        return pressed;
    }
    // Aims at `g`, presses grab and waits for the flight to land.
    void Grab(GameObject& g) {
        LookAt(g);
        // The flight gets a whole second. After a refused press the wait is skipped and the test
        // goes on, so tests that need the item in the hand check Carried() themselves.
        if (Press(d.grabBtn)) Run(1);
    }
    // Both the raycast and the walking controller must be off. With either one still on this
    // returns false, so EXPECT_FALSE(Frozen()) does not prove that both came back.
    bool Frozen() const { return !d.player->startRayCast && !d.fpc->controllerOn; }
    // The clip stays on the source, so this names the last one set even after it has ended. Tests
    // compare the start of the name with rfind(text, 0) == 0, which lets any clip of a family such
    // as "clothesWear" match.
    std::string Spoken() const {
        auto* src = d.client->audioSource.get();
        return src && src->clip ? src->clip->name() : "";
    }
    // Null with empty hands and also with a tool in the hand: tools show up in pickedObject,
    // carried items here.
    GameObject* Carried() const { return d.player->pickedPropsObject.get(); }
    // Steps frame by frame until the put-back list is down to `left`; the seconds it took.
    double RunUntilPutBack(size_t left, double atMost = 5) {
        // Measured on the world's clock, so the result is in simulated seconds and does not depend
        // on how fast the test machine runs.
        const double start = world->time().time;
        RunUntil([&] { return d.player->droppedObjects.size() <= left; }, atMost);
        return world->time().time - start;
    }
    // Placed on a drop point just now (physics takes it from there).
    bool OnADropPoint(const GameObject& g) const {
        for (GameObject* spot : d.dropPoints->children())
            if (glm::distance(g.transform().position(), spot->transform().position()) < 1e-3f)
                return true;
        return false;
    }
    // A loose item lying by the desk, ready to be taken.
    GameObject& Loose(const std::string& name, ItemType type, glm::vec3 at, int num = 0,
                      Gender gender = Gender::Male) {
        // The box is created at the origin and then moved to `at` in world space. The trigger's
        // fields are filled in before the short run at the end, so the first step already sees the
        // finished item.
        auto& g = BoxObject(*world, name, nullptr, {0, 0, 0}, 0.3f);
        g.transform().SetPosition(at);
        g.AddComponent<engine::Outline>();
        auto& t = AddTriggers(g, TriggerType::AI_Trigger, type);
        t.num = num;
        t.gender = gender;
        // The selling test relies on this price: it expects "+50$" on the badge and 50 more in the
        // balance.
        t.price = 50;
        Run(0.02);
        return g;
    }

    // Assigned anew by Build. Its pointers lead to objects of the current world, so they are of no
    // use after the world is replaced.
    Desk d;
};

// ---------------------------------------------------------------- desk tools

struct PickCase {
    // Names the test as well, through StaticVariables::Name, so a tool can appear in the table
    // once: GoogleTest refuses two parameter sets of one name.
    Tool type;
    bool toModel;  // flies to its in-hand model; otherwise to the last tool point
    // Start of the clip name the client is expected to speak, not the whole name.
    std::string line;
};

class GrabWearSellThrowDeskTool : public GrabWearSellThrowTest,
                                  public ::testing::WithParamInterface<PickCase> {};

// Looks at the same pick twice: right after the press, while the object is in flight and the guard
// is frozen, and a second later, when the tool is in the hand.
TEST_P(GrabWearSellThrowDeskTool, FliesIntoTheHandAndTheClientComments) {
    const PickCase& c = GetParam();
    Build();
    // Started as a fight so that the last check means something: for four of the tools the flag
    // has to survive the pick, for the accept stamp it has to be cleared.
    d.client->inBattle = true;
    Triggers& desk = DeskObject(d, c.type, {-1, 1.2f, 1.5f});
    Run(0.02);
    LookAt(desk.gameObject());
    ASSERT_TRUE(Press(d.grabBtn));
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(desk.picked);
    // While it flies the desk object must not catch the guard's own raycast. Letting go puts it
    // back on layer 0, as the throwing tests check.
    EXPECT_EQ(desk.gameObject().layer(), engine::Physics::kIgnoreRaycastLayer);
    EXPECT_FALSE(d.Shown(d.grabBtn));
    // Models are numbered one below the tool's enum value. The hammer is model 4, so its enum
    // value is 5.
    const int index = static_cast<int>(c.type) - 1;
    GameObject& goal = c.toModel ? *d.models[static_cast<size_t>(index)] : *d.toolPoint;
    // Copied before the flight starts, so the landing is measured against where the goal stood at
    // the press.
    const glm::vec3 at = goal.transform().position();

    Run(1);
    EXPECT_FALSE(desk.picked);
    EXPECT_FALSE(Frozen());
    EXPECT_EQ(d.player->distance, d.player->defaultDistance);
    EXPECT_EQ(d.player->pickedObjectType, c.type);
    // The same model is expected whatever the flight's goal was: the nail gun and the bazooka fly
    // to the tool point, yet their model from the list ends up in the hand.
    EXPECT_EQ(d.player->pickedObject.get(), d.models[static_cast<size_t>(index)]);
    EXPECT_TRUE(d.models[static_cast<size_t>(index)]->activeSelf());
    // The in-hand model stands in for the desk object, which waits hidden where it landed.
    EXPECT_FALSE(desk.gameObject().activeSelf());
    // The hidden object keeps its landing pose and its halved scale, so transforms can still be
    // read although it is inactive.
    EXPECT_LT(glm::distance(desk.transform().position(), at), 1e-4f);
    EXPECT_EQ(desk.transform().localScale, glm::vec3(0.5f));
    EXPECT_TRUE(d.Shown(d.throwBtn));
    EXPECT_EQ(Spoken().rfind(c.line, 0), 0u) << Spoken();
    // Taking a stamp ends a fight.
    EXPECT_EQ(d.client->inBattle, c.type != Tool::StampAccept);
}

// Three rows fly to the in-hand model and two to the tool point, so both branches of `toModel` are
// covered. A new tool needs the right flag here, as the landing place is checked to 1e-4.
INSTANTIATE_TEST_SUITE_P(Table, GrabWearSellThrowDeskTool,
                         ::testing::Values(PickCase{Tool::Scanner, true, "scannerPick"},
                                           PickCase{Tool::StampAccept, true, "acceptStampPick"},
                                           PickCase{Tool::Hammer, true, "hammerPick"},
                                           PickCase{Tool::NailGun, false, "gunPick"},
                                           PickCase{Tool::Bazooka, false, "tattooRemoverPick"}),
                         [](const auto& info) { return StaticVariables::Name(info.param.type); });

// The test's ad service holds the video until FinishHeldVideo, which makes the time between the
// request and the reward visible: the video has been asked for, but nothing is picked and the
// guard can still move.
TEST_F(GrabWearSellThrowTest, VideoDeskObjectsArePickedOnlyOnceTheVideoIsWatched) {
    Build();
    // The last argument makes this a video object, so aiming at it brings up the ad marker in
    // place of the grab button.
    Triggers& crow = DeskObject(d, Tool::Crow, {-1, 1.2f, 1.5f}, true);
    Run(0.02);
    LookAt(crow.gameObject());
    // Without a target GrabFunction does nothing, and the checks that nothing was picked would
    // pass for the wrong reason.
    ASSERT_EQ(d.player->myObject.get(), &crow.gameObject());
    EXPECT_TRUE(d.adMarker->gameObject().activeSelf());
    EXPECT_FALSE(d.Shown(d.grabBtn));

    // The desk object's own animation event reaches for it.
    d.player->GrabFunction();
    EXPECT_EQ(d.ads->rewardedRequests, 1);
    EXPECT_FALSE(crow.picked);
    EXPECT_FALSE(Frozen());

    d.ads->FinishHeldVideo();
    // The end of the video starts the pick by itself, with no second press. The marker and the
    // caption are cleared in the same moment, before the world steps again.
    EXPECT_TRUE(crow.picked);
    EXPECT_FALSE(d.adMarker->gameObject().activeSelf());
    EXPECT_EQ(d.caption->text, "");
    Run(1);
    EXPECT_EQ(d.player->pickedObjectType, Tool::Crow);
    // Model 19 follows the same numbering as in the table test, tool value minus one.
    EXPECT_LT(glm::distance(crow.transform().position(), d.models[19]->transform().position()),
              1e-4f);
}

// The reward arrives later than the request, so the pick has to go by what the guard looks at when
// the video ends, not by what he looked at when he asked for it.
TEST_F(GrabWearSellThrowTest, AVideoWatchedAfterLookingAwayPicksNothing) {
    Build();
    Triggers& crow = DeskObject(d, Tool::Crow, {-1, 1.2f, 1.5f}, true);
    Run(0.02);
    LookAt(crow.gameObject());
    d.player->GrabFunction();
    LookAt(*d.clientBody);  // the body drops the target
    d.ads->FinishHeldVideo();
    EXPECT_FALSE(crow.picked);
    // As long as the wait in Grab, so a pick started by the reward would have landed by now.
    Run(1);
    EXPECT_EQ(d.player->pickedObjectType, Tool::Hands);
    // Nor does a video that ends while the guard looks at something that is not a desk object.
    LookAt(*d.Slot(ItemType::Hat));
    // Calls the reward's pick directly while the hat is the target. The hat can normally be
    // grabbed, so what protects it here is that it is not a desk object.
    d.player->PickObject_By_WatchAd();
    Run(1);
    EXPECT_FALSE(Carried());
    EXPECT_TRUE(d.Slot(ItemType::Hat)->activeSelf());
}

// Tool::None has no in-hand model to switch to, so the desk object itself is parented to the carry
// point and stays visible.
TEST_F(GrabWearSellThrowTest, ADeskObjectWithoutAToolIsHeldAndCanBeLetGo) {
    Build();
    Triggers& box = DeskObject(d, Tool::None, {-1, 1.2f, 1.5f});
    Triggers& scanner = DeskObject(d, Tool::Scanner, {1, 1.2f, 1.5f});
    Run(0.02);
    Grab(box.gameObject());
    EXPECT_EQ(box.gameObject().parent(), d.carry);
    EXPECT_TRUE(box.gameObject().activeSelf());
    EXPECT_LT(glm::distance(box.transform().position(), d.carry->transform().position()), 1e-4f);
    EXPECT_EQ(d.player->pickedObject.get(), &box.gameObject());
    // The tool type still reads Hands although something is held. Code that asks whether the hand
    // is free has to look at pickedObject too, and the scanner check below depends on that.
    EXPECT_EQ(d.player->pickedObjectType, Tool::Hands);
    // Something is in the hand: no other desk object is offered.
    LookAt(scanner.gameObject());
    EXPECT_FALSE(d.Shown(d.grabBtn));

    ASSERT_TRUE(Press(d.throwBtn));
    EXPECT_FALSE(d.player->pickedObject);
    EXPECT_NE(box.gameObject().parent(), d.carry);
    // Letting go gives the box a physics body and layer 0 again: it can fall, and the guard's
    // raycast can hit it.
    EXPECT_TRUE(box.gameObject().GetComponent<engine::Rigidbody>());
    EXPECT_EQ(box.gameObject().layer(), 0);
    LookAt(scanner.gameObject());
    EXPECT_TRUE(d.Shown(d.grabBtn));
}

TEST_F(GrabWearSellThrowTest, GrabbingNeedsEmptyHands) {
    Build();
    LookAt(*d.Slot(ItemType::Hat));
    d.player->ChangePickedupObject(4);  // the hammer, which also drops the target
    // Changing the tool dropped the target, so it is set again by hand. Otherwise GrabFunction
    // would stop at the missing target and the rule about empty hands would not be reached.
    d.player->triggers_AfterBtn = engine::RefOf(*d.Slot(ItemType::Hat)->GetComponent<Triggers>());
    d.player->GrabFunction();
    Run(1);
    EXPECT_FALSE(Carried());
    EXPECT_TRUE(d.slots[ItemType::Hat]->haveItem);
    EXPECT_FALSE(Frozen());

    // With nothing targeted the buttons do nothing at all.
    d.player->ThrowPickedupObject(false);
    d.player->triggers_AfterBtn.reset();
    d.player->GrabFunction();
    d.player->WearFunction();
    d.player->SellFunction();
    EXPECT_FALSE(Frozen());
}

// ---------------------------------------------------------------- items off and on the client

TEST_F(GrabWearSellThrowTest, TakingTheHatOffAndPuttingItBack) {
    // One round trip of the client's own hat. The slot's haveItem and selectedItem, the trigger's
    // itemWore and the item's scale have to change together on the way out and be restored
    // together on the way back.
    Build();
    GameObject& hat = *d.Slot(ItemType::Hat);
    Grab(hat);
    ItemsSelection& slot = *d.slots[ItemType::Hat];
    EXPECT_EQ(Carried(), &hat);
    EXPECT_FALSE(slot.haveItem);
    EXPECT_FALSE(slot.selectedItem);
    EXPECT_EQ(hat.GetComponent<Triggers>()->itemWore, Yes_No::No);
    // Scale of the hat in the hand. Once let go it becomes 0.85, and back on the head it returns
    // to the slot's recorded scale.
    EXPECT_EQ(hat.transform().localScale, glm::vec3(0.65f));
    EXPECT_EQ(Spoken().rfind("clothesRemove", 0), 0u) << Spoken();
    EXPECT_TRUE(d.Shown(d.throwBtn));
    EXPECT_FALSE(Frozen());
    // Now the empty head is where the hat can go back on.
    EXPECT_TRUE(d.Anchor(ItemType::Hat)->GetComponent<engine::BoxCollider>()->enabled());

    LookAt(*d.Anchor(ItemType::Hat));
    ASSERT_TRUE(Press(d.wearBtn));
    EXPECT_TRUE(Frozen());
    // The hat is parented to the anchor at the press, before it has arrived, and the guard stays
    // frozen for the flight.
    EXPECT_EQ(hat.parent(), d.Anchor(ItemType::Hat));
    Run(2);
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(Carried());
    EXPECT_TRUE(slot.haveItem);
    EXPECT_EQ(slot.selectedItem.get(), &hat);
    // The hat is the slot's own object, so it stays visible. A copy from elsewhere is hidden on
    // arrival and the slot's own item shows instead, as the table test below checks.
    EXPECT_TRUE(hat.activeSelf());
    EXPECT_EQ(hat.GetComponent<Triggers>()->itemWore, Yes_No::Yes);
    // Hat number 0 goes back to entry 0 of the poses the slot recorded, exactly, with no rounding
    // left over from the flight.
    EXPECT_EQ(hat.transform().localScale, slot.itemsTransformValues.scales[0]);
    EXPECT_EQ(hat.transform().localPosition, slot.itemsTransformValues.positions[0]);
    EXPECT_EQ(Spoken().rfind("clothesWear", 0), 0u) << Spoken();
    EXPECT_FALSE(d.Anchor(ItemType::Hat)->GetComponent<engine::BoxCollider>()->enabled());
}

// Items brought to the client go to their own slot's recorded pose.
struct WearCase {
    const char* name;
    ItemType type;
    // Picks both the slot's own copy and its recorded pose: number 2 in the hat slot means the
    // item Hat_2 and entry 2 of the scales.
    int num;
    std::string worn;  // the slot's own copy that shows afterwards
    std::string line;
};

class GrabWearSellThrowWear : public GrabWearSellThrowTest,
                              public ::testing::WithParamInterface<WearCase> {};

TEST_P(GrabWearSellThrowWear, EachFlightGoesToItsSlotsPose) {
    const WearCase& c = GetParam();
    // Built without a hat so that the BigHat row finds its slot empty. A taken slot refuses, as
    // the test after this one shows.
    Build({.hat = false});
    GameObject& item = Loose("Carried", c.type, {-1, 1.2f, 1.5f}, c.num);
    Grab(item);
    ASSERT_EQ(Carried(), &item);
    LookAt(*d.Anchor(c.type));
    ASSERT_TRUE(d.Shown(d.wearBtn));
    Press(d.wearBtn);
    Run(2);
    ItemsSelection& slot = *d.slots[c.type];
    EXPECT_TRUE(slot.haveItem);
    ASSERT_TRUE(slot.selectedItem);
    EXPECT_EQ(slot.selectedItem->name, c.worn);
    EXPECT_FALSE(item.activeSelf());  // the carried copy gives way to the slot's own
    EXPECT_EQ(d.player->destinationPoint.get(), d.Anchor(c.type));
    // The guard keeps the last flight's goal after landing, which is why it can still be compared
    // here. The carried item must have ended at that scale too, although it is hidden by now.
    EXPECT_EQ(d.player->destinationScale,
              slot.itemsTransformValues.scales[static_cast<size_t>(c.num)]);
    EXPECT_EQ(item.transform().localScale, d.player->destinationScale);
    EXPECT_EQ(Spoken().rfind(c.line, 0), 0u) << Spoken();
}

INSTANTIATE_TEST_SUITE_P(
    Table, GrabWearSellThrowWear,
    ::testing::Values(WearCase{"Shirt", ItemType::Shirt, 0, "Shirt_0", "clothesWear"},
                      WearCase{"Glasses", ItemType::Glasses, 0, "Glasses_0", "clothesWear"},
                      WearCase{"BigHat", ItemType::Hat, 2, "Hat_2", "clothesWear"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrabWearSellThrowTest, WearingNeedsAnEmptySlotOfTheCarriedKind) {
    Build();
    // Same kind as the slot, so the worn hat is the one reason for the refusal.
    GameObject& cap = Loose("Cap", ItemType::Hat, {-1, 1.2f, 1.5f}, 1);
    Grab(cap);
    // Pressed at a worn hat: the slot is taken, nothing flies.
    d.player->triggers_AfterBtn = engine::RefOf(*d.Anchor(ItemType::Hat)->GetComponent<Triggers>());
    d.player->WearFunction();
    EXPECT_FALSE(Frozen());
    EXPECT_FALSE(cap.GetComponent<Triggers>()->wear);
    EXPECT_EQ(Carried(), &cap);
}

TEST_F(GrabWearSellThrowTest, TheClientsGunIsCarriedAtItsOwnSize) {
    Build({.gun = true});
    GameObject& gun = *d.Slot(ItemType::Weapon_R);
    // Taken before the grab. Other items are rescaled in the hand, the hat to 0.65 for example,
    // but a gun has to keep this size.
    const glm::vec3 size = gun.transform().localScale;
    Grab(gun);
    EXPECT_EQ(Carried(), &gun);
    EXPECT_EQ(gun.transform().localScale, size);
    EXPECT_FALSE(d.slots[ItemType::Weapon_R]->haveItem);
    // With a gun in hand the client's body is the target again.
    EXPECT_TRUE(d.client->bodyColliders[0]->enabled());
    Run(3);
    EXPECT_EQ(Carried(), &gun);  // the gun timer puts down tools only
}

TEST_F(GrabWearSellThrowTest, ALooseAnimalStopsWalkingAndIsCarried) {
    Build();
    auto& dog = BoxObject(*world, "Dog", nullptr, {0, 0, 0}, 0.4f);
    dog.transform().SetPosition({-1.5f, 1.2f, 2});
    AddTriggers(dog, TriggerType::Animal_Trigger);
    auto& walk = dog.AddComponent<engine::PathFollower>();
    auto& path = world->CreateObject("DogPath");
    world->CreateObject("P0", &path).transform().SetPosition({-1.5f, 1.2f, 2});
    world->CreateObject("P1", &path).transform().SetPosition({-1.5f, 1.2f, 8});
    walk.pathContainer = engine::RefOf(path);
    // Slow enough that the dog is still under the aim when Grab presses the button, while
    // StartMove leaves it really walking. That gives the isMoving check something to prove.
    walk.speed = 0.01f;
    walk.StartMove();
    Grab(dog);
    EXPECT_FALSE(walk.isMoving());
    // With its collider off, the carried dog cannot get in the way of the guard's raycast.
    EXPECT_FALSE(dog.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(Carried(), &dog);
    EXPECT_LT(glm::distance(dog.transform().position(), d.carry->transform().position()), 1e-4f);
}

// ---------------------------------------------------------------- selling

TEST_F(GrabWearSellThrowTest, SellingAddsThePriceAndShowsTheCash) {
    Build();
    GameObject& scarf = Loose("Scarf", ItemType::Hat, {-1, 1.2f, 1.5f});
    Grab(scarf);
    LookAt(*d.shop);
    ASSERT_TRUE(d.Shown(d.sellBtn));
    EXPECT_TRUE(d.badge->activeSelf());
    EXPECT_EQ(d.badgeText->text, "+50$");
    // The balance is compared as a difference, so the test does not depend on how much money a
    // fresh store starts with.
    const int before = gameplay::Data::SoftCurrency();

    Press(d.sellBtn);
    EXPECT_TRUE(Frozen());
    // The scarf belongs to the counter from the press on. The money, the emptied hand and the
    // hidden badge are checked half a second later, after the flight.
    EXPECT_EQ(scarf.parent(), d.shop);
    Run(0.5);
    EXPECT_EQ(gameplay::Data::SoftCurrency(), before + 50);
    EXPECT_FALSE(scarf.activeSelf());
    EXPECT_FALSE(Carried());
    EXPECT_FALSE(d.badge->activeSelf());
    EXPECT_FALSE(Frozen());
    EXPECT_LT(glm::distance(scarf.transform().position(), d.sellPoint->transform().position()),
              1e-4f);
    EXPECT_TRUE(d.cash->activeSelf());
    // Brings the time since the press to 1.35 s. The cash was still showing at 0.5 s and must be
    // gone now.
    Run(0.85);
    EXPECT_FALSE(d.cash->activeSelf());
}

// Leaves out one condition at a time: first the counter with nothing in the hand, then an item in
// the hand with something other than the counter as target.
TEST_F(GrabWearSellThrowTest, SellingNeedsTheCounterAndSomethingCarried) {
    Build();
    d.player->triggers_AfterBtn = engine::RefOf(*d.shop->GetComponent<Triggers>());
    d.player->SellFunction();  // nothing carried
    EXPECT_FALSE(Frozen());
    GameObject& scarf = Loose("Scarf", ItemType::Hat, {-1, 1.2f, 1.5f});
    Grab(scarf);
    // The target is the carried scarf itself: a valid trigger, but not the shop.
    d.player->triggers_AfterBtn = engine::RefOf(*scarf.GetComponent<Triggers>());
    d.player->SellFunction();  // not the counter
    EXPECT_FALSE(scarf.GetComponent<Triggers>()->droped);
    EXPECT_EQ(Carried(), &scarf);
}

// ---------------------------------------------------------------- letting go

TEST_F(GrabWearSellThrowTest, AThrownItemFliesAndIsPutOnADropPointTwoSecondsLater) {
    Build();
    GameObject& hat = *d.Slot(ItemType::Hat);
    Grab(hat);
    ASSERT_TRUE(Press(d.throwBtn));
    EXPECT_FALSE(Carried());
    EXPECT_EQ(hat.parent(), d.extra);
    auto* rb = hat.GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->mass, 5);
    // The dot product gives the speed along the camera's view. It is read straight after the
    // press, before the world steps, so gravity has not changed it yet.
    EXPECT_GT(glm::dot(rb->velocity, d.camera->transform().forward()), 4.9f);
    // A trigger collider would let the hat fall through the floor, so it has to be solid once it
    // is thrown.
    EXPECT_FALSE(hat.GetComponent<engine::BoxCollider>()->isTrigger);
    ASSERT_EQ(d.player->droppedObjects.size(), 1u);
    EXPECT_TRUE(d.player->resetingDroppedObjects);
    EXPECT_FALSE(d.Shown(d.throwBtn));

    // Nothing has stepped since the press, so the measured time is the whole put-back delay. The
    // tolerance leaves room for a few frames.
    EXPECT_NEAR(RunUntilPutBack(0), 2.0, 0.05);
    EXPECT_FALSE(d.player->resetingDroppedObjects);
    EXPECT_EQ(hat.transform().localScale, glm::vec3(0.85f));
    EXPECT_TRUE(OnADropPoint(hat));
    // Let go of, it can be aimed at and taken again.
    EXPECT_EQ(hat.layer(), 0);
}

TEST_F(GrabWearSellThrowTest, TwoThrowsArePutBackInOrderOneDelayApart) {
    Build();
    GameObject& a = Loose("A", ItemType::Glasses, {-1, 1.2f, 1.5f});
    GameObject& b = Loose("B", ItemType::Glasses, {1, 1.2f, 1.5f});
    Grab(a);
    // The argument tells the two ways of letting go apart: true throws the item and starts the
    // delay, false drops it and has it placed on the next frame.
    d.player->ThrowPickedupObject(true);
    Run(0.1);
    Grab(b);  // 1.1 s after the first throw
    d.player->ThrowPickedupObject(true);
    ASSERT_EQ(d.player->droppedObjects.size(), 2u);
    EXPECT_EQ(d.player->droppedObjects[0].get(), &a);

    // The oldest first, 2 s after its throw; the second 2 s after that, not after its own throw.
    EXPECT_NEAR(RunUntilPutBack(1), 0.9, 0.05);
    EXPECT_TRUE(OnADropPoint(a));
    ASSERT_EQ(d.player->droppedObjects.size(), 1u);
    EXPECT_EQ(d.player->droppedObjects[0].get(), &b);
    // One timer serves the whole list and starts again after each item. Counted from the first
    // throw, `a` goes back at about 2 s and `b` at about 4 s, although `b` was thrown little more
    // than 1 s in.
    EXPECT_NEAR(RunUntilPutBack(0), 2.0, 0.05);
    EXPECT_TRUE(OnADropPoint(b));
}

TEST_F(GrabWearSellThrowTest, TakingAThrownItemAgainTakesItOffThePutBackList) {
    Build();
    GameObject& a = Loose("A", ItemType::Glasses, {-1, 1.2f, 1.5f});
    Grab(a);
    d.player->ThrowPickedupObject(false);  // dropped where it is: placed the next frame
    Run(0.05);
    EXPECT_TRUE(d.player->droppedObjects.empty());
    // The put-back has moved the item to a drop point, so it is brought back beside the desk where
    // it can be aimed at.
    a.transform().SetPosition({-1, 1.2f, 1.5f});
    Grab(a);
    ASSERT_EQ(Carried(), &a);
    d.player->ThrowPickedupObject(true);
    Run(0.5);
    // Caught again in flight (as a player would, by aiming at it on the floor).
    d.player->triggers_AfterBtn = engine::RefOf(*a.GetComponent<Triggers>());
    d.player->GrabFunction();
    EXPECT_TRUE(d.player->droppedObjects.empty());
    // Longer than the 2 s delay, so a put-back left over from the throw would have pulled the item
    // out of the hand by now.
    Run(3);
    EXPECT_EQ(Carried(), &a);
    EXPECT_FALSE(d.player->resetingDroppedObjects);
}

TEST_F(GrabWearSellThrowTest, APutBackCutShortByTheGuardLeavingIsTakenUpByTheNextLetGo) {
    Build();
    GameObject& a = Loose("A", ItemType::Glasses, {-1, 1.2f, 1.5f});
    GameObject& b = Loose("B", ItemType::Glasses, {1, 1.2f, 1.5f});
    Grab(a);
    d.player->ThrowPickedupObject(true);
    // The guard leaves the scene for a moment (a win screen hides him) and comes back.
    d.player->gameObject().SetActive(false);
    d.player->gameObject().SetActive(true);
    EXPECT_FALSE(d.player->resetingDroppedObjects);
    d.player->Start_RayCast(true);
    Grab(b);
    d.player->ThrowPickedupObject(true);
    // The delay starts afresh with the second throw and the list keeps its order, so `a` goes
    // first after 2 s and `b` follows 2 s later.
    EXPECT_NEAR(RunUntilPutBack(1), 2.0, 0.05);
    EXPECT_TRUE(OnADropPoint(a));
    EXPECT_NEAR(RunUntilPutBack(0), 2.0, 0.05);
    EXPECT_TRUE(OnADropPoint(b));
}

// Putting a tool down leaves bare hands, and a client whose items can be grabbed again.
class GrabWearSellThrowPutDown : public GrabWearSellThrowTest,
                                 public ::testing::WithParamInterface<Tool> {};

TEST_P(GrabWearSellThrowPutDown, BareHandsAndTheClientColliders) {
    const Tool type = GetParam();
    Build();
    const int num = static_cast<int>(type) - 1;
    d.player->ChangePickedupObject(num);
    // Switched on by hand for every tool in the table, so the check below shows that putting a
    // tool down clears it.
    d.player->fullScannerStarted = true;
    d.player->ThrowPickedupObject(false);
    EXPECT_EQ(d.player->pickedObjectType, Tool::Hands);
    // The type and model just put down stay available in the _Old fields, while the current type
    // is already Hands.
    EXPECT_EQ(d.player->pickedObjectType_Old, type);
    EXPECT_EQ(d.player->pickedObject_Old.get(), d.models[static_cast<size_t>(num)]);
    EXPECT_FALSE(d.player->fullScannerStarted);
    EXPECT_FALSE(d.models[static_cast<size_t>(num)]->activeSelf());
    auto* own = d.clientBody->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(own->enabled());
    // Only the water gun made the client solid; it is a trigger again.
    EXPECT_TRUE(own->isTrigger);
    // The body colliders serve as a target while something like a gun is in the hand. With bare
    // hands they must be off and the items' own colliders on, or the body would be hit in place of
    // the hat.
    EXPECT_FALSE(d.client->bodyColliders[0]->enabled());
    EXPECT_TRUE(d.Slot(ItemType::Hat)->GetComponent<engine::BoxCollider>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Table, GrabWearSellThrowPutDown,
                         ::testing::Values(Tool::Hammer, Tool::WaterGun, Tool::StampReject),
                         [](const auto& info) { return StaticVariables::Name(info.param); });

TEST_F(GrabWearSellThrowTest, PuttingTheFullScannerDownBlanksItsScreen) {
    Build();
    d.player->ChangePickedupObject(12);
    // The screen is the first child of the scanner's first child. Its own child 0 holds the bars
    // and child 1 is a second part that is switched on separately, so a change to the model's
    // hierarchy breaks these lookups.
    GameObject& screen = d.models[12]->GetChild(0).GetChild(0);
    screen.SetActive(true);
    for (GameObject* bar : screen.GetChild(0).children()) {
        bar->SetActive(true);
        // Bars and screen get the look of a scan in progress, visible and green, so that hiding
        // them and painting them opaque black can be told from never having touched them.
        bar->GetComponent<engine::Image>()->color = {0, 1, 0, 1};
    }
    screen.GetChild(1).SetActive(true);
    d.player->ThrowFunction();
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_FALSE(screen.GetChild(1).activeSelf());
    for (GameObject* bar : screen.GetChild(0).children()) {
        EXPECT_FALSE(bar->activeSelf());
        EXPECT_EQ(bar->GetComponent<engine::Image>()->color, glm::vec4(0, 0, 0, 1));
    }
}

}  // namespace

// ---------------------------------------------------------------- back to the desk

namespace {

// Lays out the building's desk table and records each object's place as the building does
// when it is enabled.
void LayOutDeskTable(gameplay::BuildingInfo& b, const std::vector<GameObject*>& objects) {
    // Needs at least two entries and none empty after index 0, because every object from 1 on is
    // dereferenced to record its place. Index 0 may be null and is kept as an empty entry.
    b.pickupObjects_OnTable.clear();
    for (GameObject* o : objects)
        b.pickupObjects_OnTable.push_back(o ? engine::RefOf(*o) : engine::Ref<GameObject>());
    auto& places = b.pickupObjectsOnTableTransformValues;
    places = {};
    // Fills three parallel lists, in world space. One call adds one entry to each, which keeps
    // scale, position and rotation of an object under the same index.
    auto record = [&](GameObject* g) {
        places.scales.push_back(g->transform().localScale);
        places.positions.push_back(g->transform().position());
        places.rotations.push_back(g->transform().rotation());
    };
    // The extra entry keeps the places in step with the table: the place of object i is found at
    // index i.
    record(objects[1]);  // index 0 holds a copy of object 1's place
    for (size_t i = 1; i < objects.size(); ++i) record(objects[i]);
}

}  // namespace

class GrabWearSellThrowDesk : public GrabWearSellThrowTest {
  public:
    // Table objects 1 to 8 (the tools that never take part in the fun-object rotation).
    void BuildWithTable() {
        Build();
        std::vector<GameObject*> objects{nullptr};
        for (int i = 1; i <= 8; ++i) {
            // Table object i carries the tool with enum value i + 1, so its index equals that of
            // the tool's model: object 4 is the hammer, model 4. The x positions run from -1.5 for
            // object 1 to 2.0 for object 8.
            Triggers& t = DeskObject(d, static_cast<Tool>(i + 1),
                                     {-2.0f + 0.5f * static_cast<float>(i), 1.2f, 1.5f});
            objects.push_back(&t.gameObject());
        }
        Run(0.02);
        home = objects;
        LayOutDeskTable(*d.building, objects);
    }
    // Repeats the position formula of BuildWithTable, so the two must change together. For i = 4
    // it gives x = 0. Being home also means scale 1 and no physics body left on the object.
    bool AtHome(int i) const {
        GameObject& g = *home[static_cast<size_t>(i)];
        return glm::distance(g.transform().position(),
                             glm::vec3(-2.0f + 0.5f * static_cast<float>(i), 1.2f, 1.5f)) < 1e-4f &&
               g.transform().localScale == glm::vec3(1) && !g.GetComponent<engine::Rigidbody>();
    }
    // Numbered like the building's table, with null at index 0, so AtHome takes 1 to 8.
    std::vector<GameObject*> home;
};

TEST_F(GrabWearSellThrowDesk, TakingAToolPutsEveryOtherDeskObjectBack) {
    BuildWithTable();
    for (int i : {1, 4}) {
        home[static_cast<size_t>(i)]->transform().SetPosition({5, 0, 5});
        // AtHome wants no physics body, so the put-back has to remove this one as well as move the
        // object. Kinematic keeps it from falling in the meantime.
        home[static_cast<size_t>(i)]->AddComponent<engine::Rigidbody>().isKinematic = true;
    }
    home[5]->transform().SetPosition({6, 0, 6});
    // Model 5 belongs to table object 5, the one moved away just above. It must be left out when
    // the others are put back.
    d.player->ChangePickedupObject(5);
    Run(0.02);
    EXPECT_TRUE(AtHome(1));
    EXPECT_TRUE(AtHome(4));
    EXPECT_FALSE(AtHome(5));  // the one in the hand stays where it is
}

TEST_F(GrabWearSellThrowDesk, AThrownToolReturnsToTheDeskTwoSecondsLaterADroppedOneAtOnce) {
    BuildWithTable();
    Grab(*home[4]);
    ASSERT_EQ(d.player->pickedObjectType, Tool::Hammer);
    EXPECT_FALSE(home[4]->activeSelf());
    ASSERT_TRUE(Press(d.throwBtn));
    // The desk object itself flies off from the carry point.
    EXPECT_TRUE(home[4]->activeSelf());
    auto* rb = home[4]->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->mass, 5);
    EXPECT_EQ(home[4]->layer(), 0);
    EXPECT_EQ(d.player->pickedObjectType, Tool::Hands);
    // The checks at 1.9 s and 2.1 s close in on the 2 s delay from both sides.
    Run(1.9);
    EXPECT_FALSE(AtHome(4));
    Run(0.2);
    EXPECT_TRUE(AtHome(4));

    Grab(*home[1]);
    ASSERT_EQ(d.player->pickedObjectType, Tool::Scanner);
    d.player->ThrowPickedupObject(false);
    Run(0.05);
    EXPECT_TRUE(AtHome(1));
    EXPECT_TRUE(home[1]->activeSelf());
}

TEST_F(GrabWearSellThrowDesk, ADeskObjectWithoutAToolReturnsToItsOwnPlace) {
    BuildWithTable();
    // Changed after the table was recorded, so the object is held as itself but still has its own
    // entry to go back to.
    home[3]->GetComponent<Triggers>()->useableObjectType = Tool::None;
    Grab(*home[3]);
    ASSERT_EQ(d.player->pickedObject.get(), home[3]);
    d.player->ThrowPickedupObject(true);
    Run(2.1);
    EXPECT_TRUE(AtHome(3));
    // Carrying changed the parent, so the way back has to restore it along with the pose.
    EXPECT_EQ(home[3]->parent(), &d.building->gameObject());
}

namespace {

// The hats shelf of the shop: panel 0 with three hats from one template, placed and recorded
// as the building does.
void LayOutHatShelf(gameplay::BuildingInfo& b, engine::World& w, std::vector<GameObject*>& hats) {
    auto& panel = w.CreateObject("ShopPanel_Hats");
    panel.transform().SetPosition({-1.5f, 0, 1.5f});
    for (int i = 0; i < 6; ++i)
        b.shopPanels.push_back(engine::RefOf(w.CreateObject("Panel_" + std::to_string(i))));
    // Replaces the first of the six plain panels, so the shop has its full row of panels and index
    // 0 is the one with the hats.
    b.shopPanels[0] = engine::RefOf(panel);
    b.shelves.At(0, Gender::Male).templates.clear();
    for (int i = 0; i < 3; ++i) {
        // The template gives a collider, the trigger type and the item type, but none of the
        // numbers. Those are set on each instance below, so a restocked hat has to get them from
        // the item that was taken.
        b.shelves.At(0, Gender::Male)
            .templates.push_back({"ShopHat_" + std::to_string(i), [](GameObject& root) {
                                      root.AddComponent<engine::BoxCollider>().size =
                                          glm::vec3(0.3f);
                                      auto& t = root.AddComponent<Triggers>();
                                      t.triggerType = TriggerType::AI_Trigger;
                                      t.itemType = ItemType::Hat;
                                  }});
        // The template just added is used at once, so hat i comes from template i.
        GameObject& hat = w.Instantiate(b.shelves.At(0, Gender::Male).templates.back(), &panel);
        // Heights of 1.2, 1.6 and 2.0 and turns of 0, 30 and 60 degrees make the three places
        // differ, so a hat restocked in a neighbour's place would be noticed.
        hat.transform().localPosition = {0, 1.2f + 0.4f * static_cast<float>(i), 0};
        hat.transform().SetRotation(engine::Euler(0, 30.0f * static_cast<float>(i), 0));
        auto* t = hat.GetComponent<Triggers>();
        t->shopNum = i;
        t->itemFromShop = Yes_No::Yes;
        t->num = i;
        t->matNum = 2;
        // Item, scale, position and rotation lists share one index, which is also the hat's
        // shopNum. The places are in world space.
        b.shelves.At(0, Gender::Male).items.push_back(engine::RefOf(hat));
        b.shelves.At(0, Gender::Male).places.scales.push_back(hat.transform().localScale);
        b.shelves.At(0, Gender::Male).places.positions.push_back(hat.transform().position());
        b.shelves.At(0, Gender::Male).places.rotations.push_back(hat.transform().rotation());
        hats.push_back(&hat);
    }
}

// Reads the shelf as it is now. After a restock this differs from the `hats` vector, which keeps
// the original objects.
GameObject* OnShelf(gameplay::BuildingInfo& b, int i) {
    return b.shelves.At(0, Gender::Male).items[static_cast<size_t>(i)].get();
}

}  // namespace

TEST_F(GrabWearSellThrowTest, ATakenShopItemIsRestockedAtOnceInTheSamePlace) {
    // The bare head matters for the anchor check below: its collider comes on when there is room
    // for the carried hat.
    Build({.hat = false});
    std::vector<GameObject*> hats;
    LayOutHatShelf(*d.building, *world, hats);
    Run(0.02);
    GameObject& taken = *hats[1];
    // A copy, because the grab moves the hat away from this place.
    const glm::vec3 place = taken.transform().position();
    Grab(taken);
    ASSERT_EQ(Carried(), &taken);
    const Triggers& t = *taken.GetComponent<Triggers>();
    // Once taken it counts as an ordinary loose item, while its replacement is shop stock again.
    EXPECT_EQ(t.itemFromShop, Yes_No::No);
    EXPECT_EQ(t.itemWore, Yes_No::No);
    EXPECT_TRUE(d.Anchor(ItemType::Hat)->GetComponent<engine::BoxCollider>()->enabled());

    GameObject* fresh = OnShelf(*d.building, 1);
    ASSERT_TRUE(fresh);
    // The shelf entry must point to a new object. The taken one is in the guard's hand and must
    // not stay listed as stock.
    EXPECT_NE(fresh, &taken);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(fresh->parent(), hats[0]->parent());
    EXPECT_LT(glm::distance(fresh->transform().position(), place), 1e-4f);
    const Triggers& f = *fresh->GetComponent<Triggers>();
    EXPECT_EQ(f.itemFromShop, Yes_No::Yes);
    // These numbers are not part of the template, so matching values show that they were carried
    // over from the taken hat.
    EXPECT_EQ(f.shopNum, 1);
    EXPECT_EQ(f.num, 1);
    EXPECT_EQ(f.matNum, 2);
    EXPECT_EQ(OnShelf(*d.building, 0), hats[0]);  // the rest of the shelf is untouched
}
