// Value tweens: timing, eases, loops (the breathing tile highlight), the properties, real
// and scaled time, completion, killing, and targets destroyed mid-tween.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Compares each axis by itself with an absolute tolerance. Tests with coordinates in the hundreds
// pass a wider one, since a float holds fewer decimals there.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Gives each test a fresh world with one object in it. Nothing advances by itself: a tween moves
// when the test steps the world, so values read between two calls of Run belong to an exact frame.
class TweenTest : public ::testing::Test {
  protected:
    TweenTest() : tile(w.CreateObject("Tile")) {}
    // Frames of 1/50 s: every time below is a whole number of frames.
    void Run(double seconds) {
        // The product is rounded, not cut off, because seconds * 50 may land a hair under a whole
        // number and lose a frame. Run(0.5) is 25 steps and Run(0.02) is one.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 50)); ++i) w.Step(1.0 / 50);
    }
    float ScaleX() const { return tile.transform().localScale.x; }

    // Has to stay declared before tile: members are initialised in the order of declaration, and
    // the constructor makes the tile from this world.
    World w;
    GameObject& tile;
};

TEST(EaseTest, CurvesMeetTheirEndsAndBendTheRightWay) {
    struct Case {
        Ease ease;
        float atQuarter, atHalf;
    };
    // InSine is 1 - cos(t * pi/2), OutSine is sin(t * pi/2) and InOutSine is (1 - cos(t * pi)) /
    // 2. At a quarter, InOutSine gives (1 - 0.70711) / 2 = 0.14645.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 0.07612f, 0.29289f},
        {Ease::OutSine, 0.38268f, 0.70711f},
        {Ease::InOutSine, 0.14645f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0), 0);
        EXPECT_NEAR(ApplyEase(c.ease, 0.25f), c.atQuarter, 1e-4f);
        EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-4f);
        // The end gets a small tolerance because pi/2 is not exact in floating point, so a sine
        // ease may miss 1 by a rounding error.
        EXPECT_NEAR(ApplyEase(c.ease, 1), 1, 1e-6f);
    }
}

TEST_F(TweenTest, ScaleToReachesTheTargetThenCompletesOnce) {
    int completions = 0;
    float scaleAtCompletion = 0;
    Tween t = Tween::ScaleTo(tile, glm::vec3(3), 1).OnComplete([&] {
        ++completions;
        // Records what the handler sees, to prove that the final value is written before
        // completion is reported.
        scaleAtCompletion = ScaleX();
    });
    EXPECT_TRUE(t.isActive());
    Run(0.5);
    // No ease was set, so the default is linear: 1 + (3 - 1) * 0.5 = 2.
    EXPECT_NEAR(ScaleX(), 2, 1e-4f);
    Run(0.5);
    EXPECT_FLOAT_EQ(ScaleX(), 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(scaleAtCompletion, 3);
    EXPECT_FALSE(t.isActive());
    // A further second past the end shows that the handler is not called again.
    Run(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TheTileHighlightBreathesForEver) {
    // Set to 0.9 and eased to full size over 0.5 s, back and forth.
    tile.transform().localScale = glm::vec3(0.9f);
    Tween t = Tween::ScaleTo(tile, glm::vec3(1), 0.5f)
                  .SetEase(Ease::InOutSine)
                  .SetLoops(-1, LoopType::Yoyo);
    struct Sample {
        double at;
        float scale;
    };
    // Each leg lasts 0.5 s. At 0.1 s a fifth of the leg is done and the ease gives (1 - cos(0.2 *
    // pi)) / 2 = 0.09549. At 0.7 s the way back is 40% done, which is the same place as 60%
    // forward, at 0.3 s. 10.5 s is the end of leg 21, an outward one, so the tile is at full size.
    const Sample samples[] = {
        {0.1, 0.9f + 0.1f * 0.09549f},  // eased: slow off the mark
        {0.3, 0.9f + 0.1f * 0.65451f},
        {0.5, 1.0f},
        {0.7, 0.9f + 0.1f * 0.65451f},  // on the way back, mirrored
        {1.0, 0.9f},
        {10.5, 1.0f},
    };
    // Counts on across the samples, so each one steps just the frames since the one before and the
    // tween is never restarted.
    long frame = 0;
    for (const auto& s : samples) {
        SCOPED_TRACE(s.at);
        for (; frame < std::lround(s.at * 50); ++frame) w.Step(1.0 / 50);
        EXPECT_NEAR(ScaleX(), s.scale, 1e-4f);
    }
    EXPECT_TRUE(t.isActive());
}

TEST_F(TweenTest, CountedLoopsEndWhereTheirLastRunEnds) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float atOneAndAHalf;  // scale 1 -> 2 over 1 s
        float atEnd;
    };
    // After 1.5 s the second run is half done, which is 1.5 going either way. An even number of
    // yoyo runs ends at the start value, an odd number at the target. With zero loops the single
    // run was over at 1 s, so the scale is already 2.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, 1.5f, 2},
        {"yoyo twice: back home", 2, LoopType::Yoyo, 1.5f, 1},
        {"yoyo three times", 3, LoopType::Yoyo, 1.5f, 2},
        {"zero loops run once", 0, LoopType::Restart, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tile is shared by the cases, so it goes back to 1 before the new tween takes its
        // start from it.
        tile.transform().localScale = glm::vec3(1);
        int completions = 0;
        Tween::ScaleTo(tile, glm::vec3(2), 1).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        Run(1.5);
        EXPECT_NEAR(ScaleX(), c.atOneAndAHalf, 1e-4f);
        // 3.5 s in all outlasts the longest case, three runs of 1 s. No tween is left to disturb
        // the next case or to call a handler whose counter has gone out of scope.
        Run(2);
        EXPECT_NEAR(ScaleX(), c.atEnd, 1e-4f);
        // Completion belongs to the whole tween and not to each loop.
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, StartsMovingInTheFrameAfterItIsMade) {
    Tween t;
    // Made during frame 1's Update-time work: frame 1 does not count toward it.
    struct Starter : Component {
        CHECKPOINT_COMPONENT(Starter)
      public:
        Tween* out = nullptr;
        bool done = false;
        void Update() override {
            // Update runs every frame, and without this guard each one would start another tween.
            if (done) return;
            done = true;
            *out = Tween::MoveTo(gameObject(), {10, 0, 0}, 1);
        }
    };
    tile.AddComponent<Starter>().out = &t;
    w.Step(1.0 / 50);
    ExpectNear(tile.transform().position(), {0, 0, 0});
    Run(0.5);
    // 25 frames after the first make 10 * 25/50 = 5. Had the frame of creation counted, the tile
    // would be at 5.2.
    ExpectNear(tile.transform().position(), {5, 0, 0});
}

TEST_F(TweenTest, ScaledTweensHoldWhilePausedRealTimeOnesGoOn) {
    GameObject& button = w.CreateObject("Button");
    Tween::ScaleTo(tile, glm::vec3(2), 1);
    // SetUpdate(true) puts this tween on real time, so timeScale does not touch it. The tile's
    // tween keeps the default, scaled time.
    Tween::ScaleTo(button, glm::vec3(2), 1).SetUpdate(true);
    w.time().timeScale = 0;
    Run(0.5);
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    EXPECT_NEAR(button.transform().localScale.x, 1.5f, 1e-4f);
    // At double speed 0.2 s of frames is worth 0.4 to the tile, which goes from 1 to 1.4. The
    // button adds its plain 0.2 to the 0.5 it ran during the pause.
    w.time().timeScale = 2;
    Run(0.2);
    EXPECT_NEAR(ScaleX(), 1.4f, 1e-4f);
    EXPECT_NEAR(button.transform().localScale.x, 1.7f, 1e-4f);
}

TEST_F(TweenTest, RotateByMakesAFullTurn) {
    // The spinning button: one turn about z in 2 s of real time, then set back to zero.
    bool completed = false;
    // A full turn ends in the orientation it began with, so the end alone would not show that
    // anything turned. The quarter and half turns at 0.5 s and 1 s do.
    Tween::RotateBy(tile, {0, 0, 360}, 2).SetUpdate(true).OnComplete([&] {
        completed = true;
        tile.transform().localRotation = glm::quat(1, 0, 0, 0);
    });
    Run(0.5);
    ExpectNear(tile.transform().up(), {-1, 0, 0});
    Run(0.5);
    ExpectNear(tile.transform().up(), {0, -1, 0});
    EXPECT_FALSE(completed);
    Run(1);
    EXPECT_TRUE(completed);
    ExpectNear(tile.transform().up(), {0, 1, 0});
}

TEST_F(TweenTest, RotateByTurnsAboutTheObjectsOwnAxes) {
    tile.transform().localRotation = Euler(0, 90, 0);  // facing +X
    // About the world's X axis this turn would leave the nose pointing along +X. About the tile's
    // own X axis it lifts the nose to +Y.
    Tween::RotateBy(tile, {-90, 0, 0}, 1);             // then tip the nose up
    Run(1);
    ExpectNear(tile.transform().forward(), {0, 1, 0});
}

TEST_F(TweenTest, MoveFromJumpsAndComesBackMoveToReachesAWorldPoint) {
    // A dialogue: placed where it belongs, it enters from the top edge.
    tile.transform().SetPosition({100, 50, 0});
    Tween::MoveFrom(tile, {100, 800, 0}, 2);
    // Checked before any frame has run: the jump to the starting point happens in the call itself,
    // and the old position becomes the target.
    ExpectNear(tile.transform().position(), {100, 800, 0});
    Run(1);
    ExpectNear(tile.transform().position(), {100, 425, 0}, 1e-3f);
    Run(1);
    ExpectNear(tile.transform().position(), {100, 50, 0}, 1e-3f);

    // Under a parent the target is still a world point.
    GameObject& canvas = w.CreateObject("Canvas");
    // Seen from this parent the target below is ((-1 - 5) / 2, (2 - 5) / 2, (3 - 5) / 2) = (-3,
    // -1.5, -1), so a tween that wrote the world point as a local one would miss.
    canvas.transform().SetPosition({5, 5, 5});
    canvas.transform().localScale = glm::vec3(2);
    GameObject& missile = w.CreateObject("Missile", &canvas);
    Tween::MoveTo(missile, {-1, 2, 3}, 0.5f);
    Run(0.5);
    ExpectNear(missile.transform().position(), {-1, 2, 3}, 1e-4f);
}

TEST_F(TweenTest, KilledTweensStopWhereTheyAreWithoutCompleting) {
    GameObject& other = w.CreateObject("Other");
    bool completed = false;
    Tween scale = Tween::ScaleTo(tile, glm::vec3(2), 1).OnComplete([&] { completed = true; });
    Tween::MoveTo(tile, {4, 0, 0}, 1);
    Tween otherTween = Tween::ScaleTo(other, glm::vec3(3), 1);
    Run(0.5);

    scale.Kill();
    EXPECT_FALSE(scale.isActive());
    // The count covers tweens ended by this call, so one killed earlier through its handle is left
    // out.
    EXPECT_EQ(Tween::Kill(tile), 1);  // the move; the scale was already gone
    Run(1);
    EXPECT_NEAR(ScaleX(), 1.5f, 1e-4f);
    ExpectNear(tile.transform().position(), {2, 0, 0});
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(other.transform().localScale.x, 3);

    // Finished, killed and empty handles ignore everything.
    Tween empty;
    // One handle was killed, one ran to its end and one never had a tween. The setters must still
    // return something to chain on.
    for (Tween* t : {&scale, &otherTween, &empty}) {
        t->Kill();
        t->SetEase(Ease::InSine).SetLoops(3).SetUpdate(true).OnComplete([] {});
        EXPECT_FALSE(t->isActive());
    }
    EXPECT_EQ(Tween::Kill(tile), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    bool completed = false;
    Tween t = Tween::ScaleTo(tile, glm::vec3(2), 1).OnComplete([&] { completed = true; });
    Run(0.5);
    w.Destroy(tile);
    // Holds straight after Destroy, with no frame in between.
    EXPECT_FALSE(t.isActive());
    Run(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenSystem::Of(w).activeCount(), 0);
}

TEST_F(TweenTest, CompletionMayChainTheNextTweenOrFail) {
    // The test provokes an error on purpose, so the console is kept quiet and the log is read
    // through a subscription instead.
    Log::Main().SetConsole(false);
    std::vector<std::string> errors;
    const auto id = Log::Main().Subscribe([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });

    Tween::MoveTo(tile, {1, 0, 0}, 0.5f).OnComplete([&] {
        Tween::MoveTo(tile, {1, 1, 0}, 0.5f).OnComplete([] {
            throw std::runtime_error("panel is gone");
        });
    });
    Run(0.5);
    ExpectNear(tile.transform().position(), {1, 0, 0});
    Run(0.2);  // the second leg starts in the frame after the first ends
    // Ten frames of a 25-frame leg: 0.2 / 0.5 = 0.4 of the way up.
    ExpectNear(tile.transform().position(), {1, 0.4f, 0});
    Run(0.3);
    ExpectNear(tile.transform().position(), {1, 1, 0});
    // An exception from a handler ends up as one line in the error log and does not leave Step.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("panel is gone"), std::string::npos);

    // The subscriber refers to a local vector, and the log outlives this test.
    Log::Main().Unsubscribe(id);
    Log::Main().SetConsole(true);
}

TEST_F(TweenTest, AZeroLengthTweenJumpsToItsEndOnTheNextFrame) {
    bool completed = false;
    // Endless loops of no length would give no frame in which to stop, so zero duration wins over
    // the loop count: one jump to the target, then completion.
    Tween::ScaleTo(tile, glm::vec3(5), 0).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    Run(0.02);
    EXPECT_FLOAT_EQ(ScaleX(), 5);
    EXPECT_TRUE(completed);
}

// An engine system that starts the world's first tween while the systems are being stepped.
class Spawner : public EngineSystem {
  public:
    explicit Spawner(GameObject& g) : g_(g) {}
    void AfterUpdate() override {
        // The tween is made from inside the world's pass over its systems, and being the first it
        // brings the tween system into the world at that moment.
        if (!started_) Tween::ScaleTo(g_, glm::vec3(2), 0.1f);
        started_ = true;
    }

  private:
    GameObject& g_;
    bool started_ = false;
};

// Does nothing; it takes up a place in the list of systems.
class Idle : public EngineSystem {};

TEST_F(TweenTest, TheFirstTweenMayBeStartedByAnotherSystemMidStep) {
    // Two systems already, so making the third moves the list while the first is stepping.
    w.AddSystem<Spawner>(tile);
    w.AddSystem<Idle>();
    // Twice the tween's 0.1 s, so the result does not hang on whether the new system is already
    // stepped in the frame that adds it.
    Run(0.2);
    EXPECT_FLOAT_EQ(ScaleX(), 2);
}

}  // namespace
