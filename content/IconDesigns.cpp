/*
 * Describes the interface's icons and cards as lists of simple shapes and answers lookups for them
 * by sprite name. IconDesignOf searches a table that Designs fills once; a name not found there
 * goes to CardFor, which picks a plain coloured card from the words in the name, and that answer
 * is remembered even when it is "no design". Shapes are placed in units of the icon's height, with
 * y going up and x running from 0 to the aspect ratio, and a later shape lies over an earlier one.
 * InstallIconDesigns hands the lookup to SpriteArt.
 */
#include "content/IconDesigns.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/SpriteArt.h"

namespace content {

namespace {

using engine::IconDesign;
using engine::IconShape;
using glm::vec2;
using glm::vec4;
using Kind = IconShape::Kind;

// The palette every icon is drawn in.
namespace palette {
constexpr vec4 kInk{0.12f, 0.14f, 0.2f, 1};
constexpr vec4 kWhite{1, 1, 1, 1};
// The one see-through colour of the palette: at an alpha of 0.28 the colour of the button or coin
// beneath still shows in the highlight.
constexpr vec4 kShine{1, 1, 1, 0.28f};
constexpr vec4 kGold{1.0f, 0.8f, 0.22f, 1};
constexpr vec4 kGoldDeep{0.82f, 0.55f, 0.1f, 1};
constexpr vec4 kGreen{0.3f, 0.78f, 0.42f, 1};
constexpr vec4 kRed{0.9f, 0.3f, 0.28f, 1};
constexpr vec4 kBlue{0.28f, 0.55f, 0.92f, 1};
constexpr vec4 kPurple{0.6f, 0.4f, 0.85f, 1};
constexpr vec4 kOrange{0.98f, 0.58f, 0.2f, 1};
constexpr vec4 kGrey{0.55f, 0.58f, 0.63f, 1};
constexpr vec4 kNavy{0.13f, 0.2f, 0.36f, 1};
constexpr vec4 kSkin{0.96f, 0.78f, 0.62f, 1};
constexpr vec4 kWood{0.62f, 0.42f, 0.22f, 1};
constexpr vec4 kOlive{0.42f, 0.47f, 0.24f, 1};
constexpr vec4 kTan{0.8f, 0.62f, 0.42f, 1};
constexpr vec4 kCream{0.98f, 0.93f, 0.8f, 1};
constexpr vec4 kHair{0.36f, 0.22f, 0.12f, 1};
constexpr vec4 kHiVis{0.85f, 0.95f, 0.2f, 1};
constexpr vec4 kTile{0.24f, 0.3f, 0.44f, 1};
}  // namespace palette
using namespace palette;

// These makers fill IconShape by position: kind, colour, three points, a radius and a width. What
// the points mean depends on the kind, so code that edits a finished shape has to know which kind
// it holds.
IconShape Disc(vec2 c, float r, vec4 color) { return {Kind::Disc, color, c, {}, {}, r, 0}; }
IconShape Ring(vec2 c, float r, float width, vec4 color) {
    return {Kind::Ring, color, c, {}, {}, r, width};
}
// `half` is measured from the centre, so a box at 0.5 with a half of 0.3 runs from 0.2 to 0.8. The
// corner rounding travels in the radius slot.
IconShape Box(vec2 c, vec2 half, float round, vec4 color) {
    return {Kind::Box, color, c, half, {}, round, 0};
}
// Here the second point is an end position, not a size as it is for Box, so moving a line means
// moving both points.
IconShape Line(vec2 a, vec2 b, float width, vec4 color) {
    return {Kind::Line, color, a, b, {}, 0, width};
}
IconShape Tri(vec2 a, vec2 b, vec2 c, vec4 color) { return {Kind::Triangle, color, a, b, c, 0, 0}; }
// The two angles, in degrees, travel in the slot where Box keeps its half size. They must not be
// scaled or shifted along with the shape.
IconShape Slice(vec2 c, float r, float from, float to, vec4 color) {
    return {Kind::Slice, color, c, {from, to}, {}, r, 0};
}

// An arc of `width` from `from` to `to` degrees clockwise from the top, as short strokes.
void Arc(std::vector<IconShape>& out, vec2 c, float r, float from, float to, float width,
         vec4 color) {
    // Twelve strokes need thirteen points, at(0) to at(12), and neighbours share a point so the
    // curve has no gaps. From -60 to 60 each stroke turns 10 degrees, from -90 to 90 it turns 15.
    constexpr int kSteps = 12;
    const auto at = [&](int i) {
        const float t = glm::radians(from + (to - from) * static_cast<float>(i) / kSteps);
        // Sine gives x and cosine gives y, which puts 0 degrees at the top and makes the angle
        // grow clockwise. The star, the wheel and the spinner place their points the same way.
        return c + r * vec2(std::sin(t), std::cos(t));
    };
    for (int i = 0; i < kSteps; ++i) out.push_back(Line(at(i), at(i + 1), width, color));
}

// A five-pointed star of `r` around `c`.
void Star(std::vector<IconShape>& out, vec2 c, float r, vec4 color) {
    // Points come every 36 degrees, the even ones at the full radius and the odd ones at 0.42 of
    // it. With r = 0.5 the tips reach 0.5 and the notches 0.21.
    const auto at = [&](int i) {
        const float t = glm::radians(36.0f * static_cast<float>(i));
        return c + (i % 2 ? r * 0.42f : r) * vec2(std::sin(t), std::cos(t));
    };
    // Ten triangles fan out from the centre. The last one uses at(10), which is 360 degrees and so
    // falls on at(0) again, closing the star.
    for (int i = 0; i < 10; ++i) out.push_back(Tri(c, at(i), at(i + 1), color));
}

// A rule's badge: a white disc (the rules strip tints it green or red) under a dark glyph.
IconDesign Rule(std::vector<IconShape> glyph) {
    IconDesign d;
    // The disc has to go in before the glyph, since a later shape covers an earlier one.
    d.shapes = {Disc({0.5f, 0.5f}, 0.48f, kWhite)};
    d.shapes.insert(d.shapes.end(), glyph.begin(), glyph.end());
    return d;
}

// A round button of `color` with a rim and a shine; its caption is written over it.
IconDesign RoundButton(vec4 color, std::vector<IconShape> glyph = {}) {
    IconDesign d;
    // The coloured face sits 0.04 higher than the dark disc. The rim therefore shows mostly below,
    // from 0 to 0.07, while at the top the face reaches 0.97 against the rim's 0.96, which makes
    // the button look raised.
    d.shapes = {Disc({0.5f, 0.48f}, 0.48f, kInk), Disc({0.5f, 0.52f}, 0.45f, color),
                Disc({0.5f, 0.66f}, 0.28f, kShine)};
    d.shapes.insert(d.shapes.end(), glyph.begin(), glyph.end());
    return d;
}

IconShape Head(vec2 c, float r) { return Disc(c, r, kInk); }

// The dark edge and the lighter face are offset upwards as in RoundButton. Designs also shrinks
// this coin onto the prize stack, and its scaling relies on the coin holding just discs, a ring
// and a box.
IconDesign Coin() {
    return {1,
            {Disc({0.5f, 0.47f}, 0.47f, kGoldDeep), Disc({0.5f, 0.52f}, 0.44f, kGold),
             Ring({0.5f, 0.52f}, 0.32f, 0.05f, kGoldDeep),
             Box({0.5f, 0.52f}, {0.05f, 0.17f}, 0.04f, kGoldDeep),
             Disc({0.38f, 0.66f}, 0.08f, kShine)}};
}

// The switch is four times as wide as it is high. Its rounding equals its half height, so the ends
// are half circles, and the knob positions 0.5 and 3.5 are the centres of those ends: the left end
// is at 0.04 + 0.46 = 0.5.
IconDesign Toggle(bool on) {
    const vec4 track = on ? kGreen : kGrey;
    const float knob = on ? 3.5f : 0.5f;
    return {
        4,
        {Box({2, 0.5f}, {1.96f, 0.46f}, 0.46f, kInk), Box({2, 0.52f}, {1.9f, 0.4f}, 0.4f, track),
         Disc({knob, 0.5f}, 0.34f, kInk), Disc({knob, 0.53f}, 0.31f, kWhite)}};
}

// The order stacks the portrait from back to front: shoulders, face, cap, peak. The face reaches
// up to 0.72 and the cap covers it from 0.62, so moving the cap earlier in the list would leave a
// bare forehead over it.
IconDesign Profile(vec4 background, vec4 cap) {
    return {1,
            {Disc({0.5f, 0.5f}, 0.49f, kInk), Disc({0.5f, 0.5f}, 0.45f, background),
             Box({0.5f, 0.12f}, {0.3f, 0.16f}, 0.14f, cap),     // shoulders
             Disc({0.5f, 0.5f}, 0.22f, kSkin),                  // face
             Box({0.5f, 0.7f}, {0.23f, 0.08f}, 0.07f, cap),     // cap
             Box({0.56f, 0.64f}, {0.22f, 0.03f}, 0.03f, kInk),  // its peak
             Disc({0.42f, 0.5f}, 0.03f, kInk), Disc({0.58f, 0.5f}, 0.03f, kInk),
             Line({0.43f, 0.39f}, {0.57f, 0.39f}, 0.035f, kInk)}};
}

// A badge of what the guard holds: a white disc in a dark rim under the glyph.
IconDesign Badge(std::vector<IconShape> glyph) {
    // Two discs with the same centre leave an even rim of 0.05, unlike the raised look of
    // RoundButton.
    IconDesign d;
    d.shapes = {Disc({0.5f, 0.5f}, 0.49f, kInk), Disc({0.5f, 0.5f}, 0.44f, kWhite)};
    d.shapes.insert(d.shapes.end(), glyph.begin(), glyph.end());
    return d;
}

IconDesign Stamp(vec4 ink) {  // the knob, the neck, the block and the mark it leaves
    return Badge({Disc({0.5f, 0.74f}, 0.12f, ink), Box({0.5f, 0.55f}, {0.05f, 0.1f}, 0.02f, kWood),
                  Box({0.5f, 0.38f}, {0.26f, 0.08f}, 0.04f, ink),
                  Box({0.5f, 0.2f}, {0.22f, 0.03f}, 0.02f, ink)});
}

// The desk's objects and the bare hands, by the names the badge asks for.
void AddToolIcons(std::map<std::string, IconDesign, std::less<>>& d) {
    using Tool = gameplay::StaticVariables::UseableObjectType;
    // Keys come from ToolIconOf, so the table and whoever asks for a badge agree on the spelling.
    // A second design for the same tool would replace the first, and a tool without an entry falls
    // through to CardFor like any unknown name.
    auto add = [&d](Tool tool, IconDesign design) { d[ToolIconOf(tool)] = std::move(design); };
    // The palm reaches up to 0.53 and the fingers start at 0.48, so they overlap and no gap shows
    // between them. The middle two end higher, at 0.76 against 0.7.
    add(Tool::Hands, Badge({Box({0.5f, 0.38f}, {0.16f, 0.15f}, 0.08f, kSkin),
                            Line({0.38f, 0.48f}, {0.38f, 0.7f}, 0.07f, kSkin),
                            Line({0.46f, 0.48f}, {0.46f, 0.76f}, 0.07f, kSkin),
                            Line({0.54f, 0.48f}, {0.54f, 0.76f}, 0.07f, kSkin),
                            Line({0.62f, 0.48f}, {0.62f, 0.7f}, 0.07f, kSkin),
                            Line({0.36f, 0.38f}, {0.22f, 0.54f}, 0.08f, kSkin)}));
    add(Tool::Scanner,
        Badge({Line({0.3f, 0.22f}, {0.46f, 0.48f}, 0.1f, kInk),
               Ring({0.6f, 0.64f}, 0.17f, 0.07f, kNavy), Disc({0.35f, 0.31f}, 0.03f, kGreen)}));
    add(Tool::MetalDetector, Badge({Line({0.34f, 0.74f}, {0.56f, 0.34f}, 0.05f, kGrey),
                                    Box({0.62f, 0.27f}, {0.22f, 0.07f}, 0.07f, kInk),
                                    Box({0.32f, 0.74f}, {0.08f, 0.07f}, 0.03f, kInk),
                                    Disc({0.32f, 0.76f}, 0.03f, kRed)}));
    // Nested strokes make the tube: dark at 0.14 wide, white at 0.07, red at 0.04. The red stops
    // at 0.62 while the white goes on to 0.78, leaving an empty part above, and the bulb comes
    // last to cover the lower ends.
    add(Tool::Thermometer,
        Badge({Line({0.5f, 0.34f}, {0.5f, 0.78f}, 0.14f, kInk),
               Line({0.5f, 0.34f}, {0.5f, 0.78f}, 0.07f, kWhite),
               Line({0.5f, 0.3f}, {0.5f, 0.62f}, 0.04f, kRed), Disc({0.5f, 0.27f}, 0.11f, kInk),
               Disc({0.5f, 0.27f}, 0.07f, kRed)}));
    add(Tool::Hammer, Badge({Line({0.5f, 0.18f}, {0.5f, 0.64f}, 0.1f, kWood),
                             Box({0.5f, 0.7f}, {0.25f, 0.09f}, 0.03f, kGrey),
                             Box({0.5f, 0.25f}, {0.06f, 0.08f}, 0.03f, kInk)}));
    add(Tool::WaterGun,
        Badge({Box({0.5f, 0.54f}, {0.27f, 0.1f}, 0.08f, kBlue),
               Box({0.38f, 0.34f}, {0.07f, 0.14f}, 0.05f, kBlue), Disc({0.48f, 0.72f}, 0.11f, kInk),
               Disc({0.48f, 0.72f}, 0.08f, kWhite), Disc({0.86f, 0.56f}, 0.04f, kBlue)}));
    // The two stamps share one drawing and differ just in the colour of the knob, the block and
    // the mark.
    add(Tool::StampAccept, Stamp(kGreen));
    add(Tool::StampReject, Stamp(kRed));
    add(Tool::Breatheliser, Badge({Box({0.5f, 0.44f}, {0.15f, 0.25f}, 0.06f, kOrange),
                                   Box({0.5f, 0.5f}, {0.09f, 0.07f}, 0.02f, kInk),
                                   Box({0.5f, 0.76f}, {0.05f, 0.07f}, 0.02f, kGrey),
                                   Disc({0.5f, 0.3f}, 0.04f, kWhite)}));
    // Two strokes of different widths, 0.07 for the handle and 0.16 for the barrel, overlap
    // between x 0.54 and 0.6 so the bat seems to widen.
    add(Tool::BaseballBat, Badge({Line({0.28f, 0.22f}, {0.6f, 0.62f}, 0.07f, kWood),
                                  Line({0.54f, 0.54f}, {0.74f, 0.8f}, 0.16f, kWood),
                                  Disc({0.27f, 0.21f}, 0.06f, kWood),
                                  Line({0.3f, 0.25f}, {0.38f, 0.35f}, 0.08f, kInk)}));
    add(Tool::BoxingGlove,
        Badge({Disc({0.54f, 0.58f}, 0.22f, kRed), Disc({0.32f, 0.5f}, 0.1f, kRed),
               Box({0.52f, 0.28f}, {0.17f, 0.09f}, 0.04f, kGrey),
               Line({0.45f, 0.28f}, {0.59f, 0.28f}, 0.03f, kInk)}));
    add(Tool::JetPack, Badge({Box({0.38f, 0.56f}, {0.1f, 0.22f}, 0.09f, kGrey),
                              Box({0.62f, 0.56f}, {0.1f, 0.22f}, 0.09f, kGrey),
                              Box({0.5f, 0.56f}, {0.04f, 0.14f}, 0, kInk),
                              Tri({0.3f, 0.32f}, {0.46f, 0.32f}, {0.38f, 0.12f}, kOrange),
                              Tri({0.54f, 0.32f}, {0.7f, 0.32f}, {0.62f, 0.12f}, kOrange)}));
    add(Tool::FullScanner, Badge({Box({0.5f, 0.5f}, {0.32f, 0.24f}, 0.06f, kNavy),
                                  Box({0.5f, 0.52f}, {0.24f, 0.15f}, 0.03f, kInk),
                                  Line({0.34f, 0.44f}, {0.66f, 0.44f}, 0.04f, kGreen),
                                  Line({0.34f, 0.53f}, {0.58f, 0.53f}, 0.04f, kGreen),
                                  Line({0.34f, 0.62f}, {0.5f, 0.62f}, 0.04f, kGreen)}));
    // The gold flame is a smaller triangle inside the orange one, starting 0.02 further from the
    // nozzle, so orange is left showing round it.
    add(Tool::FlameThrower, Badge({Box({0.28f, 0.46f}, {0.1f, 0.2f}, 0.08f, kRed),
                                   Line({0.36f, 0.52f}, {0.64f, 0.52f}, 0.07f, kGrey),
                                   Tri({0.64f, 0.52f}, {0.92f, 0.68f}, {0.92f, 0.36f}, kOrange),
                                   Tri({0.66f, 0.52f}, {0.86f, 0.6f}, {0.86f, 0.44f}, kGold)}));
    add(Tool::NailGun, Badge({Box({0.48f, 0.6f}, {0.26f, 0.11f}, 0.05f, kGold),
                              Box({0.36f, 0.36f}, {0.07f, 0.15f}, 0.04f, kInk),
                              Box({0.78f, 0.6f}, {0.06f, 0.06f}, 0.02f, kInk),
                              Line({0.86f, 0.6f}, {0.94f, 0.6f}, 0.03f, kGrey)}));
    add(Tool::Shower,
        Badge({Line({0.28f, 0.24f}, {0.5f, 0.6f}, 0.08f, kGrey), Disc({0.6f, 0.68f}, 0.15f, kGrey),
               Disc({0.6f, 0.68f}, 0.1f, kInk), Line({0.66f, 0.46f}, {0.72f, 0.3f}, 0.04f, kBlue),
               Line({0.78f, 0.54f}, {0.86f, 0.38f}, 0.04f, kBlue)}));
    add(Tool::BananaPeel,
        Badge({Tri({0.5f, 0.58f}, {0.16f, 0.3f}, {0.34f, 0.22f}, kGold),
               Tri({0.5f, 0.58f}, {0.84f, 0.3f}, {0.66f, 0.22f}, kGold),
               Tri({0.44f, 0.56f}, {0.56f, 0.56f}, {0.5f, 0.2f}, kGoldDeep),
               Disc({0.5f, 0.6f}, 0.1f, kGold), Line({0.5f, 0.68f}, {0.5f, 0.8f}, 0.05f, kWood)}));
    add(Tool::SprayCan,
        Badge({Box({0.46f, 0.4f}, {0.14f, 0.25f}, 0.05f, kBlue),
               Box({0.46f, 0.72f}, {0.08f, 0.06f}, 0.02f, kInk), Disc({0.68f, 0.78f}, 0.03f, kGrey),
               Disc({0.76f, 0.7f}, 0.025f, kGrey), Disc({0.76f, 0.84f}, 0.025f, kGrey)}));
    add(Tool::Bazooka, Badge({Line({0.14f, 0.46f}, {0.86f, 0.6f}, 0.15f, kOlive),
                              Line({0.8f, 0.59f}, {0.88f, 0.6f}, 0.19f, kInk),
                              Box({0.44f, 0.34f}, {0.04f, 0.1f}, 0.02f, kInk),
                              Box({0.56f, 0.66f}, {0.04f, 0.05f}, 0.01f, kInk)}));
    add(Tool::Crow, Badge({Tri({0.36f, 0.46f}, {0.32f, 0.34f}, {0.12f, 0.3f}, kInk),
                           Disc({0.48f, 0.46f}, 0.2f, kInk), Disc({0.66f, 0.64f}, 0.11f, kInk),
                           Tri({0.74f, 0.68f}, {0.74f, 0.6f}, {0.9f, 0.63f}, kGoldDeep),
                           Disc({0.68f, 0.67f}, 0.025f, kWhite)}));
    // The ears come before the head so that it hides their inner halves, and the nose comes after
    // the muzzle because it lies on it.
    add(Tool::BullDog,
        Badge({Disc({0.3f, 0.72f}, 0.1f, kHair), Disc({0.7f, 0.72f}, 0.1f, kHair),
               Disc({0.5f, 0.5f}, 0.27f, kTan), Box({0.5f, 0.38f}, {0.15f, 0.1f}, 0.08f, kCream),
               Disc({0.5f, 0.45f}, 0.05f, kInk), Disc({0.4f, 0.58f}, 0.035f, kInk),
               Disc({0.6f, 0.58f}, 0.035f, kInk)}));
    add(Tool::Camera, Badge({Box({0.5f, 0.46f}, {0.32f, 0.2f}, 0.06f, kInk),
                             Box({0.5f, 0.68f}, {0.1f, 0.06f}, 0.02f, kInk),
                             Disc({0.5f, 0.46f}, 0.14f, kGrey), Disc({0.5f, 0.46f}, 0.08f, kNavy),
                             Box({0.72f, 0.6f}, {0.05f, 0.03f}, 0.01f, kWhite)}));
    // The dark discs are 0.02 larger than the cream ones and give the eggs an outline. The tray
    // goes last: its top is at 0.44, so it hides the bottoms of the eggs and they seem to sit in
    // it.
    add(Tool::EggsTray, Badge({Disc({0.3f, 0.5f}, 0.12f, kInk), Disc({0.5f, 0.52f}, 0.12f, kInk),
                               Disc({0.7f, 0.5f}, 0.12f, kInk), Disc({0.3f, 0.5f}, 0.1f, kCream),
                               Disc({0.5f, 0.52f}, 0.1f, kCream), Disc({0.7f, 0.5f}, 0.1f, kCream),
                               Box({0.5f, 0.34f}, {0.36f, 0.1f}, 0.04f, kGrey)}));
}

// A wardrobe option: a tile in the studio's blue under the thing it puts on the guard.
IconDesign Tile(std::vector<IconShape> glyph) {
    IconDesign d;
    // The lighter face is 0.04 smaller on each side but raised by 0.02, which leaves a dark edge
    // of 0.06 below and 0.02 above.
    d.shapes = {Box({0.5f, 0.5f}, {0.48f, 0.48f}, 0.14f, kNavy),
                Box({0.5f, 0.52f}, {0.44f, 0.44f}, 0.12f, kTile)};
    d.shapes.insert(d.shapes.end(), glyph.begin(), glyph.end());
    return d;
}

// A shirt of `cloth`: sleeves, the body, a collar; `extra` goes over it.
IconDesign Top(vec4 cloth, std::vector<IconShape> extra) {
    // The collar's upper edge lies at 0.74, exactly the top of the body (0.46 + 0.28). If the body
    // is moved or resized, the collar has to follow.
    std::vector<IconShape> g = {Tri({0.3f, 0.72f}, {0.1f, 0.48f}, {0.3f, 0.4f}, cloth),
                                Tri({0.7f, 0.72f}, {0.9f, 0.48f}, {0.7f, 0.4f}, cloth),
                                Box({0.5f, 0.46f}, {0.22f, 0.28f}, 0.05f, cloth),
                                Tri({0.4f, 0.74f}, {0.6f, 0.74f}, {0.5f, 0.6f}, kInk)};
    // Added last, so buttons, bands or a thick collar cover the shirt and its dark neckline.
    g.insert(g.end(), extra.begin(), extra.end());
    return Tile(g);
}

// A head seen from the front under its hair; `extra` goes over it.
std::vector<IconShape> HeadUnder(std::vector<IconShape> hair) {
    // The hair is put first and the face drawn over it. A hair disc of 0.27 at 0.52 reaches 0.79
    // while the face ends at 0.66, so what remains visible is a fringe above and a little at the
    // sides. Anything meant to lie over the face must be added by the caller afterwards.
    std::vector<IconShape> g = std::move(hair);
    g.push_back(Disc({0.5f, 0.44f}, 0.22f, kSkin));
    g.push_back(Disc({0.42f, 0.44f}, 0.03f, kInk));
    g.push_back(Disc({0.58f, 0.44f}, 0.03f, kInk));
    return g;
}

// The wardrobe's options, by the names its buttons ask for: "Sprites/" and the model's name.
void AddWardrobeIcons(std::map<std::string, IconDesign, std::less<>>& d) {
    d["Sprites/Short_Crop"] = Tile(HeadUnder({Disc({0.5f, 0.52f}, 0.27f, kHair)}));
    {
        // A cap sits over the face, so it cannot be passed as hair. An empty list gives the bare
        // head, and the dome, the peak and the emblem are then laid on top. The peak is shifted
        // 0.08 to the right of the head's middle.
        std::vector<IconShape> g = HeadUnder({});
        g.push_back(Slice({0.5f, 0.56f}, 0.26f, -90, 90, kNavy));
        g.push_back(Box({0.58f, 0.56f}, {0.3f, 0.045f}, 0.04f, kInk));
        g.push_back(Disc({0.5f, 0.7f}, 0.05f, kGold));
        d["Sprites/Guard_Cap"] = Tile(g);
    }
    // The tail comes before the hair disc, which hides its root, and the red band comes after both
    // so it shows where they meet.
    d["Sprites/Long_Tail"] =
        Tile(HeadUnder({Line({0.68f, 0.6f}, {0.8f, 0.18f}, 0.14f, kHair),
                        Disc({0.5f, 0.52f}, 0.27f, kHair), Disc({0.72f, 0.58f}, 0.06f, kRed)}));
    d["Sprites/Uniform_Shirt"] =
        Top({0.55f, 0.65f, 0.8f, 1},
            {Disc({0.5f, 0.5f}, 0.025f, kInk), Disc({0.5f, 0.38f}, 0.025f, kInk),
             Box({0.62f, 0.6f}, {0.05f, 0.04f}, 0.01f, kGold)});
    // The bands have the same half width as the shirt's body, 0.22, and square corners, so they
    // run from edge to edge without spilling onto the sleeves.
    d["Sprites/Reflective_Vest"] = Top(kHiVis, {Box({0.5f, 0.44f}, {0.22f, 0.035f}, 0, kGrey),
                                                Box({0.5f, 0.28f}, {0.22f, 0.035f}, 0, kGrey)});
    // The grey collar spans 0.68 to 0.8 and covers the upper part of the dark neckline; just the
    // neckline's tip, down to 0.6, shows under it.
    d["Sprites/Winter_Jacket"] =
        Top({0.7f, 0.25f, 0.2f, 1}, {Line({0.5f, 0.6f}, {0.5f, 0.2f}, 0.03f, kInk),
                                     Box({0.5f, 0.74f}, {0.2f, 0.06f}, 0.05f, kGrey)});
    d["Sprites/Black_Boots"] = Tile({Box({0.42f, 0.56f}, {0.12f, 0.22f}, 0.04f, kInk),
                                     Box({0.52f, 0.3f}, {0.24f, 0.09f}, 0.06f, kInk),
                                     Box({0.52f, 0.19f}, {0.26f, 0.03f}, 0.02f, kGrey)});
    // The first box is 0.02 larger in each direction than the white one and serves as the shoe's
    // outline.
    d["Sprites/Trainers"] = Tile({Box({0.5f, 0.36f}, {0.32f, 0.12f}, 0.1f, kInk),
                                  Box({0.5f, 0.37f}, {0.3f, 0.1f}, 0.09f, kWhite),
                                  Box({0.5f, 0.24f}, {0.33f, 0.03f}, 0.02f, kGrey),
                                  Line({0.3f, 0.36f}, {0.6f, 0.42f}, 0.04f, kBlue),
                                  Line({0.4f, 0.46f}, {0.5f, 0.46f}, 0.025f, kInk)});
}

// Builds the complete table of drawn icons and returns it by value. Assigning through the key
// means a later entry with the same name replaces an earlier one. The std::less<> comparison lets
// IconDesignOf search with a string_view without making a string.
std::map<std::string, IconDesign, std::less<>> Designs() {
    std::map<std::string, IconDesign, std::less<>> d;
    // The rules.
    d["rule_men"] =
        Rule({Head({0.5f, 0.68f}, 0.12f), Box({0.5f, 0.33f}, {0.17f, 0.17f}, 0.09f, kInk)});
    d["rule_women"] = Rule({Disc({0.5f, 0.64f}, 0.15f, kInk), Disc({0.5f, 0.7f}, 0.11f, kSkin),
                            Tri({0.29f, 0.14f}, {0.71f, 0.14f}, {0.5f, 0.52f}, kInk)});
    d["rule_weapon"] = Rule({Box({0.55f, 0.6f}, {0.26f, 0.07f}, 0.03f, kInk),
                             Tri({0.3f, 0.56f}, {0.46f, 0.56f}, {0.34f, 0.24f}, kInk),
                             Ring({0.5f, 0.46f}, 0.06f, 0.03f, kInk)});
    {
        std::vector<IconShape> g = {Ring({0.31f, 0.47f}, 0.12f, 0.05f, kInk),
                                    Ring({0.69f, 0.47f}, 0.12f, 0.05f, kInk)};
        // The bridge is an arc of 0.07 round the middle: at 60 degrees its ends lie about 0.06 to
        // either side, near x 0.44 and 0.56, which is where the two lenses come closest.
        Arc(g, {0.5f, 0.47f}, 0.07f, -60, 60, 0.04f, kInk);
        g.push_back(Line({0.19f, 0.5f}, {0.09f, 0.58f}, 0.04f, kInk));
        g.push_back(Line({0.81f, 0.5f}, {0.91f, 0.58f}, 0.04f, kInk));
        d["rule_glasses"] = Rule(g);
    }
    d["rule_hat"] = Rule({Box({0.5f, 0.35f}, {0.34f, 0.05f}, 0.04f, kInk),
                          Box({0.5f, 0.52f}, {0.19f, 0.16f}, 0.07f, kInk),
                          Box({0.5f, 0.42f}, {0.19f, 0.03f}, 0, kRed)});
    {
        std::vector<IconShape> g;
        // A half circle from left to right whose ends land at (0.25, 0.45) and (0.75, 0.45). The
        // ear cups are centred on those two x values and are added afterwards, so they cover the
        // ends of the band.
        Arc(g, {0.5f, 0.45f}, 0.25f, -90, 90, 0.06f, kInk);
        g.push_back(Box({0.25f, 0.4f}, {0.08f, 0.13f}, 0.05f, kInk));
        g.push_back(Box({0.75f, 0.4f}, {0.08f, 0.13f}, 0.05f, kInk));
        d["rule_headphones"] = Rule(g);
    }
    d["rule_briefcase"] = Rule({Box({0.5f, 0.4f}, {0.3f, 0.19f}, 0.05f, kInk),
                                Line({0.4f, 0.6f}, {0.4f, 0.67f}, 0.05f, kInk),
                                Line({0.4f, 0.67f}, {0.6f, 0.67f}, 0.05f, kInk),
                                Line({0.6f, 0.67f}, {0.6f, 0.6f}, 0.05f, kInk),
                                Box({0.5f, 0.44f}, {0.05f, 0.04f}, 0.01f, kWhite)});
    d["rule_temperature"] =
        Rule({Line({0.5f, 0.36f}, {0.5f, 0.78f}, 0.13f, kInk), Disc({0.5f, 0.28f}, 0.13f, kInk),
              Line({0.5f, 0.3f}, {0.5f, 0.6f}, 0.05f, kWhite), Disc({0.5f, 0.28f}, 0.07f, kWhite)});
    // Coins, prizes and the wheel.
    d["ui_coin"] = Coin();
    {
        IconDesign stack{1, {}};
        // The coins are laid from the bottom up. They are 0.18 high but only 0.14 apart, so each
        // one overlaps the one below by 0.04 and the pile has no gaps.
        for (float y : {0.22f, 0.36f, 0.5f}) {
            stack.shapes.push_back(Box({0.5f, y}, {0.34f, 0.09f}, 0.09f, kGoldDeep));
            stack.shapes.push_back(Box({0.5f, y + 0.02f}, {0.32f, 0.07f}, 0.07f, kGold));
        }
        const IconDesign top = Coin();
        // Each shape is copied, shrunk to 0.55 and moved so that the coin's middle lands on (0.5,
        // 0.7); its face, at 0.52, ends up at about 0.711. Scaling `b` is right here because it is
        // a box's half size or unused. A line in Coin would need its second point moved like `a`,
        // and a slice's angles would have to be left alone.
        for (IconShape s : top.shapes) {
            s.a = vec2(0.5f, 0.7f) + (s.a - vec2(0.5f)) * 0.55f;
            s.b *= 0.55f;
            s.r *= 0.55f;
            s.width *= 0.55f;
            stack.shapes.push_back(s);
        }
        d["ui_prize_coins"] = stack;
    }
    d["ui_prize_empty"] = {
        1,
        {Disc({0.5f, 0.5f}, 0.42f, kGrey), Ring({0.5f, 0.5f}, 0.3f, 0.08f, kWhite),
         Line({0.3f, 0.3f}, {0.7f, 0.7f}, 0.08f, kWhite)}};
    {
        IconDesign wheel{1, {Disc({0.5f, 0.5f}, 0.5f, kInk)}};
        // Listed in sector order: entry i fills the 60 degrees that start at 60 * i, so kBlue,
        // entry 2, covers 120 to 180. Reordering the colours moves them round the wheel.
        const vec4 sectors[6] = {kRed,   vec4(0.15f, 0.68f, 0.7f, 1), kBlue, kGreen, kPurple,
                                 kOrange};
        for (int i = 0; i < 6; ++i)
            wheel.shapes.push_back(Slice({0.5f, 0.5f}, 0.46f, 60.0f * static_cast<float>(i),
                                         60.0f * static_cast<float>(i + 1), sectors[i]));
        // A separate loop, because the dividing lines must lie over all the sectors. Drawn
        // together with its sector, a line would lose half its width to the next one.
        for (int i = 0; i < 6; ++i) {
            const float t = glm::radians(60.0f * static_cast<float>(i));
            wheel.shapes.push_back(Line(
                {0.5f, 0.5f}, vec2(0.5f) + 0.46f * vec2(std::sin(t), std::cos(t)), 0.012f, kWhite));
        }
        for (int i = 0; i < 12; ++i) {  // the studs round the rim
            // The extra 15 degrees put the studs at 15, 45, 75 and so on, so none falls on a
            // dividing line, which are at multiples of 60. The radius of 0.48 is midway between
            // the sectors' edge at 0.46 and the rim's at 0.5.
            const float t = glm::radians(30.0f * static_cast<float>(i) + 15);
            wheel.shapes.push_back(
                Disc(vec2(0.5f) + 0.48f * vec2(std::sin(t), std::cos(t)), 0.012f, kGold));
        }
        // The hub goes on last to cover the point where the six lines meet.
        wheel.shapes.push_back(Disc({0.5f, 0.5f}, 0.07f, kGoldDeep));
        wheel.shapes.push_back(Disc({0.5f, 0.5f}, 0.05f, kGold));
        d["ui_wheel"] = wheel;
    }
    // The width is 2/3 of the height, so x = 0.333 is the middle and the tip points straight down.
    // Change the aspect and these x values have to change with it.
    d["ui_wheel_pointer"] = {2.0f / 3,
                             {Tri({0.02f, 0.98f}, {0.65f, 0.98f}, {0.333f, 0.05f}, kInk),
                              Tri({0.09f, 0.92f}, {0.58f, 0.92f}, {0.333f, 0.16f}, kRed),
                              Disc({0.333f, 0.8f}, 0.07f, kWhite)}};
    // The ad markers: a film screen with its play sign.
    d["ui_ad_icon"] = {1,
                       {Box({0.5f, 0.5f}, {0.46f, 0.36f}, 0.1f, kInk),
                        Box({0.5f, 0.52f}, {0.42f, 0.32f}, 0.08f, kGold),
                        Tri({0.4f, 0.34f}, {0.4f, 0.7f}, {0.68f, 0.52f}, kInk)}};
    // A copy under a second name. The entry above has to be filled first: reading a missing key
    // with [] would quietly create an empty design and copy that.
    d["ui_watch_ad"] = d["ui_ad_icon"];
    // The guard's actions: round buttons of their own colour.
    d["icon_use_hand"] = RoundButton(kGreen);
    // The small play sign stays above 0.74, near the top edge, which leaves the middle of the
    // button for the caption.
    d["icon_use_ad"] =
        RoundButton(kGold, {Tri({0.42f, 0.74f}, {0.42f, 0.9f}, {0.56f, 0.82f}, kInk)});
    // These names also begin with "btn_", but the table is searched before CardFor. Without an
    // entry here such a button would turn into a plain blue card, as none of the words CardFor
    // looks for occurs in them.
    d["btn_sellBtn"] = RoundButton(kGold);
    d["btn_grabBtn"] = RoundButton(kBlue);
    d["btn_wearBtn"] = RoundButton(kPurple);
    d["btn_throwBtn"] = RoundButton(kOrange);
    // The settings: each switch shows whether it is on.
    for (const char* name : {"ui_toggle_music", "ui_toggle_fx", "ui_toggle_vibration"}) {
        // The state is part of the key, as in "ui_toggle_music_on" and "ui_toggle_music_off", so
        // whoever shows the switch picks the picture by its suffix.
        d[std::string(name) + "_on"] = Toggle(true);
        d[std::string(name) + "_off"] = Toggle(false);
    }
    // Marks.
    d["ui_lock"] = {
        1,
        {Ring({0.5f, 0.62f}, 0.18f, 0.08f, kInk), Box({0.5f, 0.36f}, {0.3f, 0.24f}, 0.06f, kInk),
         Box({0.5f, 0.38f}, {0.26f, 0.2f}, 0.05f, kGold), Disc({0.5f, 0.42f}, 0.05f, kInk),
         Line({0.5f, 0.42f}, {0.5f, 0.28f}, 0.04f, kInk)}};
    d["ui_claimed_tick"] = {1,
                            {Disc({0.5f, 0.5f}, 0.46f, kInk), Disc({0.5f, 0.52f}, 0.42f, kGreen),
                             Line({0.28f, 0.52f}, {0.44f, 0.34f}, 0.1f, kWhite),
                             Line({0.44f, 0.34f}, {0.74f, 0.68f}, 0.1f, kWhite)}};
    {
        // Both states use the same two stars in other colours, so swapping one picture for the
        // other does not make the star jump or change size.
        IconDesign on{1, {}}, off{1, {}};
        Star(on.shapes, {0.5f, 0.48f}, 0.5f, kGoldDeep);
        Star(on.shapes, {0.5f, 0.5f}, 0.44f, kGold);
        Star(off.shapes, {0.5f, 0.48f}, 0.5f, kInk);
        Star(off.shapes, {0.5f, 0.5f}, 0.44f, kGrey);
        d["star_on"] = on;
        d["star_off"] = off;
    }
    // A stamp's ink: a double frame the word sits in, in the colour it is given.
    d["ui_ink_mark"] = {320.0f / 110,
                        {Box({1.455f, 0.5f}, {1.42f, 0.46f}, 0.1f, kWhite),
                         Box({1.455f, 0.5f}, {1.34f, 0.38f}, 0.06f, vec4(0, 0, 0, 0.55f)),
                         Box({1.455f, 0.5f}, {1.3f, 0.34f}, 0.05f, kWhite),
                         Box({1.455f, 0.5f}, {1.26f, 0.3f}, 0.04f, vec4(0.05f, 0.05f, 0.08f, 1))}};
    // Just four strokes and no fill, so the tile underneath stays visible. The right side is at
    // 0.793 because the design is 260 / 320 = 0.8125 wide and keeps the margin of 0.02.
    d["ui_tile_outline"] = {260.0f / 320,
                            {Line({0.02f, 0.02f}, {0.793f, 0.02f}, 0.025f, kGold),
                             Line({0.793f, 0.02f}, {0.793f, 0.98f}, 0.025f, kGold),
                             Line({0.793f, 0.98f}, {0.02f, 0.98f}, 0.025f, kGold),
                             Line({0.02f, 0.98f}, {0.02f, 0.02f}, 0.025f, kGold)}};
    // The head and shaft are drawn twice, first larger in the deep gold and then smaller in the
    // light one. Both large pieces come first so that neither outline cuts across the light arrow.
    d["ui_pointer_arrow"] = {1.25f,
                             {Tri({0.625f, 0.98f}, {0.2f, 0.5f}, {1.05f, 0.5f}, kGoldDeep),
                              Box({0.625f, 0.3f}, {0.14f, 0.26f}, 0.05f, kGoldDeep),
                              Tri({0.625f, 0.9f}, {0.3f, 0.55f}, {0.95f, 0.55f}, kGold),
                              Box({0.625f, 0.32f}, {0.1f, 0.24f}, 0.04f, kGold)}};
    {
        IconDesign spinner{1, {}};
        for (int i = 0; i < 8; ++i) {
            const float t = glm::radians(45.0f * static_cast<float>(i));
            vec4 c = kWhite;
            // Opacity rises clockwise from 0.25 for the first dot to 1 for the last; dot 4 gets
            // about 0.68. Dividing by 7, one less than the number of dots, is what lets the last
            // reach full strength.
            c.a = 0.25f + 0.75f * static_cast<float>(i) / 7;
            spinner.shapes.push_back(
                Disc(vec2(0.5f) + 0.36f * vec2(std::sin(t), std::cos(t)), 0.09f, c));
        }
        d["loading_spinner"] = spinner;
    }
    // The studio's logo: a guard's shield beside a striped barrier arm.
    {
        // The design is 16 / 9, about 1.78 wide, and the shield keeps to its left part. Each half
        // of the shield is a box above a triangle; the deep gold pair is larger and lies behind
        // the light one as its edge.
        IconDesign logo{16.0f / 9,
                        {Box({0.89f, 0.5f}, {0.86f, 0.47f}, 0.12f, kNavy),
                         Box({0.5f, 0.62f}, {0.22f, 0.2f}, 0.06f, kGoldDeep),
                         Tri({0.28f, 0.45f}, {0.72f, 0.45f}, {0.5f, 0.1f}, kGoldDeep),
                         Box({0.5f, 0.63f}, {0.18f, 0.16f}, 0.05f, kGold),
                         Tri({0.32f, 0.48f}, {0.68f, 0.48f}, {0.5f, 0.18f}, kGold)}};
        Star(logo.shapes, {0.5f, 0.52f}, 0.13f, kWhite);
        logo.shapes.push_back(Box({0.92f, 0.28f}, {0.04f, 0.16f}, 0.02f, kGrey));
        for (int i = 0; i < 6; ++i) {
            // Six stripes of 0.11 laid end to end run from x 0.95 to 1.61, red on the even ones
            // and white on the odd.
            const float x = 0.95f + 0.11f * static_cast<float>(i);
            logo.shapes.push_back(
                Line({x, 0.42f}, {x + 0.11f, 0.42f}, 0.09f, i % 2 ? kWhite : kRed));
        }
        // The hinge goes last so that it covers the joint between the post and the start of the
        // arm.
        logo.shapes.push_back(Disc({0.92f, 0.42f}, 0.06f, kInk));
        d["splash_logo"] = logo;
    }
    // The players' profile pictures, one for each guard's uniform.
    const vec4 uniforms[6] = {{0.2f, 0.3f, 0.6f, 1},  {0.25f, 0.5f, 0.3f, 1},
                              {0.7f, 0.25f, 0.2f, 1}, {0.6f, 0.55f, 0.3f, 1},
                              {0.45f, 0.3f, 0.6f, 1}, {0.3f, 0.3f, 0.32f, 1}};
    const vec4 backgrounds[6] = {kBlue, kGreen, kOrange, kGold, kPurple, kGrey};
    for (int i = 0; i < 6; ++i)
        d["profile_icon_" + std::to_string(i)] = Profile(backgrounds[i], uniforms[i]);
    // The combat yard's hints: a fist to punch with, a boot to kick with, each thrown forward.
    d["hint_punch"] =
        Badge({Box({0.46f, 0.46f}, {0.18f, 0.15f}, 0.08f, kSkin), Disc({0.33f, 0.6f}, 0.07f, kSkin),
               Disc({0.43f, 0.63f}, 0.07f, kSkin), Disc({0.53f, 0.63f}, 0.07f, kSkin),
               Disc({0.62f, 0.6f}, 0.07f, kSkin), Line({0.3f, 0.44f}, {0.48f, 0.5f}, 0.06f, kTan),
               Box({0.46f, 0.24f}, {0.15f, 0.06f}, 0.03f, kRed),
               Line({0.74f, 0.7f}, {0.84f, 0.78f}, 0.03f, kOrange),
               Line({0.76f, 0.58f}, {0.88f, 0.6f}, 0.03f, kOrange)});
    d["hint_kick"] = Badge({Box({0.4f, 0.56f}, {0.09f, 0.2f}, 0.04f, kHair),
                            Box({0.5f, 0.32f}, {0.21f, 0.08f}, 0.07f, kHair),
                            Box({0.5f, 0.22f}, {0.22f, 0.025f}, 0.02f, kInk),
                            Box({0.4f, 0.72f}, {0.1f, 0.03f}, 0.02f, kGoldDeep),
                            Line({0.78f, 0.42f}, {0.88f, 0.5f}, 0.03f, kOrange),
                            Line({0.8f, 0.3f}, {0.92f, 0.32f}, 0.03f, kOrange)});
    AddToolIcons(d);
    AddWardrobeIcons(d);
    return d;
}

// Looks for any of the words anywhere in the name, not just at its start or end. Case counts,
// which is why CardFor lists both "Vip" and "VIP".
bool Has(std::string_view name, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (name.find(w) != std::string_view::npos) return true;
    return false;
}

// Sets the card colour and adds no shapes; the other fields keep their defaults.
IconDesign Card(vec4 color) {
    IconDesign d;
    d.card = color;
    return d;
}

// The cards every screen is built of, by what their names say they are: the buttons in the
// colour of what they do (on, back, paid for with a video), the boards, bars and dialogue boxes
// the dark blue of the studio, the tiles of the pages each in a colour of its own.
std::optional<IconDesign> CardFor(std::string_view sprite) {
    constexpr vec4 kPanel{0.11f, 0.14f, 0.24f, 0.94f};
    if (sprite.rfind("btn_", 0) == 0) {
        // The first match wins, so the order of these tests settles names that hold several words.
        // "btn_VipDeclineBtn" becomes grey because "Decline" is tried before "Vip", while
        // "btn_VipAcceptBtn" gets past both early groups and turns gold.
        if (Has(sprite, {"Yes", "Play", "Next", "Claim", "Resume", "Buy"})) return Card(kGreen);
        if (Has(sprite, {"Close", "Back", "Exit", "Home", "Later", "Decline", "NoButton",
                         "ReviveNo", "Restart"}))
            return Card(vec4(0.42f, 0.46f, 0.54f, 1));
        if (Has(sprite, {"Free", "Reward", "Watch", "Vip", "VIP", "Coins"})) return Card(kGold);
        // The same green as the first group, but tested after the gold one: "btn_SpinBtn" is
        // green, whereas "btn_FreeSpinBtn" has already become gold through "Free".
        if (Has(sprite, {"Spin", "Rate"})) return Card(kGreen);
        // A button always gets some card; names outside the groups, such as "btn_PauseBtn", end
        // here.
        return Card(kBlue);
    }
    if (Has(sprite, {"ui_day_lit_"})) return Card(kGold);
    if (Has(sprite, {"ui_day_dim_"})) return Card(vec4(0.24f, 0.3f, 0.44f, 1));
    if (Has(sprite, {"ui_day_glow"})) return Card(vec4(1, 0.9f, 0.5f, 0.3f));
    if (Has(sprite, {"ui_name_field"})) return Card(vec4(0.92f, 0.94f, 0.98f, 1));
    if (Has(sprite, {"character_tile_", "art_"})) {
        const vec4 tiles[6] = {kBlue, kGreen, kOrange, kGold, kPurple, kGrey};
        // The name must end in a digit, which picks the colour and wraps after six:
        // "character_tile_7" gives 7 % 6 = 1, green. Only the last digit counts, so a tile
        // numbered 12 takes the colour of 2.
        return Card(tiles[(sprite.back() - '0') % 6]);
    }
    // Tested last, after the day cards and tiles have had their chance. The words match inside
    // longer ones too, so a new sprite name containing "_bar" or "_box" receives the dark panel
    // unless an earlier test claims it.
    if (Has(sprite, {"_card", "_board", "_box", "_bar", "_banner", "_notice", "_badge",
                     "_countdown", "loading_art"}))
        return Card(kPanel);
    // Tells IconDesignOf that there is neither a drawing nor a card for this name.
    return std::nullopt;
}

}  // namespace

// The single place that forms a tool's sprite name. AddToolIcons stores its badges under this
// result, so changing the prefix here changes both the stored keys and the names asked for.
std::string ToolIconOf(gameplay::StaticVariables::UseableObjectType tool) {
    return "icon_tool_" + gameplay::StaticVariables::Name(tool);
}

const engine::IconDesign* IconDesignOf(std::string_view sprite) {
    // Built on the first call and kept until the program ends. The table is never changed
    // afterwards, so pointers into it stay valid for callers that hold on to them.
    static const auto designs = Designs();
    if (auto it = designs.find(sprite); it != designs.end()) return &it->second;
    // Cards are worked out from their names once, on the window's thread.
    static std::map<std::string, std::optional<IconDesign>, std::less<>> cards;
    auto it = cards.find(sprite);
    // The name is copied into the key because the view may not outlive the call. An empty result
    // is stored too, so a name without a design is worked out once and not at every lookup. The
    // insertion takes no lock, hence the need to stay on one thread.
    if (it == cards.end()) it = cards.emplace(std::string(sprite), CardFor(sprite)).first;
    // Null means no design. Otherwise the pointer leads into the map's own entry, and later
    // insertions do not move it, since std::map keeps its entries in place. Switching to a
    // container that relocates its elements would break pointers already given out.
    return it->second ? &*it->second : nullptr;
}

// Hands over the function's address and nothing more; the table itself is built at the first
// lookup, not here.
void InstallIconDesigns() { engine::SpriteArt::SetResolver(&IconDesignOf); }

}  // namespace content
