// The picture a sprite name stands for: a designed icon of simple flat shapes, laid out in a
// box of its own proportions (x from 0 to that width, y up from 0 to 1; lengths in the box's
// height), or a card of a colour. Sprites are names in the screens; the game's designer data
// says what each one looks like, and the window front end asks here when it draws. A name
// without a design is drawn as a plain card of a colour made from the name.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {

struct IconShape {
    enum class Kind {
        Disc,      // centre `a`, radius `r`
        Ring,      // centre `a`, radius `r`, `width` thick
        Box,       // centre `a`, half size `b`, corners rounded by `r`
        Line,      // from `a` to `b`, `width` thick, round ends
        Triangle,  // corners `a`, `b`, `c`
        Slice,     // of a disc: centre `a`, radius `r`, clockwise from the top, degrees `b.x`
                   // to `b.y`
    };
    Kind kind = Kind::Disc;
    glm::vec4 color{1.0f};
    glm::vec2 a{0.5f}, b{0.0f}, c{0.0f};
    float r = 0, width = 0;
};

struct IconDesign {
    float aspect = 1;               // width over height of the box the shapes are drawn in
    std::vector<IconShape> shapes;  // drawn in order, each over the ones before
    // A card instead of shapes: a rounded panel of this colour with a rim, as big as its
    // element whatever its proportions (buttons, bars, dialogue boxes). Alpha 0: not a card.
    glm::vec4 card{0.0f};
};

class SpriteArt {
  public:
    using Resolver = std::function<const IconDesign*(std::string_view sprite)>;

    // Installs the designer data's look-up (empty: no sprite has a design).
    static void SetResolver(Resolver resolver);
    // The design of `sprite`, or null.
    static const IconDesign* Of(std::string_view sprite);
};

}  // namespace engine
