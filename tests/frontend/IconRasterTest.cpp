// Designed icons drawn into pixels: shapes cover what they should, in their colour, smooth at
// their edges, and a box keeps its proportions in a picture of another shape.
#include <gtest/gtest.h>

#include "engine/ui/SpriteArt.h"
#include "frontend/IconRaster.h"

namespace {

using engine::IconShape;

// The RGBA of pixel (x, y) of a `width`-wide picture.
const unsigned char* At(const std::vector<unsigned char>& p, int width, int x, int y) {
    return &p[(static_cast<size_t>(y) * width + x) * 4];
}

TEST(IconRasterTest, ShapesCoverTheirPlaceInTheirColourOverTheOnesBefore) {
    engine::IconDesign d;
    d.shapes = {{IconShape::Kind::Disc, {1, 0, 0, 1}, {0.5f, 0.5f}, {}, {}, 0.4f, 0},
                // The right half of the disc, clockwise from the top to the bottom.
                {IconShape::Kind::Slice, {0, 0, 1, 1}, {0.5f, 0.5f}, {0, 180}, {}, 0.4f, 0}};
    const auto p = frontend::RasterIcon(d, 64, 64);
    ASSERT_EQ(p.size(), 64u * 64 * 4);
    const unsigned char* left = At(p, 64, 20, 32);
    const unsigned char* right = At(p, 64, 44, 32);
    const unsigned char* corner = At(p, 64, 2, 2);
    EXPECT_EQ(left[0], 255);  // red, under nothing
    EXPECT_EQ(left[3], 255);
    EXPECT_EQ(right[2], 255);  // the slice over the disc
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(corner[3], 0);  // outside every shape: clear
    // The edge is soft: a pixel on the rim is partly covered.
    const unsigned char* rim = At(p, 64, 32, static_cast<int>(64 * 0.1f));
    EXPECT_GT(rim[3], 0);
    EXPECT_LT(rim[3], 255);
}

TEST(IconRasterTest, ABoxKeepsItsProportionsInTheMiddleOfAWiderPicture) {
    engine::IconDesign d;  // square, filled
    d.shapes = {{IconShape::Kind::Box, {1, 1, 1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, 0, 0}};
    const auto p = frontend::RasterIcon(d, 128, 64);
    EXPECT_EQ(At(p, 128, 64, 32)[3], 255);  // the middle
    EXPECT_EQ(At(p, 128, 5, 32)[3], 0);     // beside the square, left and right
    EXPECT_EQ(At(p, 128, 122, 32)[3], 0);
}

}  // namespace
