// Physics as the game relies on it: the targeting ray, trigger volumes, thrown and fired
// objects hitting things, and bodies frozen by the kinematic switch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Writes every contact callback it gets into a shared list as "Receiver:Kind:Other".
class ContactLog : public Component {
    CHECKPOINT_COMPONENT(ContactLog)
  public:
    // While this is null, Write drops its line, but collisions still fills up. A listener without
    // a shared list can therefore be asked what it hit, though not in what order objects heard of
    // it.
    std::vector<std::string>* out = nullptr;
    std::vector<Collision> collisions;
    // Runs after the Enter line has been written, so that line stays in the list even when the
    // hook switches objects off or destroys them. Stay, Exit and collision reports do not call it.
    std::function<void(Collider&)> onEnter;

    void OnTriggerEnter(Collider& other) override {
        Write("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Write("Stay", other); }
    void OnTriggerExit(Collider& other) override { Write("Exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        // A copy is kept because the reference is only good for the length of the callback, while
        // the tests look at point, normal and velocity many steps later.
        collisions.push_back(c);
        Write("Collision", *c.collider);
    }

  private:
    void Write(const char* kind, Collider& other) {
        if (out) out->push_back(gameObject().name + ":" + kind + ":" + other.gameObject().name);
    }
};

// What a fired nail does on impact: kinematic, collider off, stuck to what it hit.
class NailStopper : public Component {
    CHECKPOINT_COMPONENT(NailStopper)
  public:
    void OnCollisionEnter(const Collision& c) override {
        // Both lookups are used without a null check, so this component needs a Rigidbody and a
        // SphereCollider on the same object. A nail built with a capsule would crash here.
        gameObject().GetComponent<Rigidbody>()->isKinematic = true;
        gameObject().GetComponent<SphereCollider>()->SetEnabled(false);
        // Passing true keeps the nail where it is in the world. In the test below it stops near z
        // = 2.4 and the client stands at z = 3; taken as a local position, the same 2.4 would put
        // it at 5.4.
        gameObject().SetParent(c.gameObject.get(), true);
    }
};

// GoogleTest builds a new fixture for each test, so the world and the log start out empty. Tests
// that run through a table build a World for each row instead, which keeps contacts and objects of
// one row out of the next.
class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::Main().SetConsole(false); }
    void TearDown() override { Log::Main().SetConsole(true); }

    // The size is the full edge length: a box of size 2 at z = 5 has its near face at z = 4.
    // Without a later call to Body the box is static, which decides whom it can report contacts
    // with.
    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1)) {
        GameObject& g = w.CreateObject(name);
        g.transform().localPosition = position;
        g.AddComponent<BoxCollider>().size = size;
        return g;
    }
    // With the defaults this makes a dynamic body that falls. Pass kinematic = true for something
    // moved through its transform, or gravity = false for something that should keep the velocity
    // it is given.
    Rigidbody& Body(GameObject& g, bool kinematic = false, bool gravity = true) {
        auto& rb = g.AddComponent<Rigidbody>();
        rb.isKinematic = kinematic;
        rb.useGravity = gravity;
        return rb;
    }
    ContactLog& Listen(GameObject& g) {
        auto& l = g.AddComponent<ContactLog>();
        // All listeners made here write to the same list, so a test can compare the order in which
        // different objects are told, not just what each one hears.
        l.out = &log;
        return l;
    }
    // Runs exactly n fixed steps of 0.02 s.
    void FixedSteps(int n) {
        // Step takes the length of a frame, and a frame can hold no fixed step or several. Handing
        // it exactly one fixed step length makes each call count as one.
        for (int i = 0; i < n; ++i) w.Step(w.time().fixedDeltaTime);
    }
    // Reading also empties the list, so each check sees just the reports made since the previous
    // one.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    bool Ray(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float distance = 100,
             uint32_t mask = Physics::kDefaultRaycastLayers) {
        // Raycast is not told which world to search. The table tests that build their own World
        // therefore put nothing into w.
        return Physics::Raycast(origin, direction, distance, mask, hit);
    }

    World w;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- rays

TEST_F(PhysicsTest, RayReportsTheClosestHitWithItsDetails) {
    // Far is made before Near, so a ray that returned the first collider made would name the wrong
    // one. Aside covers x from 4.5 to 5.5 and lies clear of the ray.
    Box("Far", {0, 0, 10});
    GameObject& near = Box("Near", {0, 0, 5}, {2, 2, 2});
    Box("Aside", {5, 0, 3});

    RaycastHit hit;
    ASSERT_TRUE(Ray({0, 0, 0}, {0, 0, 2}, hit));  // the direction need not be of unit length
    EXPECT_EQ(hit.gameObject.get(), &near);
    EXPECT_EQ(hit.collider.get(), near.GetComponent<BoxCollider>());
    EXPECT_FALSE(hit.rigidbody);
    // The near face is at 5 - 1 = 4. The direction has length 2, so a distance counted in
    // multiples of it would come out as 2; the result has to be in world units.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.point, glm::vec3(0, 0, 4)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 0, -1)), 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, RayHitsAndMissesByLayerSwitchAndLength) {
    struct Case {
        const char* name;
        std::function<void(GameObject& target)> arrange;
        uint32_t mask;
        float distance;
        bool hits;
    };
    // The unit box at z = 5 has its near face at 4.5, so a length of 4.4 ends 0.1 short. The
    // default mask leaves out layer 2 but a mask that names the layer still finds it, and triggers
    // count as hits for this kind of ray.
    const std::vector<Case> cases = {
        {"plain hit", [](GameObject&) {}, Physics::kDefaultRaycastLayers, 100, true},
        {"too short", [](GameObject&) {}, Physics::kDefaultRaycastLayers, 4.4f, false},
        {"ignore layer", [](GameObject& g) { g.SetLayer(2); }, Physics::kDefaultRaycastLayers, 100,
         false},
        {"ignore layer named in the mask", [](GameObject& g) { g.SetLayer(2); },
         Physics::kAllLayers, 100, true},
        {"layer outside the mask", [](GameObject& g) { g.SetLayer(8); },
         Physics::LayerBit(0) | Physics::LayerBit(9), 100, false},
        {"layer inside the mask", [](GameObject& g) { g.SetLayer(9); }, Physics::LayerBit(9), 100,
         true},
        {"collider disabled",
         [](GameObject& g) { g.GetComponent<BoxCollider>()->SetEnabled(false); },
         Physics::kDefaultRaycastLayers, 100, false},
        {"object inactive", [](GameObject& g) { g.SetActive(false); },
         Physics::kDefaultRaycastLayers, 100, false},
        {"trigger", [](GameObject& g) { g.GetComponent<BoxCollider>()->isTrigger = true; },
         Physics::kDefaultRaycastLayers, 100, true},
        {"zero length", [](GameObject&) {}, Physics::kDefaultRaycastLayers, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World fresh;
        GameObject& target = fresh.CreateObject("Target");
        target.transform().localPosition = {0, 0, 5};
        target.AddComponent<BoxCollider>();
        // The change is made after the collider exists and before the first step, so each row
        // checks the state in which the object first enters a simulated step.
        c.arrange(target);
        fresh.Step(0.02);
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, c.distance, c.mask, hit), c.hits);
    }
}

TEST_F(PhysicsTest, RayLooksThroughOtherLayersToWhatIsBehind) {
    GameObject& flying = Box("FlyingTool", {0, 0, 3});
    // The mask has to filter before the nearest hit is chosen. Picking the tool at 2.5 and then
    // rejecting its layer would give a miss instead of the client at 5.5.
    flying.SetLayer(Physics::kIgnoreRaycastLayer);
    GameObject& client = Box("Client", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Ray({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject.get(), &client);
}

// What a shot would strike: the ray for solids passes through a trigger volume (a client's own
// aiming box) to the solid body behind it, and still stops at the first solid.
TEST_F(PhysicsTest, RayForSolidsPassesThroughTriggers) {
    GameObject& aimBox = Box("AimBox", {0, 0, 3}, {2, 2, 2});
    aimBox.GetComponent<BoxCollider>()->isTrigger = true;
    // The body lies wholly inside the aiming box, which spans z from 2 to 4, while the body spans
    // 3.3 to 3.7. The ray enters the trigger first and is still inside it when it meets the solid.
    GameObject& body = Box("Body", {0, 0, 3.5f}, {0.4f, 0.4f, 0.4f});
    Box("Wall", {0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Ray({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject.get(), &aimBox);
    ASSERT_TRUE(Physics::RaycastSolid({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.gameObject.get(), &body);
    EXPECT_NEAR(hit.distance, 3.3f, 1e-3f);
    // Layers and length hold as for any ray.
    EXPECT_FALSE(Physics::RaycastSolid({0, 0, 0}, {0, 0, 1}, 3.2f, Physics::kAllLayers, hit));
    // With the body's layer masked out, the ray for solids has two things to pass, the trigger and
    // the ignored body, before it reaches the wall at 7.5.
    body.SetLayer(Physics::kIgnoreRaycastLayer);
    ASSERT_TRUE(
        Physics::RaycastSolid({0, 0, 0}, {0, 0, 1}, 100, Physics::kDefaultRaycastLayers, hit));
    EXPECT_EQ(hit.gameObject->name, "Wall");
}

TEST_F(PhysicsTest, RaySeesSwitchesAtOnceAndMovesAfterSync) {
    GameObject& box = Box("Box", {0, 0, 5});
    RaycastHit hit;
    // No step or sync runs between the switch and the ray, so switching a collider has to take
    // effect for queries immediately.
    box.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Ray({0, 0, 0}, {0, 0, 1}, hit));
    box.GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Ray({0, 0, 0}, {0, 0, 1}, hit));

    box.transform().localPosition = {3, 0, 5};
    box.transform().localScale = {8, 1, 1};  // still across the ray after the move
    // No fixed step has run since the move, so this call alone must carry the new position and
    // scale to the collider. At x = 3 and 8 wide, the box covers x from -1 to 7 and its near face
    // stays at 4.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Ray({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    box.transform().localScale = {1, 1, 1};
    // This time the fixed step does the syncing. Back at width 1 the box covers x from 2.5 to 3.5,
    // so a ray along x = 0 goes past it; a stale width of 8 would still be hit.
    FixedSteps(1);
    EXPECT_FALSE(Ray({0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsTest, RayFollowsParentsAndCentreOffsets) {
    GameObject& client = w.CreateObject("Client");
    client.transform().localPosition = {10, 0, 0};
    client.transform().localRotation = Euler(0, 90, 0);  // its forward is world +X
    client.transform().localScale = glm::vec3(2);
    GameObject& head = w.CreateObject("Head", &client);
    // The parent's scale of 2 applies to this offset as well, which puts the head at (10, 2, 0) in
    // the world.
    head.transform().localPosition = {0, 1, 0};
    auto& sphere = head.AddComponent<SphereCollider>();
    sphere.radius = 0.25f;      // 0.5 in the world
    sphere.center = {0, 0, 1};  // two units along the client's forward: world (12, 2, 0)
    FixedSteps(1);
    RaycastHit hit;
    ASSERT_TRUE(Ray({12, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject.get(), &head);
    // The ball's centre is at height 2 and its radius in the world is 0.25 * 2 = 0.5, so the ray
    // from above meets its top at 2.5. Forgetting the scale on the radius would give 2.25.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
}

TEST_F(PhysicsTest, RayMeetsEachShapeOnItsSurface) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build;  // the object stands at (0, 0, 5)
        glm::vec3 origin, direction;
        bool hits;
        float distance;
        glm::vec3 normal;
    };
    // Returns a builder for the table. The inner lambda copies the three numbers because it runs
    // later, when these parameters are gone. Directions 0, 1 and 2 lay the capsule along X, Y and
    // Z, and the height includes both round caps.
    auto capsule = [](float radius, float height, int direction) {
        return [=](GameObject& g) {
            auto& c = g.AddComponent<CapsuleCollider>();
            c.radius = radius;
            c.height = height;
            c.direction = direction;
        };
    };
    // Half the chord is sqrt(0.25 - 0.09) = 0.4, so the surface is met at 4.6. That point is (0.3,
    // -0.4) from the axis in X and Z; divided by the radius 0.5 this gives the expected normal
    // (0.6, 0, -0.8).
    const float side = 5 - std::sqrt(0.25f - 0.09f);  // a ball of 0.5 met 0.3 off its centre
    const std::vector<Case> cases = {
        {"box turned a quarter",
         [](GameObject& g) {
             // The quarter turn lays the box's length of 2 along the ray, so its near face is at 5
             // - 1 = 4. If the rotation were ignored, the hit would come at 4.5.
             g.transform().localRotation = Euler(0, 90, 0);
             g.AddComponent<BoxCollider>().size = {2, 1, 1};
         },
         {0, 0, 0},
         {0, 0, 1},
         true,
         4,
         {0, 0, -1}},
        {"box edge-on from above",
         [](GameObject& g) {
             g.AddComponent<BoxCollider>().size = {2, 1, 1};
         },
         {0.9f, 3, 5},
         {0, -1, 0},
         true,
         2.5f,
         {0, 1, 0}},
        {"scaled ball",
         [](GameObject& g) {
             g.transform().localScale = glm::vec3(2);
             g.AddComponent<SphereCollider>();
         },
         {0, 0, 0},
         {0, 0, 1},
         true,
         4,
         {0, 0, -1}},
        {"ball passed by",
         [](GameObject& g) { g.AddComponent<SphereCollider>(); },
         {0.6f, 0, 0},
         {0, 0, 1},
         false,
         0,
         {}},
        {"upright capsule's top cap",
         capsule(0.5f, 2, 1),
         {0, 10, 5},
         {0, -1, 0},
         true,
         9,
         {0, 1, 0}},
        {"upright capsule's side, off centre",
         capsule(0.5f, 2, 1),
         {0.3f, 0.4f, 0},
         {0, 0, 1},
         true,
         side,
         {0.6f, 0, -0.8f}},
        {"capsule lying along the ray",
         capsule(0.5f, 3, 2),
         {0, 0, 0},
         {0, 0, 1},
         true,
         3.5f,
         {0, 0, -1}},
        {"capsule past its cap", capsule(0.5f, 2, 1), {0, 1.6f, 0}, {0, 0, 1}, false, 0, {}},
        {"capsule lying across, stretched",
         [&](GameObject& g) {
             // Stretching along the capsule's own axis lengthens it to 6 but leaves its radius at
             // 0.5, since the radius follows the other two axes. The straight part then ends at 3
             // - 0.5 = 2.5, and the ray at x = 2.4 still meets the flat side at 4.5.
             g.transform().localScale = {3, 1, 1};
             capsule(0.5f, 2, 0)(g);
         },
         {2.4f, 0, 0},
         {0, 0, 1},
         true,
         4.5f,
         {0, 0, -1}},  // the cap starts at 2.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World fresh;
        GameObject& g = fresh.CreateObject("Shape");
        g.transform().localPosition = {0, 0, 5};
        c.build(g);
        RaycastHit hit;
        // No step has run in this world, so colliders must be visible to a ray as soon as they are
        // set up. The assertion also keeps the checks below from reading a hit that was not filled
        // in.
        ASSERT_EQ(Physics::Raycast(c.origin, c.direction, hit), c.hits);
        // Rows that miss carry placeholder values for distance and normal, which must not be
        // compared.
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // Works as a check on the point because every direction in the table has length 1.
        EXPECT_NEAR(glm::distance(hit.point, c.origin + c.direction * c.distance), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0, 1e-3f);
    }
}

TEST_F(PhysicsTest, RayNamesThePartOfABodyItHits) {
    GameObject& thrown = w.CreateObject("Thrown");
    auto& handle = thrown.AddComponent<CapsuleCollider>();
    handle.radius = 0.1f;
    handle.height = 1;
    handle.direction = 0;
    auto& head = thrown.AddComponent<BoxCollider>();
    // The offset leaves a gap between the two parts: the handle covers x from -0.5 to 0.5 and the
    // head from 1.75 to 2.25. A ray at x = 2 or x = 0.3 can therefore touch just one of them.
    head.center = {2, 0, 0};
    head.size = glm::vec3(0.5f);
    // The body is added after its colliders, and hits on either part must still name it.
    Rigidbody& rb = Body(thrown, false, false);
    RaycastHit hit;
    ASSERT_TRUE(Ray({2, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), &head);
    EXPECT_EQ(hit.rigidbody.get(), &rb);
    ASSERT_TRUE(Ray({0.3f, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), &handle);
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
}

TEST_F(PhysicsTest, RayFromInsideAColliderIgnoresIt) {
    GameObject& player = w.CreateObject("Player");
    player.AddComponent<CapsuleCollider>();
    GameObject& desk = Box("Desk", {0, 0, 3});
    RaycastHit hit;
    // The ray starts 0.2 above the middle of the player's capsule and has to leave it on the way
    // out. The first thing to report is the desk, whose near face is at 2.5.
    ASSERT_TRUE(Ray({0, 0.2f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject.get(), &desk);
}

TEST_F(PhysicsTest, RayWithoutAnythingToHit) {
    RaycastHit hit;
    // An arbitrary mark that no ray here would produce; if a failed ray wrote to the result, the
    // last check would see it change.
    hit.distance = 7;
    EXPECT_FALSE(Ray({0, 0, 0}, {0, 0, 1}, hit));  // no physics in this world yet
    Box("Box", {0, 0, 5});
    // A direction of zero length has no way to be normalised, so it must count as a miss and not
    // as an error. The next two rays fail for other reasons: one points away from the box, the
    // other has a negative length.
    EXPECT_FALSE(Ray({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Ray({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_FALSE(Ray({0, 0, 0}, {0, 0, 1}, hit, -1));
    EXPECT_EQ(hit.distance, 7);  // untouched on a miss
}

// ---------------------------------------------------------------- triggers

TEST_F(PhysicsTest, BodyCrossingATriggerEntersStaysAndExitsOnBothSides) {
    struct Case {
        const char* name;
        bool kinematic;
    };
    for (const Case& c : {Case{"kinematic, moved by game code", true},
                          Case{"dynamic, moved by its velocity", false}}) {
        SCOPED_TRACE(c.name);
        World fresh;
        std::vector<std::string> lines;
        GameObject& gate = fresh.CreateObject("Gate");
        gate.AddComponent<BoxCollider>().isTrigger = true;
        gate.AddComponent<ContactLog>().out = &lines;
        GameObject& item = fresh.CreateObject("Item");
        item.transform().localPosition = {-3, 0, 0};
        item.AddComponent<SphereCollider>().radius = 0.25f;
        item.AddComponent<ContactLog>().out = &lines;
        auto& rb = item.AddComponent<Rigidbody>();
        rb.isKinematic = c.kinematic;
        rb.useGravity = false;
        rb.velocity = {5, 0, 0};  // 0.1 per step; ignored while kinematic
        std::vector<int> entered, exited;
        for (int step = 0; step < 60; ++step) {
            // A kinematic body is not moved by its velocity, so the test shifts it by the same 0.1
            // per step that the dynamic one covers by itself. Both rows can then share the
            // expected step numbers.
            if (c.kinematic) item.transform().localPosition.x += 0.1f;
            // Cleared before each step so that the reports can be tied to the step that made them.
            lines.clear();
            fresh.Step(0.02);
            for (auto& l : lines) {
                if (l == "Gate:Enter:Item") entered.push_back(step);
                if (l == "Gate:Exit:Item") exited.push_back(step);
            }
            // Every report reaches both objects: "Gate:Kind:Item" then "Item:Kind:Gate".
            if (!lines.empty()) {
                // Exactly two lines also means that a step with an Enter or an Exit has no Stay
                // beside it: each pair gets one kind of report per step.
                ASSERT_EQ(lines.size(), 2u);
                // Cuts "Gate:" from the front and ":Item" from the back, five characters each.
                // "Gate:Enter:Item" has 15 characters, which leaves the five of "Enter".
                const std::string kind = lines[0].substr(5, lines[0].size() - 10);
                EXPECT_EQ(lines[1], "Item:" + kind + ":Gate");
            }
        }
        ASSERT_EQ(entered.size(), 1u);
        ASSERT_EQ(exited.size(), 1u);
        // The ball (radius 0.25) meets the unit box after 2.25 of travel and leaves after 3.75.
        EXPECT_NEAR(entered[0], 22, 1);
        // After step s the ball has travelled (s + 1) * 0.1. It passes 2.25 in step 22 and 3.75 in
        // step 37, counted from zero.
        EXPECT_NEAR(exited[0], 37, 2);
    }
}

TEST_F(PhysicsTest, TriggerStaysOnceEveryFixedStep) {
    GameObject& gate = Box("Gate", {0, 0, 0});
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    Listen(gate);
    GameObject& player = Box("Player", {0, 0, 0}, glm::vec3(0.5f));
    Body(player, true);
    FixedSteps(1);
    EXPECT_EQ(Take(), (Lines{"Gate:Enter:Player"}));
    w.Step(0.01);  // no fixed step in this frame
    // Together with the frame before, this makes up 0.02 s, so one fixed step runs here. With the
    // two from the next frame that gives three Stay lines: they follow fixed steps, not frames.
    w.Step(0.01);
    w.Step(0.04);  // two
    EXPECT_EQ(Take(), (Lines{"Gate:Stay:Player", "Gate:Stay:Player", "Gate:Stay:Player"}));
}

TEST_F(PhysicsTest, WhichTouchingPairsReport) {
    enum Kind { Static, Kinematic, Dynamic };
    struct Side {
        Kind kind;
        bool trigger;
    };
    struct Case {
        Side a, b;
        Lines reports;  // what A hears in the first step
    };
    // Two rules show in these rows. A pair with a trigger reports once either side has a
    // Rigidbody, even a kinematic one; two solids report only if at least one is dynamic. Two
    // static sides stay silent in both cases.
    const std::vector<Case> cases = {
        {{Static, true}, {Static, false}, {}},
        {{Static, true}, {Static, true}, {}},
        {{Static, true}, {Kinematic, false}, {"A:Enter:B"}},
        {{Static, true}, {Dynamic, false}, {"A:Enter:B"}},
        {{Kinematic, true}, {Static, false}, {"A:Enter:B"}},
        {{Kinematic, true}, {Static, true}, {"A:Enter:B"}},
        {{Static, false}, {Kinematic, false}, {}},
        {{Kinematic, false}, {Kinematic, false}, {}},
        {{Static, false}, {Dynamic, false}, {"A:Collision:B"}},
        {{Kinematic, false}, {Dynamic, false}, {"A:Collision:B"}},
        {{Dynamic, false}, {Dynamic, false}, {"A:Collision:B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a.kind << c.a.trigger << "-" << c.b.kind << c.b.trigger);
        World fresh;
        std::vector<std::string> lines;
        auto make = [&](const char* name, Side side, float x) {
            GameObject& g = fresh.CreateObject(name);
            g.transform().localPosition = {x, 0, 0};
            g.AddComponent<BoxCollider>().isTrigger = side.trigger;
            // Static means having no Rigidbody at all, not a body with a special setting.
            if (side.kind != Static) {
                auto& rb = g.AddComponent<Rigidbody>();
                rb.isKinematic = side.kind == Kinematic;
                rb.useGravity = false;
            }
            g.AddComponent<ContactLog>().out = &lines;
        };
        make("A", c.a, 0);
        make("B", c.b, 0.9f);  // overlapping by 0.1
        fresh.Step(0.02);
        // B hears the same contact from its own side, so its lines are dropped and the table needs
        // to list only what A hears.
        std::erase_if(lines, [](const std::string& l) { return l.starts_with("B:"); });
        EXPECT_EQ(lines, c.reports);
        // The contact is counted once per pair although both objects are told about it. Pairs that
        // report nothing are not counted either.
        EXPECT_EQ(fresh.GetSystem<PhysicsWorld>()->contactCount(), c.reports.empty() ? 0 : 1);
    }
}

TEST_F(PhysicsTest, TriggerTellsWhichPartOfABodyEntered) {
    // The gate covers x from 1.5 to 2.5. The head of the hammer falls inside that range, while the
    // handle ends at x = 0.5 and passes well beside it.
    GameObject& gate = Box("Gate", {2, -3, 0});
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    ContactLog& gateLog = Listen(gate);
    std::vector<Collider*> entered;
    gateLog.onEnter = [&](Collider& other) { entered.push_back(&other); };
    // A hammer falling on its side: only the head passes through the gate.
    GameObject& hammer = w.CreateObject("Hammer");
    auto& handle = hammer.AddComponent<CapsuleCollider>();
    handle.radius = 0.1f;
    handle.height = 1;
    handle.direction = 0;
    auto& head = hammer.AddComponent<BoxCollider>();
    head.center = {2, 0, 0};
    head.size = glm::vec3(0.5f);
    Body(hammer);
    // 60 steps are 1.2 s, in which the hammer falls about 7 units, well below the gate at -3. That
    // leaves time for a wrong second entry to show up.
    FixedSteps(60);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], &head);
}

TEST_F(PhysicsTest, FlippingTheTriggerSwitchWhileTouching) {
    // The water gun makes a client's collider solid while a thrown item sits in it.
    GameObject& client = Box("Client", {0, 0, 0});
    client.GetComponent<BoxCollider>()->isTrigger = true;
    Listen(client);
    // The item reaches from x = 0.45 to 0.95 and the client ends at 0.5, so they overlap by 0.05
    // from the start. With gravity off and no velocity the item stays there while the collider is
    // a trigger.
    GameObject& item = Box("Item", {0.7f, 0, 0}, glm::vec3(0.5f));
    Body(item, false, false);
    Listen(item);
    FixedSteps(2);
    EXPECT_EQ(Take(), (Lines{"Client:Enter:Item", "Item:Enter:Client", "Client:Stay:Item",
                             "Item:Stay:Client"}));
    client.GetComponent<BoxCollider>()->isTrigger = false;
    // One step has to end the old contact and start the new one, with both Exit lines ahead of the
    // Collision lines. Unlike switching a collider off, turning a trigger solid does report the
    // Exit.
    FixedSteps(1);
    EXPECT_EQ(Take(), (Lines{"Client:Exit:Item", "Item:Exit:Client", "Client:Collision:Item",
                             "Item:Collision:Client"}));
}

TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsContactsSilently) {
    struct Case {
        const char* name;
        // Gets the player in every row, but the last row uses it just to reach the world and find
        // the gate, so both sides of the contact get switched off in turn.
        std::function<void(GameObject& player, bool on)> turn;
    };
    const std::vector<Case> cases = {
        {"collider switch",
         [](GameObject& p, bool on) { p.GetComponent<BoxCollider>()->SetEnabled(on); }},
        {"object active flag", [](GameObject& p, bool on) { p.SetActive(on); }},
        {"trigger's own switch",
         [](GameObject& p, bool on) {
             p.world().Find("Gate")->GetComponent<BoxCollider>()->SetEnabled(on);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World fresh;
        std::vector<std::string> lines;
        GameObject& gate = fresh.CreateObject("Gate");
        gate.AddComponent<BoxCollider>().isTrigger = true;
        gate.AddComponent<ContactLog>().out = &lines;
        GameObject& player = fresh.CreateObject("Player");
        player.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
        player.AddComponent<Rigidbody>().isKinematic = true;
        fresh.Step(0.02);
        EXPECT_EQ(lines, (Lines{"Gate:Enter:Player"}));

        lines.clear();
        c.turn(player, false);
        fresh.Step(0.02);
        // A second step catches an Exit that comes late. The gate gets none at all, so code that
        // counts objects inside a trigger cannot rely on every Enter being matched by an Exit.
        fresh.Step(0.02);
        EXPECT_TRUE(lines.empty());
        c.turn(player, true);
        fresh.Step(0.02);
        fresh.Step(0.02);
        // Switching back on while still overlapping starts a new contact: Enter comes again before
        // the first Stay, as if the player had just arrived.
        EXPECT_EQ(lines, (Lines{"Gate:Enter:Player", "Gate:Stay:Player"}));

        // Off inside, moved out, on again: nothing at all.
        lines.clear();
        c.turn(player, false);
        player.transform().localPosition = {5, 0, 0};
        fresh.Step(0.02);
        c.turn(player, true);
        fresh.Step(0.02);
        EXPECT_TRUE(lines.empty());
    }
}

TEST_F(PhysicsTest, CallbacksMayDeactivateOrDestroyWhatTheyTouch) {
    // A gate that swallows whatever enters it, while two things enter in the same step.
    GameObject& gate = Box("Gate", {0, 0, 0}, glm::vec3(4));
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    ContactLog& gateLog = Listen(gate);
    GameObject& a = Box("A", {-1, 0, 0}, glm::vec3(0.5f));
    Body(a, true);
    ContactLog& aLog = Listen(a);
    GameObject& b = Box("B", {1, 0, 0}, glm::vec3(0.5f));
    Body(b, true);
    Listen(b);
    // Runs in the middle of reporting, while the rest of this step's contacts are still waiting.
    // The reporting loop therefore has to check each receiver again before calling it, not rely on
    // a list made before the first callback.
    gateLog.onEnter = [&](Collider& other) {
        if (&other.gameObject() == &a) {
            // Deactivating A silences it at once; destroying B happens at the end of the frame
            // but B leaves the game now.
            a.SetActive(false);
            w.Destroy(b);
        }
    };
    aLog.onEnter = [&](Collider&) { FAIL() << "A was deactivated before its turn"; };
    FixedSteps(1);
    // Undisturbed, this step would produce four lines, two for each pair. Switching A off removes
    // its own Enter, and destroying B removes both lines of the second pair. This depends on the
    // pair with A being reported first.
    EXPECT_EQ(Take(), (Lines{"Gate:Enter:A"}));
    FixedSteps(2);
    EXPECT_TRUE(Take().empty());
    // No contact may be left behind for the deactivated or the destroyed object, or later steps
    // would go on using a collider that is gone.
    EXPECT_EQ(w.GetSystem<PhysicsWorld>()->contactCount(), 0);
    EXPECT_EQ(w.Find("B"), nullptr);
}

TEST_F(PhysicsTest, TriggerRidingWithABodyIsCarriedAlong) {
    GameObject& gate = Box("Gate", {0, -5, 0});
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    Listen(gate);
    GameObject& bees = w.CreateObject("Bees");
    auto& swarm = bees.AddComponent<SphereCollider>();
    // The body's one collider is a trigger, so nothing can stop the fall; the bees still have to
    // be moved by gravity and reported as a body.
    swarm.isTrigger = true;
    swarm.radius = 0.3f;
    Rigidbody& rb = Body(bees);
    FixedSteps(70);  // falls 5 units in about 1 s
    const Lines lines = Take();
    // Must stop the test if nothing was heard, because front() on an empty list is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Gate:Enter:Bees");
    EXPECT_LT(bees.transform().position().y, -5.0f);
    // Free fall for 1.4 s gives a speed of almost 14. A value near zero would mean that the gate
    // had held the bees up like a solid.
    EXPECT_LT(rb.velocity.y, -5.0f);
}

// ---------------------------------------------------------------- collisions

TEST_F(PhysicsTest, ProjectileHitsAWallOnce) {
    GameObject& wall = Box("Wall", {0, 1, 10}, {4, 4, 0.5f});
    ContactLog& wallLog = Listen(wall);
    GameObject& nail = w.CreateObject("Nail");
    nail.transform().localPosition = {0, 1, 0};
    auto& shaft = nail.AddComponent<CapsuleCollider>();
    shaft.radius = 0.05f;
    shaft.height = 0.3f;
    shaft.direction = 2;
    Rigidbody& rb = Body(nail, false, false);
    rb.mass = 0.5f;
    ContactLog& nailLog = Listen(nail);
    // An impulse is divided by the mass and added to the velocity at once: 10 / 0.5 = 20. The next
    // line checks it before any step has run.
    rb.AddForce({0, 0, 10}, ForceMode::Impulse);
    EXPECT_EQ(rb.velocity, glm::vec3(0, 0, 20));

    // The nail needs about half a second to reach the wall. The remaining steps check that lying
    // against it brings no further reports.
    FixedSteps(100);
    // Both sides hear of it, in the order the colliders were made.
    EXPECT_EQ(Take(), (Lines{"Wall:Collision:Nail", "Nail:Collision:Wall"}));
    ASSERT_EQ(nailLog.collisions.size(), 1u);
    const Collision& hit = nailLog.collisions[0];
    EXPECT_EQ(hit.gameObject.get(), &wall);
    EXPECT_EQ(hit.collider.get(), wall.GetComponent<BoxCollider>());
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_NEAR(hit.point.z, 9.75f, 0.05f);
    // In the nail's own report the normal points from the wall back towards the nail.
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 0, -1)), 0.0f, 0.01f);
    // This is the speed from before the impact, although the solver has slowed the nail by the
    // time anyone reads it. It is the receiver's velocity minus the other's: +20 for the nail, and
    // -20 in the wall's report below.
    EXPECT_NEAR(glm::distance(hit.relativeVelocity, glm::vec3(0, 0, 20)), 0.0f, 0.01f);
    ASSERT_EQ(wallLog.collisions.size(), 1u);
    EXPECT_EQ(wallLog.collisions[0].rigidbody.get(), &rb);
    EXPECT_NEAR(glm::distance(wallLog.collisions[0].relativeVelocity, glm::vec3(0, 0, -20)), 0,
                0.01f);
    // Stopped at the wall, not through it.
    EXPECT_LT(nail.transform().position().z, 9.75f);
    EXPECT_LT(rb.velocity.z, 1.0f);
}

TEST_F(PhysicsTest, FastProjectileDoesNotPassThroughAThinWall) {
    Box("Wall", {0, 0, 5}, {4, 4, 0.1f});
    GameObject& bullet = w.CreateObject("Bullet");
    bullet.AddComponent<SphereCollider>().radius = 0.05f;
    Rigidbody& rb = Body(bullet, false, false);
    Listen(bullet);
    rb.velocity = {0, 0, 200};  // 4 units per step
    // The wall covers z from 4.95 to 5.05. Checked just at the ends of steps, the bullet would be
    // at 4 and then at 8, overlapping it at neither, so the hit has to be found along the path
    // between.
    FixedSteps(10);
    EXPECT_EQ(Take(), (Lines{"Bullet:Collision:Wall"}));
    EXPECT_LT(bullet.transform().position().z, 5.0f);
}

// A thin shot along +Z (a rocket, a nail), listening for what it hits.
ContactLog& Shot(World& world, const char* name, glm::vec3 at, float radius, float length,
                 float speed) {
    GameObject& g = world.CreateObject(name);
    g.transform().localPosition = at;
    auto& shape = g.AddComponent<CapsuleCollider>();
    shape.radius = radius;
    shape.height = length;
    shape.direction = 2;
    auto& rb = g.AddComponent<Rigidbody>();
    rb.mass = 0.2f;
    rb.useGravity = false;
    rb.velocity = {0, 0, speed};
    return g.AddComponent<ContactLog>();
}

// A rocket fired at a client's body from a step or less away, straight at it or glancing off
// its side: however fast, the impact is reported, though the solver stops or turns the rocket
// aside before the two ever overlap.
TEST_F(PhysicsTest, FastProjectileReportsAHitStraightOnAndGlancing) {
    for (float speed : {10.0f, 50.0f, 250.0f})
        for (float offCentre : {0.0f, 0.15f}) {
            SCOPED_TRACE(std::to_string(speed) + " m/s, " + std::to_string(offCentre) + " off");
            World world;
            GameObject& spine = world.CreateObject("Spine");
            auto& body = spine.AddComponent<CapsuleCollider>();
            body.radius = 0.22f;
            body.height = 0.7f;
            // The rocket's nose starts at -0.55 and the body's front is at -0.22, a gap of 0.33. A
            // step covers 0.2 at 10 m/s, 1 at 50 and 5 at 250. The offset of 0.15 is below the
            // summed radii of 0.27, so the glancing shot still has to touch.
            ContactLog& heard = Shot(world, "Rocket", {offCentre, 0, -0.8f}, 0.05f, 0.5f, speed);
            for (int i = 0; i < 20; ++i) world.Step(world.time().fixedDeltaTime);
            ASSERT_FALSE(heard.collisions.empty());
            // The first report is what counts. A rocket that slides along the body may make
            // further contacts, so their number is left open.
            EXPECT_EQ(heard.collisions.front().gameObject.get(), &spine);
        }
}

// A nail fired at a client's thin arm: on its own, or as one part of a client whose colliders
// move as one, and whether the client stands still or has just walked into place.
TEST_F(PhysicsTest, FastNailHitsAThinArmAloneOrInAGroup) {
    for (bool grouped : {false, true})
        for (bool walkedIn : {false, true})
            for (float speed : {20.0f, 60.0f, 150.0f, 400.0f}) {
                SCOPED_TRACE(std::string(grouped ? "grouped" : "alone") +
                             (walkedIn ? ", walked in, " : ", standing, ") + std::to_string(speed) +
                             " m/s");
                World world;
                GameObject& client = world.CreateObject("Client");
                if (grouped) client.AddComponent<ColliderGroup>();
                client.transform().localPosition = {walkedIn ? -5.0f : 0.0f, 0, 4};
                GameObject& arm = world.CreateObject("Arm", &client);
                arm.transform().localPosition = {0.28f, 1.1f, 0};
                auto& cap = arm.AddComponent<CapsuleCollider>();
                cap.radius = 0.07f;
                cap.height = 0.6f;
                auto& spine = client.AddComponent<CapsuleCollider>();
                spine.radius = 0.22f;
                spine.center = {0, 1.15f, 0};
                // The client's own box: a trigger around it all that shots fly through.
                auto& own = client.AddComponent<BoxCollider>();
                own.size = {0.8f, 1.8f, 0.4f};
                own.center = {0, 0.9f, 0};
                own.isTrigger = true;
                // A first step at the starting place lets the physics take in the colliders there.
                // The move and the second step then shift existing colliders, which is a different
                // case from creating them where they are hit. For a standing client the move
                // changes nothing.
                world.Step(world.time().fixedDeltaTime);
                client.transform().localPosition = {0, 0, 4};
                world.Step(world.time().fixedDeltaTime);
                // At the arm's side, to glance off it.
                ContactLog& heard = Shot(world, "Nail", {0.33f, 1.1f, 0}, 0.01f, 0.06f, speed);
                for (int i = 0; i < 30; ++i) world.Step(world.time().fixedDeltaTime);
                ASSERT_FALSE(heard.collisions.empty());
                EXPECT_EQ(heard.collisions.front().gameObject.get(), &arm);
            }
}

TEST_F(PhysicsTest, StoppingAProjectileInItsCallbackSticksItWhereItHit) {
    GameObject& nail = w.CreateObject("Nail");
    auto& shaft = nail.AddComponent<SphereCollider>();
    shaft.radius = 0.1f;
    Rigidbody& rb = Body(nail, false, false);
    rb.velocity = {0, 0, 10};
    ContactLog& nailLog = Listen(nail);
    // Needs the SphereCollider and the Rigidbody added above, which it looks up on impact.
    nail.AddComponent<NailStopper>();
    GameObject& client = Box("Client", {0, 0, 3});
    Listen(client);
    FixedSteps(30);
    ASSERT_EQ(nailLog.collisions.size(), 1u);
    // The nail hears first and switches its collider off; the client still hears of the hit.
    EXPECT_EQ(Take(), (Lines{"Nail:Collision:Client", "Client:Collision:Nail"}));
    EXPECT_EQ(nail.parent(), &client);
    const glm::vec3 stuck = nail.transform().position();
    // The ball touches the client's face at 2.5 when its centre is at 2.4. It moves 0.2 per step,
    // and the tolerance of 0.25 allows for stopping up to about a step away from the exact
    // contact.
    EXPECT_NEAR(stuck.z, 2.4f, 0.25f);
    client.transform().localPosition.x = 2;  // the client walks off with the nail in it
    FixedSteps(10);
    // The nail is now a child of the client and must follow it by exactly the same 2 units. A body
    // that still wrote its own simulated position back would stay behind.
    EXPECT_NEAR(glm::distance(nail.transform().position(), stuck + glm::vec3(2, 0, 0)), 0, 1e-4f);
    EXPECT_EQ(rb.velocity, glm::vec3(0));
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, KinematicSwitchFreezesABodyWhereItIs) {
    GameObject& ball = w.CreateObject("Ball");
    ball.AddComponent<SphereCollider>();
    Rigidbody& rb = Body(ball);
    FixedSteps(10);
    const float fallen = ball.transform().position().y;
    EXPECT_LT(fallen, -0.1f);
    EXPECT_LT(rb.velocity.y, -1.5f);

    rb.isKinematic = true;
    FixedSteps(1);
    // The fall had built up a speed of nearly 2. Turning kinematic discards it, so that it does
    // not come back when the switch is undone.
    EXPECT_EQ(rb.velocity, glm::vec3(0));
    const glm::vec3 frozen = ball.transform().position();
    // A push on a kinematic body is dropped, not saved up. If it were kept, the ball would shoot
    // upwards once released, and the last check of this test would fail.
    rb.AddForce({0, 100, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb.velocity, glm::vec3(0));
    FixedSteps(20);
    EXPECT_EQ(ball.transform().position(), frozen);

    // Game code may still carry it around, and letting go makes it fall from there.
    ball.transform().localPosition = {3, 0, 0};
    // This step runs while the ball is still kinematic, so the new place reaches the physics
    // before the release. The fall afterwards starts at x = 3 and from rest.
    FixedSteps(1);
    rb.isKinematic = false;
    FixedSteps(10);
    EXPECT_NEAR(ball.transform().position().x, 3, 1e-4f);
    EXPECT_LT(ball.transform().position().y, -0.1f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByMass) {
    struct Case {
        ForceMode mode;
        float mass;
        glm::vec3 push;
        glm::vec3 before;  // velocity at once, before any step
        glm::vec3 after;   // after one fixed step (no gravity)
    };
    // Impulse and VelocityChange act at once, and only the first divides by mass: 25 / 5 = 5
    // against 25. Force leaves the velocity alone until the step applies it. The last row shows a
    // mass of 0 counted as 0.0001, since 1 / 0.0001 = 10000, which avoids a division by zero.
    const std::vector<Case> cases = {
        {ForceMode::Impulse, 5, {0, 0, 25}, {0, 0, 5}, {0, 0, 5}},
        {ForceMode::VelocityChange, 5, {0, 0, 25}, {0, 0, 25}, {0, 0, 25}},
        {ForceMode::Force, 2, {100, 0, 0}, {0, 0, 0}, {1, 0, 0}},          // 100 N / 2 kg * 0.02 s
        {ForceMode::Impulse, 0, {0, 1, 0}, {0, 10000, 0}, {0, 10000, 0}},  // massless counts tiny
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        World fresh;
        GameObject& g = fresh.CreateObject("Item");
        auto& rb = g.AddComponent<Rigidbody>();  // no collider: moves but touches nothing
        rb.mass = c.mass;
        rb.useGravity = false;
        rb.AddForce(c.push, c.mode);
        EXPECT_EQ(rb.velocity, c.before);
        fresh.Step(0.02);
        EXPECT_NEAR(glm::distance(rb.velocity, c.after), 0, 1e-3f);
        // A force that was not cleared after its step would act again here and bring the third row
        // to 2 instead of 1.
        fresh.Step(0.02);
        EXPECT_NEAR(glm::distance(rb.velocity, c.after), 0, 1e-3f);  // forces do not linger
    }
}

TEST_F(PhysicsTest, ThrownItemLandsOnTheFloorAndRests) {
    // Centred half a unit below zero with a height of 1, the floor has its top at exactly y = 0.
    // The hat's resting height is then half its own edge, 0.2.
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Listen(floor);
    GameObject& hat = Box("Hat", {0, 2, 0}, glm::vec3(0.4f));
    Rigidbody& rb = Body(hat);
    rb.mass = 5;
    rb.AddForce(glm::vec3(0, 0, 1) * 25.0f, ForceMode::Impulse);
    FixedSteps(150);
    // A single line although the hat lies on the floor for most of the 3 seconds: a lasting
    // contact between solids is reported when it begins and not on later steps.
    EXPECT_EQ(Take(), (Lines{"Floor:Collision:Hat"}));
    EXPECT_NEAR(hat.transform().position().y, 0.2f, 0.05f);
    EXPECT_GT(hat.transform().position().z, 1.0f);
    EXPECT_LT(glm::length(rb.velocity), 0.1f);
}

TEST_F(PhysicsTest, TeleportingABodyMovesItThere) {
    GameObject& item = Box("Item", {0, 0, 0}, glm::vec3(0.4f));
    Rigidbody& rb = Body(item, false, false);
    rb.velocity = {1, 0, 0};
    FixedSteps(5);
    EXPECT_NEAR(item.transform().position().x, 0.1f, 1e-3f);
    // Written straight to the transform of a dynamic body. The physics has to notice that the
    // position was changed from outside and take it over instead of overwriting it with its own.
    item.transform().localPosition = {0, 3, 7};  // put back on the drop point
    FixedSteps(5);
    // The velocity survives the teleport: five more steps at speed 1 carry the item 0.1 along X
    // from the new place, just as they did from the old one.
    EXPECT_NEAR(glm::distance(item.transform().position(), glm::vec3(0.1f, 3, 7)), 0, 1e-3f);
}

TEST_F(PhysicsTest, DestroyingTheRigidbodyLeavesAStaticCollider) {
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Listen(floor);
    GameObject& tool = Box("Tool", {0, 3, 0}, glm::vec3(0.4f));
    Rigidbody& rb = Body(tool);
    FixedSteps(10);
    // The body lives on until the end of the frame, so rb must not be used after the next Step. A
    // frame of length zero completes the destruction without a fixed step that would let the tool
    // fall further.
    w.Destroy(rb);
    w.Step(0.0);  // destruction happens at the end of the frame
    const glm::vec3 there = tool.transform().position();
    // Two seconds are more than enough for the tool to fall about 2.8 units to the floor, so if
    // any simulated body were left, it would have landed by the end.
    FixedSteps(100);
    EXPECT_EQ(tool.transform().position(), there);
    EXPECT_EQ(tool.GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(Take().empty());  // never reached the floor
    RaycastHit hit;
    // The collider has to outlast the body it belonged to. The ray still finds it, now without a
    // Rigidbody in the result.
    ASSERT_TRUE(Ray(there + glm::vec3(0, 0, -5), {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject.get(), &tool);
    EXPECT_FALSE(hit.rigidbody);
}

TEST_F(PhysicsTest, BodyIgnoresCollidersOfItsOwnChildren) {
    // A falling tool whose grip is a child object with its own collider.
    GameObject& tool = Box("Tool", {0, 0, 0}, glm::vec3(0.4f));
    Body(tool);
    Listen(tool);
    GameObject& grip = Box("Grip", {0, 0, 0}, glm::vec3(0.2f));
    // The two boxes overlap completely. Treated as separate objects they would collide and push
    // the tool off its fall, so a child collider without a Rigidbody has to count as part of the
    // parent's body.
    grip.SetParent(&tool, false);
    Listen(grip);
    FixedSteps(25);  // half a second of free fall: 1.2 units
    EXPECT_NEAR(tool.transform().position().y, -0.5f * 9.81f * 0.5f * 0.5f, 0.1f);
    EXPECT_NEAR(glm::distance(grip.transform().position(), tool.transform().position()), 0, 1e-4f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, WorldTearsDownWithLiveBodiesAndContacts) {
    // Parents come before their children in the world's list, so the world frees a parent
    // while its child's collider is still registered.
    auto world = std::make_unique<World>();
    GameObject& parent = world->CreateObject("Parent");
    parent.AddComponent<BoxCollider>().isTrigger = true;
    parent.AddComponent<Rigidbody>().useGravity = false;
    GameObject& child = world->CreateObject("Child", &parent);
    child.AddComponent<SphereCollider>();
    // Stands at the origin like the parent and its child, so they overlap from the first step.
    GameObject& other = world->CreateObject("Other");
    other.AddComponent<BoxCollider>();
    other.AddComponent<Rigidbody>();
    for (int i = 0; i < 5; ++i) world->Step(0.02);
    // Makes sure that the teardown below really meets a contact in progress; without one the test
    // would pass without trying the hard case.
    EXPECT_GT(world->GetSystem<PhysicsWorld>()->contactCount(), 0);
    // There is nothing to compare afterwards. The test passes if freeing the world with bodies,
    // colliders and contacts still in place does not crash.
    world.reset();
    SUCCEED();
}

// ---------------------------------------------------------------- groups

// A client as the physics sees it: a marked root with a trigger box of its own, a head with a
// trigger capsule and a solid hat on the head.
struct GroupedClient {
    // These are references to objects in the world, so a copy of this struct names the same
    // objects. Once one of them is destroyed its member must not be used, though the others stay
    // usable.
    GameObject& root;
    GameObject& head;
    GameObject& hat;
};

// Heights above the client's place, which the tests below rely on: the own box reaches from 0 to
// 1, the head from 1.4 to 1.8 and the hat from 1.8 to 2. Seen from straight above, the hat hides
// the head and the middle of the box.
GroupedClient MakeGroupedClient(World& w, glm::vec3 at) {
    GameObject& root = w.CreateObject("Client");
    root.transform().localPosition = at;
    root.AddComponent<ColliderGroup>();
    auto& own = root.AddComponent<BoxCollider>();
    own.size = {0.6f, 1.0f, 0.4f};
    own.center = {0, 0.5f, 0};
    own.isTrigger = true;
    GameObject& head = w.CreateObject("Head", &root);
    head.transform().localPosition = {0, 1.6f, 0};
    auto& cap = head.AddComponent<CapsuleCollider>();
    cap.radius = 0.15f;
    cap.height = 0.4f;
    cap.isTrigger = true;
    GameObject& hat = w.CreateObject("Hat", &head);
    hat.transform().localPosition = {0, 0.3f, 0};
    hat.AddComponent<BoxCollider>().size = {0.4f, 0.2f, 0.4f};
    return {root, head, hat};
}

// What a ray straight down onto (x, z) hits first, by object name, and at what height.
std::pair<std::string, float> Downward(float x, float z) {
    RaycastHit hit;
    // The default mask lets triggers count, so the head and the own box can be found as well as
    // the solid hat. The ray runs from y = 10 down to -10, below everything these tests set up.
    if (!Physics::Raycast({x, 10, z}, {0, -1, 0}, 20, Physics::kDefaultRaycastLayers, hit))
        return {"nothing", 0.0f};
    return {hit.gameObject->name, hit.point.y};
}

TEST_F(PhysicsTest, GroupedCollidersFollowTheirObjectPartByPart) {
    GroupedClient c = MakeGroupedClient(w, {0, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(Downward(0, 0).first, "Hat");
    EXPECT_NEAR(Downward(0, 0).second, 2.0f, 1e-4f);

    // The client walks and turns: every part comes along.
    c.root.transform().localPosition = {4, 0, 2};
    c.root.transform().localRotation = Euler(0, 90, 0);
    FixedSteps(1);
    EXPECT_EQ(Downward(0, 0).first, "nothing");
    EXPECT_EQ(Downward(4, 2).first, "Hat");
    RaycastHit side;
    // At a height of 1.6 the ray passes above the own box and below the hat, so the head is all it
    // can meet. The head's surface is at 4 + 0.15 = 4.15.
    ASSERT_TRUE(Ray({10, 1.6f, 2}, {-1, 0, 0}, side));
    EXPECT_EQ(side.gameObject.get(), &c.head);
    EXPECT_NEAR(side.point.x, 4.15f, 1e-4f);
    // Beside the hat: the own box.
    EXPECT_EQ(Downward(4, 2.28f).first, "Client");  // the box's 0.6 now runs along world Z
    EXPECT_NEAR(Downward(4, 2.28f).second, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ChangesWithinAGroupAreSeen) {
    struct Case {
        const char* name;
        std::function<void(GroupedClient&)> change;
        std::string atOrigin;  // what a ray straight down at the client's place hits afterwards
        std::pair<float, float> elsewhere;
        std::string there;
    };
    // When the hat is moved, taken off or switched off, the ray at the client's place falls
    // through to the head. A grown client has a hat reaching 0.4 from the middle and a head
    // reaching 0.3, so 0.35 tells whether both size and offset were updated.
    const std::vector<Case> cases = {
        {"hat moved aside on the head",
         [](GroupedClient& c) {
             c.hat.transform().localPosition = {1, 0.3f, 0};
         },
         "Head",
         {1, 0},
         "Hat"},
        {"hat taken off onto the floor",
         [](GroupedClient& c) {
             c.hat.SetParent(nullptr, true);
             c.hat.transform().localPosition = {3, 0, 0};
         },
         "Head",
         {3, 0},
         "Hat"},
        {"client grown to twice its size",
         [](GroupedClient& c) { c.root.transform().localScale = glm::vec3(2); },
         "Hat",
         {0.35f, 0},  // the hat is 0.8 across now, the head 0.6
         "Hat"},
        {"hat switched off",
         [](GroupedClient& c) { c.hat.SetActive(false); },
         "Head",
         {0, 0},
         "Head"},
        {"hat made a trigger",
         [](GroupedClient& c) { c.hat.GetComponent<BoxCollider>()->isTrigger = true; },
         "Hat",
         {0, 0},
         "Hat"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        World fresh;
        GroupedClient c = MakeGroupedClient(fresh, {0, 0, 0});
        // The group has to be built with the hat in its first place before the change, otherwise
        // the row would test how a group is made and not how it is updated.
        fresh.Step(0.02);
        k.change(c);
        fresh.Step(0.02);
        EXPECT_EQ(Downward(0, 0).first, k.atOrigin);
        EXPECT_EQ(Downward(k.elsewhere.first, k.elsewhere.second).first, k.there);
        // And the group still walks as one, without what has left it.
        const bool hatLeft = c.hat.parent() == nullptr;
        // Moving the root shows that the group did not lose its link to the remaining parts. The
        // expected name is the same as before, 10 units further along Z, while a hat that has left
        // must still be at x = 3.
        c.root.transform().localPosition += glm::vec3(0, 0, 10);
        fresh.Step(0.02);
        EXPECT_EQ(Downward(0, 10).first, k.atOrigin);
        if (hatLeft) {
            EXPECT_EQ(Downward(3, 0).first, "Hat");
        }
    }
}

TEST_F(PhysicsTest, GroupedTriggersReportEachPartToABodyPassingThrough) {
    GroupedClient c = MakeGroupedClient(w, {0, 0, 0});
    Listen(c.root);
    Listen(c.head);
    GameObject& hand = w.CreateObject("Hand");
    hand.transform().localPosition = {0, 0.5f, -3};
    hand.AddComponent<SphereCollider>().radius = 0.05f;
    // The client has no Rigidbody, and two static sides report nothing, so it is the hand's
    // kinematic body that makes these contacts count.
    Body(hand, true);
    Listen(hand);
    FixedSteps(1);
    EXPECT_TRUE(Take().empty());
    // The client walks onto the hand held at hip height; later the hand rises to the head.
    c.root.transform().localPosition = {0, 0, -3};
    FixedSteps(1);
    EXPECT_EQ(Take(), (Lines{"Client:Enter:Hand", "Hand:Enter:Client"}));
    // The hand leaves the box, which ends at height 1, and enters the head within one step. The
    // Exit lines come first, and each part of the group reports under its own object's name.
    hand.transform().localPosition = {0, 1.6f, -3};
    FixedSteps(1);
    EXPECT_EQ(Take(), (Lines{"Client:Exit:Hand", "Hand:Exit:Client", "Head:Enter:Hand",
                             "Hand:Enter:Head"}));
    // A client that leaves with the hand inside it ends the contact like any other.
    c.root.SetActive(false);
    // Deactivating the root takes the head and the box along, and the hand gets no Exit, just as
    // when a single collider is switched off.
    FixedSteps(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, GroupCarriedByABodyNeverTouchesIt) {
    // The guard carries a tray of cups: a group under his kinematic body.
    GameObject& guard = Box("Guard", {0, 0, 0});
    Body(guard, true);
    Listen(guard);
    GameObject& tray = w.CreateObject("Tray", &guard);
    tray.AddComponent<ColliderGroup>();
    GameObject& cup = w.CreateObject("Cup", &tray);
    // The cup lies right inside the guard's box. A trigger against a kinematic body would normally
    // report, so the silence shows that a group below a body is treated as part of that body.
    cup.AddComponent<BoxCollider>().isTrigger = true;
    Listen(cup);
    for (int i = 0; i < 5; ++i) {
        // The guard moves before every step, so the tray's group is updated each time; a part left
        // behind or taken for a stranger would show up as a contact.
        guard.transform().localPosition += glm::vec3(0.1f, 0, 0);
        FixedSteps(1);
    }
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, GroupOutlivesItsObjectForAPartReparentedAway) {
    GroupedClient c = MakeGroupedClient(w, {0, 0, 0});
    FixedSteps(1);
    // In one frame the hat is taken off and the client destroyed; a ray comes before the
    // physics catches up.
    c.hat.SetParent(nullptr, true);
    w.Destroy(c.root);
    // A frame without a fixed step: the client is gone afterwards, but the physics has not yet
    // rebuilt anything. The hat's collider may still hang on the client's group, which must stay
    // alive for the ray that follows.
    w.Step(0.0);
    EXPECT_EQ(Downward(0, 0).first, "Hat");
    c.hat.transform().localPosition = {2, 0, 0};
    FixedSteps(1);
    EXPECT_EQ(Downward(2, 0).first, "Hat");
    // Of the three colliders, the box and the head's capsule went with the client. A higher count
    // would mean leftovers, and zero would mean that the hat was lost together with the group.
    EXPECT_EQ(w.GetSystem<PhysicsWorld>()->colliderCount(), 1);
}

}  // namespace
