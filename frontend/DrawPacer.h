// When the window puts a new picture on screen (its on-demand drawing). A changed picture is
// drawn at once, at the display's rate, except while the window is calm: no input, no scene
// loaded and nothing new on the UI (a panel, a dialog, an ad, a text) for a few seconds, and
// no player's first-person view, so play is never paced. Then only ambient motion is left,
// such as a menu's showcase camera gliding between its subjects, and it is drawn at half the
// rate: smooth to the eye, at half the cost. Any input or anything new brings the full rate
// back at once; a change held back is drawn at the next calm frame even if nothing moves after.
#pragma once

namespace frontend {

// What the frame to come shows, as the renderers and the world tell it.
struct FrameNews {
    bool changed = false;     // the picture is not the one on screen
    bool newContent = false;  // something appeared, went or was re-written, or a scene loaded
    bool input = false;       // the player did something (or the window was moved, resized...)
    bool playerView = false;  // seen through a player's first-person view
};

class DrawPacer {
  public:
    static constexpr double kCalmAfterSeconds = 3;
    static constexpr double kCalmFrameSeconds = 1.0 / 30;

    // Whether to draw the frame at `now`, in seconds since the window began its run.
    bool ShouldDraw(double now, const FrameNews& news);
    // Whether a changed picture would now wait for its turn.
    bool calm(double now) const { return now - wokenAt_ >= kCalmAfterSeconds; }

  private:
    double wokenAt_ = 0;      // input or something new last came; the run's start counts
    double drawnAt_ = -1e30;  // the last picture put on screen
    bool pending_ = false;    // a change not drawn yet
};

}  // namespace frontend
