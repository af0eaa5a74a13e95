// The soak run in little: a few missions of the autopilot and the monkey in one process, in
// the real runtime with every scene of the game. The sanitized build of this test is what
// catches a crash, a leak or undefined behaviour that random play reaches.
#include <gtest/gtest.h>

#include <sstream>

#include "app/options.h"
#include "app/soak.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

AppOptions soakOptions(const TempFolder& folder, int missions, std::uint32_t seed) {
    AppOptions o;
    o.headless = true;
    o.soak = missions;
    o.seed = seed;
    o.dataDir = folder.path();
    o.offline = true;  // the feed is the privacy test's business
    return o;
}

TEST(SoakTest, AFewMissionsOfRandomPlayEndCleanly) {
    TempFolder folder;
    std::ostringstream out;
    const SoakReport report = runSoak(soakOptions(folder, 3, 7), out);
    EXPECT_EQ(report.missions, 3) << out.str();
    EXPECT_FALSE(report.stalled) << out.str();
    EXPECT_GT(report.gestures, 0);
    EXPECT_GE(report.sceneLoads, report.missions);
    for (const auto& [loads, kib] : report.rssKiBAfter)
        EXPECT_GT(kib, 0) << "after " << loads << " scene loads";
    EXPECT_NE(out.str().find("soak: 3 missions"), std::string::npos) << out.str();
}

// The grown-up's gate in front of every link holds against random play: the rate-us button is
// pressed on at least one of these seeds (a random tap may close its popup first, while the
// autopilot still looks at it), yet no address ever opens.
TEST(SoakTest, RandomPlayNeverOpensAnAddress) {
    int ratePressed = 0;
    for (std::uint32_t seed : {2u, 5u}) {
        TempFolder folder;
        AppOptions o = soakOptions(folder, 8, seed);
        o.trace = true;
        std::ostringstream out;
        const SoakReport report = runSoak(o, out);
        EXPECT_EQ(report.missions, 8) << out.str();
        ratePressed += out.str().find("button pressed: RateBtn") != std::string::npos;
        EXPECT_EQ(out.str().find("address opened"), std::string::npos) << out.str();
    }
    EXPECT_GE(ratePressed, 1);
}

TEST(SoakTest, TheSameSeedPlaysTheSameSoak) {
    TempFolder a, b;
    std::ostringstream outA, outB;
    const SoakReport first = runSoak(soakOptions(a, 2, 11), outA);
    const SoakReport second = runSoak(soakOptions(b, 2, 11), outB);
    EXPECT_EQ(first.sceneLoads, second.sceneLoads);
    EXPECT_EQ(first.gestures, second.gestures);
    EXPECT_EQ(first.restarts, second.restarts);
    EXPECT_DOUBLE_EQ(first.simulatedSeconds, second.simulatedSeconds);
}

}  // namespace
}  // namespace tw::test
