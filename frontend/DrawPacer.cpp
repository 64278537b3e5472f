#include "frontend/DrawPacer.h"

namespace frontend {

bool DrawPacer::ShouldDraw(double now, const FrameNews& news) {
    if (news.input || news.newContent || news.playerView) wokenAt_ = now;
    pending_ = pending_ || news.changed;
    if (!pending_) return false;
    // A quarter of a calm frame's time is left as slack, so that frames coming at the
    // display's rate with a little jitter are drawn every other one, never every third.
    if (calm(now) && now - drawnAt_ < kCalmFrameSeconds * 0.75) return false;
    pending_ = false;
    drawnAt_ = now;
    return true;
}

}  // namespace frontend
