// A posed figure drawn into an off-screen picture by the scene renderer inside a hidden window
// of this test program: standing, it rises above the eye of a camera before it; once its
// animator has it fall, its drawing lies along the floor, while the object itself, with its
// collider, has not moved.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "tests/window/OffscreenScene.h"

namespace {

using Pixels = std::vector<unsigned char>;

// Where the figure shows: the pixels that differ from the picture without it.
struct Shown {
    int above = 0;  // pixels above the middle row (the camera's eye height)
    int left = kWidth, right = -1;
};

class PoseTest : public OffscreenScene {
  protected:
    void SetUp() override {
        OffscreenScene::SetUp();
        if (HasFatalFailure()) return;

        // A camera 1 m up looking along +Z at a figure 1.8 tall, 5 m off, facing it.
        world.BeginBuild();
        AddCamera(world, 1);
        figure = &world.CreateObject("Figure");
        figure->transform().localPosition = {0, 0, 5};
        figure->transform().localRotation = engine::Euler(0, 180, 0);
        figure->AddComponent<engine::MeshRenderer>().materials = {"crate"};
        figure->GetComponent<engine::MeshRenderer>()->shape =
            engine::MeshShape::Of(engine::MeshPrimitive::Box, {0.5f, 1.8f, 0.3f}, {0, 0.9f, 0});
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->defaultState = "Stand";
        controller->states = {{.name = "Stand", .loop = true}, {.name = "Fall", .length = 1}};
        animator = &figure->AddComponent<engine::Animator>();
        animator->SetController(controller);
        auto poses = std::make_shared<engine::PoseSet>();
        poses->joints = {{"Body", -1, {0, 0, 0}, glm::vec3(-9), glm::vec3(9)}};
        // Over onto its side, lifted so that it lies on the floor rather than in it.
        poses->clips = {{"Fall", {{0, {}}, {0.5f, {{{0, 0, 90}, {0, 0.25f, 0}}}}}, false}};
        figure->AddComponent<engine::PoseRig>().poses = poses;
        world.EndBuild();
        world.Step(1.0 / 60);
    }
    Pixels Draw() { return Picture(world); }
    // The figure against the empty scene.
    Shown Figure() {
        figure->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
        const Pixels empty = Draw();
        figure->GetComponent<engine::MeshRenderer>()->SetEnabled(true);
        const Pixels with = Draw();
        Shown s;
        for (int y = 0; y < kHeight; ++y)  // bottom row first
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = (static_cast<size_t>(y) * kWidth + x) * 3;
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(with[i + c] - empty[i + c]);
                if (d < 40) continue;
                if (y > kHeight / 2) ++s.above;
                s.left = std::min(s.left, x);
                s.right = std::max(s.right, x);
            }
        return s;
    }

    engine::World world;
    engine::GameObject* figure = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(PoseTest, AFallenFigureIsDrawnLyingOnTheFloorWhereItStood) {
    const Shown standing = Figure();
    ASSERT_GT(standing.right, standing.left) << "the figure shows";
    EXPECT_GT(standing.above, 100) << "its head and shoulders above the camera's eye";

    animator->Play("Fall");
    for (int frame = 0; frame < 60; ++frame) world.Step(1.0 / 60);
    const Shown lying = Figure();
    ASSERT_GT(lying.right, lying.left) << "the fallen figure still shows";
    EXPECT_EQ(lying.above, 0) << "nothing of it above the eye";
    EXPECT_GT(lying.right - lying.left, 2 * (standing.right - standing.left))
        << "it lies across the picture, three times as long as it was wide";
    EXPECT_EQ(figure->transform().position(), glm::vec3(0, 0, 5)) << "only its drawing fell";
}

// A client kept apart from the one ahead of him in the queue: his whole drawing stands off by
// his rig's offset, in his own frame, while he stays where he is.
TEST_F(PoseTest, AFigureIsDrawnWhereItsOffsetPutsIt) {
    const Shown there = Figure();
    ASSERT_GT(there.right, there.left) << "the figure shows";
    auto* rig = figure->GetComponent<engine::PoseRig>();
    rig->offset = {1, 0, 0};  // a metre to its own side: to the left of the picture
    const Shown off = Figure();
    const int width = there.right - there.left;
    EXPECT_NEAR(off.right - off.left, width, 2) << "the whole figure, not a part of it";
    EXPECT_LT(off.right, there.left) << "clear of where it stood";
    EXPECT_NEAR(there.left - off.left, 2 * width, 4) << "by a metre, twice its width";
    EXPECT_EQ(figure->transform().position(), glm::vec3(0, 0, 5)) << "only its drawing moved";
}

}  // namespace
