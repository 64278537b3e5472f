// The sun's shadow map is drawn again only when what casts into it moved by more than half a
// texel of it: a figure breathing as it stands leaves it as it is, a step or a slow creep that
// adds up to more draws it again.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "tests/window/OffscreenScene.h"

namespace {

class ShadowTest : public OffscreenScene {
  protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        if (HasFatalFailure()) return;
        // A crate on the floor 4 m before a camera 1 m up looking along +Z.
        world.BeginBuild();
        AddCamera(world, 1);
        auto& floor = world.CreateObject("Floor");
        floor.AddComponent<engine::MeshRenderer>().materials = {"floor_tile"};
        floor.GetComponent<engine::MeshRenderer>()->shape =
            engine::MeshShape::Of(engine::MeshPrimitive::Box, {10, 0.1f, 10}, {0, -0.05f, 5});
        crate = &world.CreateObject("Crate");
        crate->transform().localPosition = {0, 0, 4};
        crate->AddComponent<engine::MeshRenderer>().materials = {"crate"};
        crate->GetComponent<engine::MeshRenderer>()->shape =
            engine::MeshShape::Of(engine::MeshPrimitive::Box, {0.5f, 1, 0.5f}, {0, 0.5f, 0});
        world.EndBuild();
        world.Step(1.0 / 60);
    }
    // Draws a picture after moving the crate along X by `by` metres; the shadow maps drawn so far.
    int DrawnAfterMoving(float by) {
        crate->transform().localPosition.x += by;
        Picture(world);
        return scene->shadowMapsDrawn();
    }

    engine::World world;
    engine::GameObject* crate = nullptr;
};

TEST_F(ShadowTest, TheShadowMapIsDrawnAgainOnlyForAMoveItCanShow) {
    if (DrawnAfterMoving(0) == 0) GTEST_SKIP() << "the driver gives no shadow map";
    ASSERT_EQ(DrawnAfterMoving(0), 1) << "nothing moved";
    EXPECT_EQ(DrawnAfterMoving(0.003f), 1) << "3 mm, an eighth of a texel";
    EXPECT_EQ(DrawnAfterMoving(-0.003f), 1) << "and back";
    EXPECT_EQ(DrawnAfterMoving(0.1f), 2) << "a step of 10 cm shows";
    // A creep of 3 mm a frame is drawn once it adds up to more than half a texel (13 mm).
    int frames = 0;
    while (DrawnAfterMoving(0.003f) == 2 && frames < 20) ++frames;
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 5);
}

}  // namespace
