/*
 * Tests that the random generator repeats its sequence for a given seed and keeps integer and
 * float results within their bounds.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace tw {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 100; ++i) {
        // Integer and float draws alternate, so both kinds must advance the two generators
        // equally.
        ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
        ASSERT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
    }
}

TEST(Random, IntegerRangesExcludeTheMaximum) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(r.range(5, 5), 5);  // empty range: the minimum
    EXPECT_EQ(r.range(5, 2), 5);
    // The width of this range, 4294967295, does not fit in an int. The minimum is written as a
    // subtraction because 2147483648 does not fit either.
    int wide = r.range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random r(3);
    for (int i = 0; i < 2000; ++i) {
        float v = r.range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
    }
    EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace tw
