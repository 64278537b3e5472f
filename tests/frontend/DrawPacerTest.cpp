// When the window draws: at the display's rate while anything is new, the player acts or plays,
// at half of it once a screen has been left alone with only ambient motion on it, and a held
// back change is never lost.
#include <gtest/gtest.h>

#include "frontend/DrawPacer.h"

namespace {

using frontend::DrawPacer;
using frontend::FrameNews;

constexpr double kFrame = 1.0 / 60;

// Runs `frames` frames at 60 Hz from `clock` on, each with `news`; how many were drawn.
int DrawnOf(DrawPacer& pacer, double& clock, int frames, const FrameNews& news) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i, clock += kFrame) drawn += pacer.ShouldDraw(clock, news);
    return drawn;
}

TEST(DrawPacerTest, AmbientMotionLeftAloneIsDrawnAtHalfRateAndAnythingNewRestoresTheFullRate) {
    const FrameNews moving{.changed = true};
    struct Case {
        const char* what;
        FrameNews news;
        int drawnOf60;  // once calm
    } cases[] = {
        {"ambient motion only", moving, 30},
        {"the player's input", {.changed = true, .input = true}, 60},
        {"a panel, a text or a scene arriving", {.changed = true, .newContent = true}, 60},
        {"play, seen through the player's eyes", {.changed = true, .playerView = true}, 60},
        {"a picture that does not change", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawPacer pacer;
        double clock = 0;
        // The first seconds after the window opens are drawn in full.
        EXPECT_EQ(DrawnOf(pacer, clock, 150, moving), 150);
        clock += DrawPacer::kCalmAfterSeconds;
        EXPECT_TRUE(pacer.calm(clock));
        EXPECT_EQ(DrawnOf(pacer, clock, 60, c.news), c.drawnOf60);
    }
}

TEST(DrawPacerTest, InputOnACalmScreenIsDrawnAtOnceAndKeepsTheFullRateForAWhile) {
    DrawPacer pacer;
    double clock = DrawPacer::kCalmAfterSeconds + 1;
    EXPECT_TRUE(pacer.ShouldDraw(clock, {.changed = true}));
    clock += kFrame;
    EXPECT_FALSE(pacer.ShouldDraw(clock, {.changed = true}));  // calm: every other frame
    clock += kFrame;
    EXPECT_TRUE(pacer.ShouldDraw(clock, {.changed = true}));
    clock += kFrame;
    EXPECT_TRUE(pacer.ShouldDraw(clock, {.changed = true, .input = true}));  // at once
    clock += kFrame;
    // Ambient motion goes on at the full rate until the screen has been left alone again.
    const int full = static_cast<int>(DrawPacer::kCalmAfterSeconds / kFrame) - 2;
    EXPECT_EQ(DrawnOf(pacer, clock, full, {.changed = true}), full);
    clock += 2 * kFrame;
    EXPECT_EQ(DrawnOf(pacer, clock, 60, {.changed = true}), 30);
}

TEST(DrawPacerTest, AChangeHeldBackIsDrawnOnTheNextCalmFrameThoughNothingMovesAfterIt) {
    DrawPacer pacer;
    double clock = DrawPacer::kCalmAfterSeconds + 1;
    EXPECT_TRUE(pacer.ShouldDraw(clock, {.changed = true}));
    clock += kFrame;
    EXPECT_FALSE(pacer.ShouldDraw(clock, {.changed = true}));  // the last step of a glide
    clock += kFrame;
    EXPECT_TRUE(pacer.ShouldDraw(clock, {}));  // still owed to the screen
    clock += kFrame;
    EXPECT_FALSE(pacer.ShouldDraw(clock, {}));
    clock += kFrame;
    EXPECT_FALSE(pacer.ShouldDraw(clock, {}));
}

}  // namespace
