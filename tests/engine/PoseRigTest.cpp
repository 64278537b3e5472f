// A figure's drawn pose: key poses eased from one to the next, loops that start again and gestures
// that hold their last key, joints that carry what lies in their region (and what their parent
// turns), and a blend out of the old pose whenever the animator changes state.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseRig.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

JointPose Turned(float x) { return {{x, 0, 0}}; }

// One joint swinging from 0 to 90 degrees over a second and back.
PoseClip Swing(bool loop) {
    return {"Swing", {{0, {Turned(0)}}, {1, {Turned(90)}}, {2, {Turned(0)}}}, loop};
}

TEST(PoseSampleTest, KeysAreMetExactlyAndEasedBetween) {
    struct Case {
        bool loop;
        float seconds, angle;
    };
    const Case cases[] = {
        {false, 0, 0},
        {false, 1, 90},
        {false, 0.5f, 45},
        {false, 2, 0},
        {false, 7, 0},
        {false, -1, 0},
        {true, 2.5f, 45},
        {true, 5, 90},
        {true, 4.25f, 90 * 0.15625f},  // a quarter into a step: eased, slower than linear
    };
    for (const Case& c : cases) {
        const Pose p = SamplePose(Swing(c.loop), c.seconds, 1);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_NEAR(p[0].angles.x, c.angle, 1e-3f) << "loop " << c.loop << " at " << c.seconds;
    }
}

TEST(PoseSampleTest, JointsAKeyLeavesOutStandAtRest) {
    const PoseClip clip{"One", {{0, {Turned(30)}}}, false};
    const Pose p = SamplePose(clip, 0, 3);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].angles.x, 30);
    EXPECT_EQ(p[2].angles, glm::vec3(0));
    EXPECT_EQ(p[2].scale, 1);
    EXPECT_EQ(SamplePose(PoseClip{}, 1, 2).size(), 2u) << "a clip without keys is the rest pose";
}

TEST(PoseSampleTest, BlendGoesFromOnePoseToTheOther) {
    const Pose from{{{10, 0, 0}, {0, 1, 0}, 1}}, to{{{30, 0, 0}, {0, 3, 0}, 0}, {{40, 0, 0}}};
    const Pose half = BlendPoses(from, to, 0.5f);
    ASSERT_EQ(half.size(), 2u);
    EXPECT_FLOAT_EQ(half[0].angles.x, 20);
    EXPECT_FLOAT_EQ(half[0].shift.y, 2);
    EXPECT_FLOAT_EQ(half[0].scale, 0.5f);
    EXPECT_FLOAT_EQ(half[1].angles.x, 20) << "a joint missing on one side blends from rest";
    EXPECT_EQ(BlendPoses(from, to, 1)[0].angles.x, 30);
}

class PoseRigTest : public ::testing::Test {
  protected:
    PoseRigTest() {
        auto set = std::make_shared<PoseSet>();
        // An arm on a shoulder at (0.3, 1.4), hanging from a body turning about the feet.
        set->joints = {{"Body", -1, {0, 0, 0}, glm::vec3(-9), glm::vec3(9)},
                       {"Arm", 0, {0.3f, 1.4f, 0}, {0.2f, 0.5f, -1}, {1, 1.5f, 1}}};
        set->clips = {{"Reach", {{0, {{}, Turned(-90)}}}, false},
                      {"Lie", {{0, {Turned(-90)}}}, false}};
        set->blendSeconds = 0.5f;
        auto controller = std::make_shared<AnimatorController>();
        controller->defaultState = "Stand";
        controller->states = {{.name = "Stand", .loop = true},
                              {.name = "Reach", .length = 1},
                              {.name = "Lie", .length = 1}};
        GameObject& figure = world.CreateObject("Figure");
        animator = &figure.AddComponent<Animator>();
        animator->SetController(controller);
        rig = &figure.AddComponent<PoseRig>();
        rig->poses = set;
        driver.RunFrames(1);
    }
    glm::vec3 Drawn(glm::vec3 at) const {
        return glm::vec3(rig->Placement(rig->JointAt(at)) * glm::vec4(at, 1));
    }
    static constexpr glm::vec3 kHand{0.3f, 0.8f, 0};
    World world;
    FrameDriver driver{world};
    Animator* animator = nullptr;
    PoseRig* rig = nullptr;
};

TEST_F(PoseRigTest, RegionsPickTheJointThatCarriesAPart) {
    EXPECT_EQ(rig->JointAt(kHand), 1);
    EXPECT_EQ(rig->JointAt({0, 1.2f, 0}), 0) << "the trunk is the body's";
    EXPECT_EQ(rig->JointAt({0.3f, 1.6f, 0}), 0) << "above the arm's region";
    EXPECT_EQ(rig->state(), "Stand");
    EXPECT_NEAR(glm::distance(Drawn(kHand), kHand), 0, 1e-5f) << "a state without a clip: rest";
}

TEST_F(PoseRigTest, ANewStateBlendsInThenHolds) {
    animator->Play("Reach");
    driver.RunFor(0.25);
    const glm::vec3 halfway = Drawn(kHand);
    EXPECT_GT(halfway.z, 0.05f) << "the arm is on its way forward";
    EXPECT_LT(halfway.z, 0.55f);
    driver.RunFor(0.5);
    // The arm, 0.6 long below its shoulder, points straight ahead.
    EXPECT_NEAR(Drawn(kHand).y, 1.4f, 1e-3f);
    EXPECT_NEAR(Drawn(kHand).z, 0.6f, 1e-3f);
}

TEST_F(PoseRigTest, AParentJointCarriesItsChildren) {
    animator->Play("Lie");
    driver.RunFor(1);
    // Tipped onto its back: what stood 1.4 up lies 1.4 behind the feet.
    EXPECT_NEAR(Drawn({0, 1.4f, 0}).z, -1.4f, 1e-3f);
    EXPECT_NEAR(Drawn({0, 1.4f, 0}).y, 0, 1e-3f);
    EXPECT_NEAR(Drawn(kHand).y, 0, 1e-3f) << "the arm goes down with the body";
    EXPECT_NEAR(Drawn(kHand).z, -0.8f, 1e-3f);
}

TEST_F(PoseRigTest, TheOffsetMovesTheWholeDrawing) {
    rig->offset = {0, 0, -0.5f};
    driver.RunFrames(1);
    EXPECT_NEAR(Drawn(kHand).z, -0.5f, 1e-5f);
    EXPECT_NEAR(Drawn({5, 5, 5}).z, 4.5f, 1e-5f) << "what no joint carries moves too";
    rig->offset = {0, 0, 0.25f};
    EXPECT_NEAR(Drawn(kHand).z, 0.25f, 1e-5f) << "set after the frame, it shows in its picture";
}

}  // namespace
