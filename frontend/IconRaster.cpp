/*
 * Paints an icon's shapes into an RGBA picture, top row first, later shapes over earlier ones.
 * Each pixel centre is mapped into the icon's box, where y runs up from 0 to 1; its signed
 * distance to a shape's edge becomes a coverage, which smooths the edge. Blending stays in floats
 * until the end, so rounding does not build up over the shapes.
 */
#include "frontend/IconRaster.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/ui/SpriteArt.h"

namespace frontend {

namespace {

using engine::IconShape;
using glm::vec2;

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    // The clamp gives lines round ends; when a and b coincide, t is 0 and the distance is to that
    // point.
    const float t =
        glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0;
    return glm::length(p - a - ab * t);
}

float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }

// Signed distance from `p` to the shape's edge: negative inside. Lengths in the box's height.
float Distance(const IconShape& s, vec2 p) {
    switch (s.kind) {
        case IconShape::Kind::Disc:
            return glm::length(p - s.a) - s.r;
        case IconShape::Kind::Ring:
            return std::abs(glm::length(p - s.a) - s.r) - s.width / 2;
        case IconShape::Kind::Box: {
            // b is half the box's size, corner radius included: with b.x 0.3 and r 0.05, a point
            // 0.3 right of the centre has q.x 0.05 and distance 0.
            const vec2 q = glm::abs(p - s.a) - (s.b - vec2(s.r));
            return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - s.r;
        }
        case IconShape::Kind::Line:
            return SegmentDistance(p, s.a, s.b) - s.width / 2;
        case IconShape::Kind::Triangle: {
            const float edge = std::min({SegmentDistance(p, s.a, s.b), SegmentDistance(p, s.b, s.c),
                                         SegmentDistance(p, s.c, s.a)});
            const float d1 = Cross(s.b - s.a, p - s.a), d2 = Cross(s.c - s.b, p - s.b),
                        d3 = Cross(s.a - s.c, p - s.c);
            // Either winding of the corners is accepted, hence both signs.
            const bool inside = (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
            return inside ? -edge : edge;
        }
        case IconShape::Kind::Slice: {
            const vec2 d = p - s.a;
            float angle = glm::degrees(std::atan2(d.x, d.y));  // clockwise from the top
            if (angle < 0) angle += 360;
            const auto rim = [&](float degrees) {
                const float t = glm::radians(degrees);
                return s.a + s.r * vec2(std::sin(t), std::cos(t));
            };
            const float sides =
                std::min(SegmentDistance(p, s.a, rim(s.b.x)), SegmentDistance(p, s.a, rim(s.b.y)));
            const float round = glm::length(d) - s.r;
            // Inside the angles the nearer of rim and straight sides counts; outside them, the
            // sides push the point out.
            if (angle >= s.b.x && angle <= s.b.y) return std::max(round, -sides);
            return std::max(round, sides);
        }
    }
    return 1;
}

}  // namespace

std::vector<unsigned char> RasterIcon(const engine::IconDesign& design, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<glm::vec4> picture(static_cast<size_t>(width) * height, glm::vec4(0));
    const float unit = static_cast<float>(height);  // pixels to the box's height
    // The box keeps its proportions, in the middle of the picture.
    const float boxWidth = std::min(design.aspect * unit, static_cast<float>(width));
    // Below 1 when the width limits the box: aspect 2 in 100 x 100 pixels gives scale 0.5, left 0,
    // top 25 and 0.02 units per pixel.
    const float scale = boxWidth / (design.aspect * unit);
    const float left = (static_cast<float>(width) - boxWidth) / 2;
    const float top = (unit - unit * scale) / 2;
    const float perPixel = 1 / (unit * scale);
    for (const IconShape& s : design.shapes)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const vec2 p((static_cast<float>(x) + 0.5f - left) * perPixel,
                             1 - (static_cast<float>(y) + 0.5f - top) * perPixel);
                // A centre right on the edge gives 0.5; half a pixel inwards gives 1, half a pixel
                // outwards 0.
                const float cover = std::clamp(0.5f - Distance(s, p) / perPixel, 0.0f, 1.0f);
                if (cover <= 0) continue;
                glm::vec4& under = picture[static_cast<size_t>(y) * width + x];
                const float a = s.color.a * cover;
                // Colours are kept unmultiplied by alpha, so the sum is divided by the new alpha:
                // half coverage over an empty pixel keeps the shape's full colour at half its
                // alpha, with no dark fringe.
                const float out = a + under.a * (1 - a);
                if (out <= 0) continue;
                under = glm::vec4(
                    (glm::vec3(s.color) * a + glm::vec3(under) * under.a * (1 - a)) / out, out);
            }
    std::vector<unsigned char> rgba(picture.size() * 4);
    for (size_t i = 0; i < picture.size(); ++i)
        for (int c = 0; c < 4; ++c)
            rgba[i * 4 + c] = static_cast<unsigned char>(
                std::lround(std::clamp(picture[i][c], 0.0f, 1.0f) * 255.0f));
    return rgba;
}

}  // namespace frontend
