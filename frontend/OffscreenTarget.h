// A picture drawn off screen: a colour and a depth buffer of a fixed size, bound for drawing
// while it lives (the window's frame goes on in its own buffer). For the renderers' tests and
// the drawing benchmark, which need a known size whatever the window is.
#pragma once

#include <epoxy/gl.h>

namespace frontend {

class OffscreenTarget {
  public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when the driver could not make it complete; nothing drawn then lands anywhere.
    bool ok() const { return ok_; }

  private:
    GLuint target_ = 0, color_ = 0, depth_ = 0;
    bool ok_ = false;
};

}  // namespace frontend
