// Saturating sums: exact inside the range, stopped at the end it would pass, for signed and
// unsigned numbers alike. Under UBSan an overflow here would abort the test.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/core/Saturating.h"

using engine::SaturatingAdd;
using engine::SaturatingSub;

namespace {

struct Case {
    int a;
    int b;
    int sum;
    int difference;
};

TEST(Saturating, IntSumsStopAtTheEndTheyWouldPass) {
    for (Case c :
         {Case{2, 3, 5, -1}, Case{-7, 7, 0, -14}, Case{INT_MAX - 47, 150, INT_MAX, INT_MAX - 197},
          Case{INT_MAX, 1, INT_MAX, INT_MAX - 1}, Case{INT_MAX, INT_MAX, INT_MAX, 0},
          Case{INT_MAX, INT_MIN, -1, INT_MAX}, Case{INT_MIN, -1, INT_MIN, INT_MIN + 1},
          Case{INT_MIN, 1, INT_MIN + 1, INT_MIN}, Case{INT_MIN, INT_MIN, INT_MIN, 0},
          Case{0, INT_MIN, INT_MIN, INT_MAX}, Case{-1, INT_MIN, INT_MIN, INT_MAX},
          Case{-2, INT_MAX, INT_MAX - 2, INT_MIN}}) {
        SCOPED_TRACE(testing::Message() << c.a << " and " << c.b);
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
    }
}

TEST(Saturating, UnsignedAndWideNumbersStopAtTheirOwnEnds) {
    EXPECT_EQ(SaturatingAdd(UINT32_MAX - 1u, 5u), UINT32_MAX);
    EXPECT_EQ(SaturatingSub(3u, 5u), 0u);
    EXPECT_EQ(SaturatingSub(5u, 3u), 2u);
    EXPECT_EQ(SaturatingAdd(INT64_MAX, int64_t{1}), INT64_MAX);
    EXPECT_EQ(SaturatingSub(INT64_MIN, int64_t{1}), INT64_MIN);
    static_assert(SaturatingAdd(INT_MAX, 1) == INT_MAX, "usable in constant expressions");
}

}  // namespace
