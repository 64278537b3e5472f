// The one loop every way of running the game goes through: frames, runs that end exactly,
// conditions with a limit, quitting, where input and drawing fit in, and the real clock (read
// from a fake wall clock, so nothing here sleeps or times anything).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

// Notes every frame it sees, and quits the game on the frame it is told to.
class FrameWatcher : public Component {
    CHECKPOINT_COMPONENT(FrameWatcher)
  public:
    uint64_t quitOnFrame = 0;
    void Update() override {
        g_calls.push_back("Update");
        if (world().time().frameCount == quitOnFrame) world().Quit();
    }
};

// A wall clock the test moves by hand; a sleep moves it by the time slept.
struct FakeWall {
    double now = 1000;
    std::vector<double> sleeps;
    FrameDriver::WallClock Clock() {
        return {[this] { return now; },
                [this](double seconds) {
                    sleeps.push_back(seconds);
                    now += seconds;
                }};
    }
};

class FrameDriverTest : public ::testing::Test {
  protected:
    FrameDriverTest() { g_calls.clear(); }
    FrameWatcher& Watcher() {
        auto& watcher = w.CreateObject("Watcher").AddComponent<FrameWatcher>();
        return watcher;
    }
    double Now() const { return w.time().unscaledTime; }

    World w;
};

TEST_F(FrameDriverTest, FramesAdvanceTheClockByTheFrameLength) {
    FrameDriver driver(w, 1.0 / 30);
    EXPECT_EQ(driver.RunFrames(0), 0u);
    EXPECT_EQ(driver.RunFrames(3), 3u);
    EXPECT_EQ(driver.RunFrames(2), 2u);
    EXPECT_EQ(driver.frames(), 5u);
    EXPECT_EQ(w.time().frameCount, 5u);
    EXPECT_NEAR(Now(), 5.0 / 30, 1e-6);
    EXPECT_FLOAT_EQ(w.time().unscaledDeltaTime, 1.0f / 30);
}

TEST_F(FrameDriverTest, RunForEndsExactlyWithAShortenedLastFrame) {
    struct Case {
        double frame, seconds;
        uint64_t frames;
        double lastFrame;
    } cases[] = {
        {1.0 / 60, 1.0, 60, 1.0 / 60},  // whole frames (up to the float sum)
        {0.4, 1.0, 3, 0.2},
        {1.0 / 60, 0.01, 1, 0.01},  // shorter than one frame
        {1.0 / 30, 7.3, 219, 7.3 - 218.0 / 30},
        {1.0 / 60, 0, 0, 0},
        {1.0 / 60, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " s frames for " << c.seconds << " s");
        World local;
        FrameDriver driver(local, c.frame);
        local.Step(0.5);  // the run starts wherever the clock stands
        const double start = local.time().unscaledTime;
        EXPECT_EQ(driver.RunFor(c.seconds), c.frames);
        EXPECT_NEAR(local.time().unscaledTime, start + std::max(0.0, c.seconds), 1e-6);
        if (c.frames > 0) {
            EXPECT_NEAR(local.time().unscaledDeltaTime, c.lastFrame, 1e-5);
        }
    }
}

TEST_F(FrameDriverTest, RunUntilChecksBeforeEveryFrameAndGivesUpAtTheLimit) {
    FrameDriver driver(w);
    EXPECT_TRUE(driver.RunUntil([] { return true; }, 10));
    EXPECT_EQ(driver.frames(), 0u) << "a condition that holds already runs no frame";

    EXPECT_TRUE(driver.RunUntil([&] { return w.time().frameCount == 7; }, 10));
    EXPECT_EQ(driver.frames(), 7u) << "it stops on the frame the condition comes to hold";

    const double start = Now();
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 0.5));
    EXPECT_EQ(driver.frames(), 7u + 30u);
    EXPECT_GE(Now() - start, 0.5);
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 0));
    EXPECT_EQ(driver.frames(), 37u) << "no time left, no frame";
}

TEST_F(FrameDriverTest, EveryRunStopsWhenTheGameQuits) {
    Watcher().quitOnFrame = 4;
    FrameDriver driver(w);
    EXPECT_EQ(driver.RunFrames(100), 4u) << "the frame that quits is the last";
    EXPECT_EQ(driver.RunFrames(1), 0u);
    EXPECT_EQ(driver.RunFor(10), 0u);
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 10));
    EXPECT_EQ(driver.RunUntilQuit(), 0u);
    EXPECT_EQ(w.time().frameCount, 4u);

    World other;
    g_calls.clear();
    other.CreateObject("Watcher").AddComponent<FrameWatcher>().quitOnFrame = 9;
    FrameDriver untilQuit(other);
    EXPECT_EQ(untilQuit.RunUntilQuit(), 9u);
}

TEST_F(FrameDriverTest, InputComesBeforeTheFrameAndDrawingAfterIt) {
    Watcher();
    FrameDriver driver(w);
    driver.onInput = [] { g_calls.push_back("input"); };
    driver.afterFrame = [] { g_calls.push_back("draw"); };
    driver.RunFrames(2);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"input", "Update", "draw", "input", "Update", "draw"}));

    // Closing the window arrives as input: the frame it arrives in is not played.
    g_calls.clear();
    driver.onInput = [&] { w.Quit(); };
    EXPECT_EQ(driver.RunFrames(3), 0u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(FrameDriverTest, OnTheRealClockAFrameLastsAsLongAsTheWallTimeItTook) {
    struct Case {
        const char* what;
        double work;  // wall time a frame takes to play and draw
        double frame;
        double slept;
    } cases[] = {
        {"a quick frame sleeps to hold the rate", 0.004, 1.0 / 60, 1.0 / 60 - 0.004},
        {"a slow frame is played at its length", 0.05, 0.05, 0},
        {"a stall is one long frame, not a burst", 5.0, 1.0 / 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World local;
        FakeWall wall;
        FrameDriver driver(local);
        driver.UseRealClock(wall.Clock());
        EXPECT_TRUE(driver.realClock());
        driver.afterFrame = [&] { wall.now += c.work; };
        driver.RunFrames(1);  // the first frame waits a whole frame from the switch
        ASSERT_EQ(wall.sleeps.size(), 1u);
        EXPECT_NEAR(wall.sleeps[0], 1.0 / 60, 1e-9);
        wall.sleeps.clear();

        driver.RunFrames(1);
        EXPECT_NEAR(local.time().unscaledDeltaTime, c.frame, 1e-6);
        const double slept = wall.sleeps.empty() ? 0 : wall.sleeps[0];
        EXPECT_NEAR(slept, c.slept, 1e-9);
    }
}

TEST_F(FrameDriverTest, OnTheRealClockRunForStillEndsExactly) {
    FakeWall wall;
    FrameDriver driver(w);
    driver.UseRealClock(wall.Clock());
    driver.afterFrame = [&] { wall.now += 0.03; };  // slower than 60 a second
    // A whole frame from the switch, two of the wall's 0.03 s, and what is left of the run.
    EXPECT_EQ(driver.RunFor(0.1), 4u);
    EXPECT_NEAR(Now(), 0.1, 1e-6);
    EXPECT_NEAR(w.time().unscaledDeltaTime, 0.1 - 1.0 / 60 - 0.06, 1e-6);
}

}  // namespace
