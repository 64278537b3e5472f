// A designed icon drawn into pixels for the UI: each shape's coverage of a pixel comes from its
// distance to the pixel's centre (a soft edge one pixel wide, so icons are smooth at any size),
// and each shape is laid over the ones before it.
#pragma once

#include <vector>

namespace engine {
struct IconDesign;
}

namespace frontend {

// `design` filling `width` x `height` pixels: RGBA, 8 bits a channel, straight (not
// premultiplied) alpha, the top row first.
std::vector<unsigned char> RasterIcon(const engine::IconDesign& design, int width, int height);

}  // namespace frontend
