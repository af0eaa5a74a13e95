// The board of level 4 against the kerbs of its course: met at a slant, a kerb turns the
// ball along it, and the ride goes on along the kerb at much the same speed and heading; it
// neither stops there nor is spun round.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/rigidbody.h"

#include "scenes_fixture.h"

namespace tw::test {
namespace {

struct KerbCase {
    const char* name;
    float leanSeconds;  // the stick leant right this long, then straight ahead again
};

void PrintTo(const KerbCase& c, std::ostream* out) {
    *out << c.name;
}

class BoardKerbTest : public ScenesTest, public ::testing::WithParamInterface<KerbCase> {
protected:
    GameObject* ball() { return runtime_.find("rollingBall"); }
    float ballZ() { return ball()->transform().position().z; }
};

TEST_P(BoardKerbTest, AKerbMetAtASlantIsSlidAlong) {
    const KerbCase& c = GetParam();
    startMission(4);
    beginPlay();
    // Straight ahead to the swipe-up stop, over it with a jump, onto the first stretch.
    holdOn(1, "joystick", {0, 90});
    ASSERT_TRUE(runUntil([&] { return shown("swipeUpHint"); }, 20.0f));
    holdOn(2, "jumpBtn");
    frames(10);
    lift(2);
    ASSERT_TRUE(runUntil([&] { return ballZ() > 60.0f; }, 20.0f));
    // A short lean to the right, then straight on towards the right-hand kerb.
    lift(1);
    holdOn(1, "joystick", {60, 90});
    seconds(c.leanSeconds);
    lift(1);
    holdOn(1, "joystick", {0, 90});
    ASSERT_TRUE(
        runUntil([&] { return ball()->transform().position().x > 7.2f || decided(); }, 10.0f));
    ASSERT_FALSE(decided());
    const float heading = ball()->transform().eulerAngles().y;
    const float speedAlong = ball()->getComponent<Rigidbody>()->velocity().z;
    const float z = ballZ();
    ASSERT_GT(speedAlong, 5.0f);

    seconds(1.0f);
    ASSERT_FALSE(decided());
    const float along = ball()->getComponent<Rigidbody>()->velocity().z;
    EXPECT_GT(along, 0.6f * speedAlong) << "the kerb stopped the ball";
    EXPECT_GT(ballZ() - z, 0.6f * speedAlong) << "the kerb held the ball";
    const float turned = std::remainder(ball()->transform().eulerAngles().y - heading, 360.0f);
    EXPECT_LT(std::abs(turned), 2.0f) << "the kerb spun the ball round";
}

// Leant 0.1 s to 0.3 s, the ball meets the kerb about 14, 26 and 37 degrees off its line.
const KerbCase kCases[] = {
    {"Glancing", 0.1f},
    {"AtASlant", 0.2f},
    {"Steeper", 0.3f},
};

INSTANTIATE_TEST_SUITE_P(Level4, BoardKerbTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KerbCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace tw::test
