// The view's jolt: full as it lands, dying away within its time, and a new kick starting over.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/firstperson/ViewKick.h"

using namespace engine;

namespace {

// Sets the world clock by hand and reads the kick's strength, offset and pitch at chosen moments.
// No frame is stepped, so the values must follow from the clock alone and not from an Update. A
// test places the clock with At, kicks, then moves the clock on and reads again.
class ViewKickTest : public ::testing::Test {
  protected:
    ViewKickTest() : kick(w.CreateObject("Camera").AddComponent<ViewKick>()) {}
    void At(double seconds) { w.time().time = seconds; }
    // Must stay declared before kick: members are built in this order, and the constructor creates
    // the camera in w.
    World w;
    ViewKick& kick;
};

TEST_F(ViewKickTest, NothingUntilKicked) {
    At(3);
    EXPECT_EQ(kick.strength(), 0);
    EXPECT_EQ(kick.offset(), glm::vec3(0));
    EXPECT_EQ(kick.pitch(), 0);
}

TEST_F(ViewKickTest, FullAsItLandsThenDiesAwayWithinItsTime) {
    At(10);
    kick.Kick({0, -0.02f, 0.01f}, 2);
    EXPECT_FLOAT_EQ(kick.strength(), 1);
    EXPECT_FLOAT_EQ(kick.offset().y, -0.02f);
    EXPECT_FLOAT_EQ(kick.pitch(), 2);
    float last = 1;
    for (double t = 0.02; t < kick.seconds; t += 0.02) {
        At(10 + t);
        EXPECT_LT(kick.strength(), last) << "at " << t;
        EXPECT_GT(kick.strength(), 0) << "at " << t;
        EXPECT_FLOAT_EQ(kick.pitch(), 2 * kick.strength());
        last = kick.strength();
    }
    // At 0.21 s the kick must already be over, and exactly 0, which limits how long kick.seconds
    // may be.
    for (double t : {0.21, 0.5, 60.0}) {
        At(10 + t);
        EXPECT_EQ(kick.strength(), 0) << "at " << t;
        EXPECT_EQ(kick.offset(), glm::vec3(0)) << "at " << t;
    }
}

TEST_F(ViewKickTest, AKickWhileOneDiesAwayStartsOver) {
    At(1);
    kick.Kick({0, -0.02f, 0}, 1);
    At(1.15);
    kick.Kick({0.01f, 0, 0}, 3);
    EXPECT_FLOAT_EQ(kick.strength(), 1);
    // The new offset replaces the old one; nothing of the first kick's -0.02 is added in.
    EXPECT_EQ(kick.offset(), glm::vec3(0.01f, 0, 0));
    At(1.3);  // past the first kick's end, within the second's
    EXPECT_GT(kick.strength(), 0);
}

TEST_F(ViewKickTest, AnOffCameraIsNotJolted) {
    At(1);
    kick.Kick({0, -0.02f, 0}, 1);
    kick.SetEnabled(false);
    EXPECT_EQ(kick.strength(), 0);
}

}  // namespace
