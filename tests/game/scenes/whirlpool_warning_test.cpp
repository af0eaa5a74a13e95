// The whirlpool of level 5 warns before it ends a run: a driver heading for it is told on
// screen to steer away seconds before the swirl takes the boat, and one who steers away in
// time drives on. Driven through the on-screen drive buttons.
#include <gtest/gtest.h>

#include "scenes_fixture.h"

namespace tw::test {
namespace {

class WhirlpoolWarningTest : public ScenesTest {
protected:
    static constexpr const char* kWarning = "hazardWarningText";

    // Out of the start towards the whirlpool, on the left of the course: full gas, the wheel
    // hard left a moment (as a driver who misses the first turn does).
    void headForTheWhirlpool() {
        startMission(5);
        beginPlay();
        EXPECT_FALSE(shown(kWarning));
        holdOn(0, "gasBtn");
        holdOn(1, "steerLeftBtn");
        runUntil([&] { return decided(); }, 1.0f);
        lift(1);
    }
    // Game seconds played until `done`, at most `s`; -1 when it never came.
    template <class Fn>
    float secondsUntil(Fn done, float s) {
        const double from = runtime_.time().time();
        if (!runUntil(done, s)) return -1.0f;
        return static_cast<float>(runtime_.time().time() - from);
    }
};

TEST_F(WhirlpoolWarningTest, ADriverHeadingIntoItIsWarnedSecondsBefore) {
    headForTheWhirlpool();
    const float warned = secondsUntil([&] { return shown(kWarning) || decided(); }, 60.0f);
    ASSERT_GE(warned, 0.0f);
    ASSERT_FALSE(decided()) << "the run ended before any warning";
    const float lost = secondsUntil([&] { return decided(); }, 30.0f);
    ASSERT_GE(lost, 0.0f);
    EXPECT_TRUE(controller()->gameOver);
    EXPECT_STREQ(controller()->lossCause, "boat in the sea");
    EXPECT_GE(lost, 2.0f) << "warned only " << lost << " s before the swirl took the boat";
    frames(2);
    EXPECT_FALSE(shown(kWarning)) << "the loss's popup, not the warning";
}

TEST_F(WhirlpoolWarningTest, SteeringAwayWhenWarnedSavesTheBoat) {
    headForTheWhirlpool();
    ASSERT_TRUE(runUntil([&] { return shown(kWarning) || decided(); }, 60.0f));
    ASSERT_FALSE(decided());
    // Hard right, off the gas, then on again: round and away from the swirl.
    lift(0);
    holdOn(1, "steerRightBtn");
    runUntil([&] { return decided(); }, 2.0f);
    holdOn(0, "gasBtn");
    runUntil([&] { return decided() || !shown(kWarning); }, 15.0f);
    EXPECT_FALSE(decided()) << "lost to the whirlpool after turning away";
    EXPECT_FALSE(shown(kWarning)) << "the warning goes once the boat is away";
}

}  // namespace
}  // namespace tw::test
