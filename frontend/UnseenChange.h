// How small a change to the window's picture is that no player can see: a move of half a pixel
// or less (no more than drawing whole pixels rounds by anyway), a colour or shading change of
// half one of the display's 256 steps or less. A picture that differs from the one on screen
// by no more than that is left on screen; as changes are measured from the picture on screen,
// a slow creep is drawn once it adds up.
#pragma once

#include <glm/glm.hpp>

namespace frontend {

inline constexpr float kUnseenMovePixels = 0.5f;
inline constexpr float kUnseenShade = 0.5f / 255;

// Whether every component of `a` is within `by` of `b`'s.
template <glm::length_t N>
bool Within(const glm::vec<N, float>& a, const glm::vec<N, float>& b, float by) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec<N, float>(by)));
}

// Whether a point at clip positions `a` (now) and `b` (on screen) has moved by no more than a
// player can see, on a picture `halfSize` (half its width and height in pixels). A point behind
// the eye has no place on screen to measure from, so it counts as moved.
inline bool SeenInPlace(const glm::vec4& a, const glm::vec4& b, const glm::vec2& halfSize) {
    if (a.w <= 1e-4f || b.w <= 1e-4f) return false;
    return Within(glm::vec2(a) / a.w * halfSize, glm::vec2(b) / b.w * halfSize, kUnseenMovePixels);
}

}  // namespace frontend
