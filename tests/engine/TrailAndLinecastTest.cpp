// A missile's trail (points dropped while it emits, each kept for the trail's time) and the
// line cast that an enemy's sight and a gun's fire use.
#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

// The counts rest on frames of 1/60 s: half a second of life is then 30 frames, so at one new
// point a frame the trail settles at about 30 points.
TEST(TrailRenderer, KeepsPointsForItsTimeWhileEmitting) {
    World w;
    FrameDriver driver(w);
    GameObject& missile = w.CreateObject("Missile");
    auto& trail = missile.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.1f;
    driver.RunFrames(1);
    ASSERT_EQ(trail.positionCount(), 1);
    driver.RunFrames(5);
    EXPECT_EQ(trail.positionCount(), 1) << "standing still drops no new points";

    // 0.5 units a frame: a point every frame, each gone half a second later.
    for (int i = 0; i < 60; ++i) {
        missile.transform().localPosition.z += 0.5f;
        driver.RunFrames(1);
    }
    EXPECT_NEAR(trail.positionCount(), 30, 1);
    EXPECT_FLOAT_EQ(trail.points().back().position.z, 30);
    // Thirty points reach back to z 15.5 and thirty-one to 15, so the oldest one must lie above 30
    // - 15.5 = 14.5.
    EXPECT_GT(trail.points().front().position.z, 30 - 0.5f * 31);

    // Emission off: nothing new, and what is there fades away.
    trail.emitting = false;
    // A jump of 5 is far past minVertexDistance, so a trail that ignored the switch would add a
    // point at z 35.
    missile.transform().localPosition.z += 5;
    driver.RunFrames(1);
    EXPECT_LT(trail.points().back().position.z, 30.1f);
    // 0.6 s outlasts the 0.5 s that even the newest point may live.
    driver.RunFor(0.6);
    EXPECT_EQ(trail.positionCount(), 0);

    trail.emitting = true;
    trail.time = 0;
    driver.RunFrames(2);
    EXPECT_EQ(trail.positionCount(), 0) << "a trail of no time keeps nothing";
}

TEST(Linecast, StrikesTheFirstSolidBetweenTheEndsOnly) {
    World w;
    auto box = [&](const char* name, glm::vec3 at, bool trigger) -> GameObject& {
        GameObject& g = w.CreateObject(name);
        g.transform().localPosition = at;
        g.AddComponent<BoxCollider>().isTrigger = trigger;
        return g;
    };
    box("Zone", {0, 0, 3}, true);
    GameObject& near = box("Near", {0, 0, 6}, false);
    box("Far", {0, 0, 9}, false);
    GameObject& hidden = box("Hidden", {5, 0, 3}, false);
    hidden.SetLayer(Physics::kIgnoreRaycastLayer);
    // The boxes were placed by writing localPosition and no frame has run, so the colliders are
    // brought up to date before the first cast.
    Physics::SyncTransforms();

    struct Case {
        const char* what;
        glm::vec3 start, end;
        const GameObject* struck;
    };
    // The reverse cast meets Far at z 9 before Near at z 6, so the nearest hit is judged from the
    // start of the line. The cast past Hidden also begins at the centre of the trigger Zone, which
    // must not count as a strike.
    const Case cases[] = {
        {"through the trigger to the first solid", {0, 0, 0}, {0, 0, 20}, &near},
        {"short of every solid", {0, 0, 0}, {0, 0, 5}, nullptr},
        {"the other way", {0, 0, 20}, {0, 0, 0}, w.Find("Far")},
        {"past an object that ignores rays", {0, 0, 3}, {10, 0, 3}, nullptr},
        {"no length", {0, 0, 0}, {0, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        EXPECT_EQ(Physics::Linecast(c.start, c.end, hit), c.struck != nullptr);
        if (c.struck) {
            EXPECT_EQ(hit.gameObject.get(), c.struck);
        }
    }
}

}  // namespace
