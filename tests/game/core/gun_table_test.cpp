#include "game/core/gun_table.h"

#include <gtest/gtest.h>

#include <string>

namespace tw::test {
namespace {

// Balanced: each gun is better than each other one at something a child feels (more shots, a
// harder hit, a longer reach or a truer aim), so none is simply the best.
TEST(GunTable, NoGunIsBetterThanAnotherAtEverything) {
    const auto betterSomewhere = [](const GunInfo& a, const GunInfo& b) {
        return a.fireRate > b.fireRate || a.damage > b.damage || a.range > b.range ||
               a.spreadDegrees < b.spreadDegrees;
    };
    for (int a = 1; a <= kGunCount; ++a) {
        for (int b = 1; b <= kGunCount; ++b) {
            if (a == b) continue;
            SCOPED_TRACE("gun " + std::to_string(a) + " against gun " + std::to_string(b));
            EXPECT_TRUE(betterSomewhere(gunInfo(a), gunInfo(b)));
        }
    }
}

TEST(GunTable, EachGunHasItsNumberNameAndWordsAndOtherNumbersGetTheFirst) {
    for (int n = 1; n <= kGunCount; ++n) {
        EXPECT_EQ(gunInfo(n).number, n);
        EXPECT_FALSE(std::string(gunInfo(n).name).empty());
        EXPECT_FALSE(std::string(gunInfo(n).traits).empty());
    }
    for (int n : {0, -1, kGunCount + 1})
        EXPECT_EQ(&gunInfo(n), &gunInfo(1)) << n;
}

}  // namespace
}  // namespace tw::test
