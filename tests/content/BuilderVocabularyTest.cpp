// The words scenes and screens are built from: where a child, a marker and a screen element end
// up, since every recipe places its objects with them and a mix-up of frames or anchors would
// shift a whole scene.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "content/SceneBuilder.h"
#include "content/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(SceneBuilder, AChildSitsInItsParentsFrameAndAMarkerAtItsPointInTheScene) {
    engine::World w(1);
    auto& counter = w.CreateObject("Counter");
    counter.transform().SetPosition({1, 0, 2});
    // Turned a quarter to the right: its own +Z is the scene's +X.
    counter.transform().SetRotation(engine::Euler(0, 90, 0));

    engine::GameObject& part = content::Child("Part", counter, {0, 0, 1});
    ExpectNear(part.transform().position(), {2, 0, 2});

    engine::GameObject& spot = content::Marker("Spot", counter, {5, 0, 5}, 180);
    EXPECT_EQ(spot.parent(), &counter);
    ExpectNear(spot.transform().position(), {5, 0, 5});
    // Facing back down -Z in the scene, whatever way the parent is turned.
    ExpectNear(spot.transform().rotation() * glm::vec3(0, 0, 1), {0, 0, -1});
}

TEST(UiBuilder, AnElementSitsAtItsAnchorPointOfTheParentCountedFromThere) {
    engine::World w(1);
    engine::GameObject& screen = content::ScreenRoot(w, "Canvas");
    const float width = engine::Screen::kDefaultWidth, height = engine::Screen::kDefaultHeight;
    struct Case {
        glm::vec2 anchor, pos, size;
        engine::Rect expected;
    };
    namespace a = content::anchor;
    const Case cases[] = {
        {a::kBottomLeft, {60, 60}, {300, 300}, {60, 60, 300, 300}},
        {a::kTopRight, {-40, -30}, {320, 90}, {width - 360, height - 120, 320, 90}},
        {a::kCenter, {0, 90}, {220, 70}, {width / 2 - 110, height / 2 + 55, 220, 70}},
        {a::kLeft, {20, 0}, {40, 40}, {20, height / 2 - 20, 40, 40}},
    };
    for (const Case& c : cases) {
        auto& g = content::Element("Element", screen, c.anchor, c.pos, c.size);
        EXPECT_EQ(g.GetComponent<engine::RectTransform>()->worldRect(), c.expected)
            << "anchor " << c.anchor.x << ", " << c.anchor.y;
    }

    // A stretched element fills its parent wherever that sits.
    auto& box = content::Element("Box", screen, a::kTopLeft, {40, -170}, {620, 560});
    auto& fill = content::Stretch("Fill", box);
    EXPECT_EQ(fill.GetComponent<engine::RectTransform>()->worldRect(),
              box.GetComponent<engine::RectTransform>()->worldRect());
}

}  // namespace
