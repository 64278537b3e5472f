// The guard's walk-and-look controller: look conventions and limits, the movement switch,
// walking relative to the body's heading, and re-aiming at a marker.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/firstperson/FirstPersonController.h"

using namespace engine;

namespace {

// Each axis is checked on its own, so a failure names the one that is off. The default eps suits
// positions that are set outright; the walking tests pass 1e-2 because their result is a sum of
// many small float steps.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class ControllerTest : public ::testing::Test {
  protected:
    // The player is created from w, so w has to stay declared before player: members are
    // initialised in declaration order, whatever this list says.
    ControllerTest() : player(w.CreateObject("Player")) {
        fpc = &player.AddComponent<FirstPersonController>();
    }
    void Run(double seconds) {
        // Rounding keeps a product that lands just under a whole number from losing a step.
        // Run(0.5) makes 30 steps, Run(1.0) makes 60.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) w.Step(1.0 / 60);
    }
    World w;
    GameObject& player;
    FirstPersonController* fpc;
};

TEST_F(ControllerTest, CameraIsTheNamedChildOrOneMadeAtEyeHeight) {
    // A player built without a camera gets one: the targeting ray needs it.
    EXPECT_EQ(fpc->camera().parent(), &player);
    EXPECT_EQ(fpc->camera().name, "Camera");
    ExpectNear(fpc->camera().transform().localPosition, {0, 1.6f, 0});

    // A recipe's own "Camera" child is taken as it is.
    World w2;
    GameObject& body = w2.CreateObject("Guard");
    // The child has to exist before the component is added, because the controller is expected to
    // hold its camera right after AddComponent, with no Step in between.
    GameObject& cam = w2.CreateObject("Camera", &body);
    cam.transform().localPosition = {0, 1.75f, 0.1f};
    auto& c = body.AddComponent<FirstPersonController>();
    EXPECT_EQ(&c.camera(), &cam);
    // A count of one shows that no second camera was made beside the recipe's own.
    EXPECT_EQ(body.childCount(), 1);
}

TEST_F(ControllerTest, LookTurnsRightAndTiltsWithinTheLimits) {
    struct Case {
        const char* name;
        float minPitch, maxPitch;
        glm::vec2 look;
        float yaw, pitch;
    };
    // Look input has y up while pitch grows downwards, so the sign flips: -20 gives pitch 20. Yaw
    // wraps into 0 to 360, so -30 reads as 330. With limits -15 and 75, an input of -200 asks for
    // pitch 200 and stops at 75. In the last case maxPitch is 120, yet 150 stops at 90: straight
    // down is a bound of its own.
    const Case cases[] = {
        {"turn right", -90, 90, {30, 0}, 30, 0},
        {"turn left wraps", -90, 90, {-30, 0}, 330, 0},
        {"look down is positive pitch", -90, 90, {0, -20}, 0, 20},
        {"look up", -90, 90, {0, 10}, 0, -10},
        {"held at the lower limit", -15, 75, {0, -200}, 0, 75},
        {"held at the upper limit", -15, 75, {0, 40}, 0, -15},
        {"never past straight down", -90, 120, {0, -150}, 0, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fpc->minPitch = c.minPitch;
        fpc->maxPitch = c.maxPitch;
        // Look adds to the current angles, so each case starts again from zero, after its limits
        // are in place.
        fpc->SetYawPitch(0, 0);
        fpc->Look(c.look);
        EXPECT_NEAR(fpc->yaw(), c.yaw, 1e-3f);
        EXPECT_NEAR(fpc->pitch(), c.pitch, 1e-3f);
    }
}

TEST_F(ControllerTest, CameraForwardFollowsYawAndPitch) {
    // The game casts its ray along the camera's forward, so the angles must point it.
    fpc->SetYawPitch(90, 0);
    // Yaw 0 faces +z, and a quarter turn to the right faces +x.
    ExpectNear(fpc->camera().transform().forward(), {1, 0, 0});
    fpc->SetYawPitch(0, 30);
    // Pitch 30 tilts down: y is -sin 30 = -0.5 and z is cos 30 = 0.866.
    ExpectNear(fpc->camera().transform().forward(), {0, -0.5f, 0.8660f});
    // The body stays upright whatever the camera does.
    ExpectNear(player.transform().up(), {0, 1, 0});
}

TEST_F(ControllerTest, SensitivityScalesLooking) {
    fpc->lookSensitivity = 0.5f;
    fpc->Look({40, -20});
    // 40 * 0.5 gives yaw 20, and -20 * 0.5 gives -10, which flips to pitch 10.
    EXPECT_NEAR(fpc->yaw(), 20, 1e-3f);
    EXPECT_NEAR(fpc->pitch(), 10, 1e-3f);
}

TEST_F(ControllerTest, WalksRelativeToYawInScaledTime) {
    struct Case {
        const char* name;
        float yaw, pitch;
        glm::vec2 input;
        float timeScale;
        glm::vec3 after1s;
    };
    // The default speed shows as 2 units a second. Input {3, 3} is about 4.24 long; cut to length
    // 1 it is 0.7071 on each axis, and a second at speed 2 gives 1.4142.
    const Case cases[] = {
        {"forward", 0, 0, {0, 1}, 1, {0, 0, 2}},
        {"forward when turned right", 90, 0, {0, 1}, 1, {2, 0, 0}},
        {"strafe right", 0, 0, {1, 0}, 1, {2, 0, 0}},
        {"looking down does not slow or sink", 0, 60, {0, 1}, 1, {0, 0, 2}},
        {"a long stick is cut to full speed", 0, 0, {3, 3}, 1, {1.4142f, 0, 1.4142f}},
        {"half time scale", 0, 0, {0, 1}, 0.5f, {0, 0, 1}},
        {"paused", 0, 0, {0, 1}, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.transform().localPosition = {0, 0, 0};
        w.time().timeScale = c.timeScale;
        fpc->SetYawPitch(c.yaw, c.pitch);
        // One call is enough for the whole second: the input is held and applied on each step
        // until another Walk replaces it.
        fpc->Walk(c.input);
        Run(1.0);
        ExpectNear(player.transform().position(), c.after1s, 1e-2f);
        fpc->Walk({0, 0});
    }
}

TEST_F(ControllerTest, MovementSwitchFreezesWalkingAndLooking) {
    fpc->Walk({0, 1});
    Run(0.5);
    const glm::vec3 frozenAt = player.transform().position();
    // The player must really be moving when the freeze comes, or the checks below would pass for a
    // controller that never walked.
    EXPECT_GT(frozenAt.z, 0.5f);

    fpc->controllerOn = false;  // a player sequence starts
    // Input that arrives while the switch is off is dropped, not queued: yaw stays 0, and
    // walkInput is zero after the release.
    fpc->Look({45, 0});
    fpc->Walk({1, 0});
    Run(0.5);
    ExpectNear(player.transform().position(), frozenAt);
    EXPECT_NEAR(fpc->yaw(), 0, 1e-3f);

    // Released: the stick held before the freeze does not carry the guard away.
    fpc->controllerOn = true;
    Run(0.5);
    ExpectNear(player.transform().position(), frozenAt);
    EXPECT_EQ(fpc->walkInput(), glm::vec2(0.0f));
}

TEST_F(ControllerTest, ReAimTakesYawFromMarkerAndPitchFromItsFirstChild) {
    fpc->minPitch = -15;
    fpc->maxPitch = 75;
    GameObject& marker = w.CreateObject("playerPos_Facing_AI");
    marker.transform().localRotation = Euler(0, 135, 0);
    GameObject& aim = w.CreateObject("Aim", &marker);
    aim.transform().localRotation = Euler(20, 0, 0);

    fpc->controllerOn = false;  // the game re-aims a frozen player
    // Unlike Look and Walk, ReAim works with the switch off.
    fpc->ReAim(marker);
    EXPECT_NEAR(fpc->yaw(), 135, 1e-3f);
    EXPECT_NEAR(fpc->pitch(), 20, 1e-3f);

    aim.transform().localRotation = Euler(-40, 0, 0);  // above the look limit
    fpc->ReAim(marker);
    // The marker's pitch obeys the look limits too: -40 is held at minPitch, -15.
    EXPECT_NEAR(fpc->pitch(), -15, 1e-3f);

    // A marker with no child turns the body only.
    GameObject& bare = w.CreateObject("Bare");
    bare.transform().localRotation = Euler(0, 270, 0);
    fpc->ReAim(bare);
    EXPECT_NEAR(fpc->yaw(), 270, 1e-3f);
    // The pitch is left over from the previous re-aim; it is not reset to level.
    EXPECT_NEAR(fpc->pitch(), -15, 1e-3f);
}

TEST_F(ControllerTest, PlacingThePlayerByHandIsSeenByTheNextLook) {
    player.transform().SetRotation(Euler(0, 200, 0));
    // The yaw follows the body's own rotation without a step in between, so the next Look starts
    // from 200 and reaches 210, not from an older angle.
    EXPECT_NEAR(fpc->yaw(), 200, 1e-3f);
    fpc->Look({10, 0});
    EXPECT_NEAR(fpc->yaw(), 210, 1e-3f);
}

TEST_F(ControllerTest, ScriptsDriveItByOperationName) {
    std::string error;
    // The two numbers fill the single vec2 that Look takes; for SetYawPitch they are two separate
    // angles.
    EXPECT_EQ(SendMessage(player, "Look", {90.0f, -10.0f}, &error), 1) << error;
    EXPECT_NEAR(fpc->yaw(), 90, 1e-3f);
    EXPECT_NEAR(fpc->pitch(), 10, 1e-3f);
    EXPECT_EQ(SendMessage(player, "Walk", {0.0f, 1.0f}, &error), 1) << error;
    Run(1.0);
    // The Look above left the yaw at 90, so walking forward goes along +x.
    ExpectNear(player.transform().position(), {2, 0, 0}, 1e-2f);
    EXPECT_EQ(SendMessage(player, "SetYawPitch", {0.0f, 0.0f}, &error), 1) << error;
    EXPECT_NEAR(fpc->yaw(), 0, 1e-3f);

    nlohmann::json fields;
    fpc->InspectFields(fields);
    EXPECT_EQ(fields["cameraObject"], "Camera");
    EXPECT_EQ(fields["controllerOn"], true);
}

}  // namespace
