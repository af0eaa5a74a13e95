// The driven boat among the enemies that patrol on level 8: however it meets a guard's hull,
// driving into the ring of guards or lying still in a guard's way, it is pushed aside at
// about the guard's speed, never thrown off at many times its own top speed.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/rigidbody.h"
#include "kits/vehicle/boat_controller.h"

#include "scenes_fixture.h"

namespace tw::test {
namespace {

struct CollisionCase {
    const char* name;
    // Driving: full ahead from the start, with the steering button held from `steerAt` for
    // `steerFor` seconds. Lying still: no input, the boat put at `parkedAt` on the guard's way.
    const char* steer;  // "steerLeftBtn", "steerRightBtn", or null: lying still
    float steerAt;
    float steerFor;
    Vec3 parkedAt;
    float seconds;  // played this long
};

void PrintTo(const CollisionCase& c, std::ostream* out) {
    *out << c.name;
}

class BoatCollisionsTest : public ScenesTest, public ::testing::WithParamInterface<CollisionCase> {
protected:
    Rigidbody* boat() {
        GameObject* g = runtime_.find("playerBoat");
        return g ? g->getComponent<Rigidbody>() : nullptr;
    }
};

// A point of the middle guard's patrol (a ring of 14 m round the fort's approach), `out`
// metres outside it.
Vec3 besideMiddleGuard(float degrees, float out) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float r = 14.0f + out;
    return {r * std::cos(a), 0.3f, -260.0f + r * std::sin(a)};
}

TEST_P(BoatCollisionsTest, TheBoatIsNeverThrownFasterThanItsTopSpeed) {
    const CollisionCase& c = GetParam();
    startMission(8);
    beginPlay();
    ASSERT_TRUE(boat());
    const float topSpeed = boat()->getComponent<BoatController>()->maxSpeed;
    if (c.steer) {
        holdOn(0, "gasBtn");
    } else {
        boat()->transform().setPosition(c.parkedAt);
    }
    float fastest = 0.0f;
    float fastestAt = 0.0f;
    bool steering = false;
    bool steered = false;
    for (int i = 0; i * kFrame < c.seconds && !decided(); ++i) {
        const float t = static_cast<float>(i) * kFrame;
        if (c.steer && !steered && !steering && t >= c.steerAt) {
            holdOn(1, c.steer);
            steering = true;
        }
        if (steering && t >= c.steerAt + c.steerFor) {
            lift(1);
            steering = false;
            steered = true;
        }
        frames(1);
        Rigidbody* body = boat();
        ASSERT_TRUE(body);
        const float speed = length(body->velocity());
        if (speed > fastest) {
            fastest = speed;
            fastestAt = t;
        }
    }
    EXPECT_LE(fastest, topSpeed) << "thrown at " << fastest << " m/s after " << fastestAt << " s";
}

// Each of these threw the boat at 20 to 110 m/s while a guard's hull turned at once onto
// its next leg.
const CollisionCase kCases[] = {
    {"DrivingLeftIntoTheGuards", "steerLeftBtn", 16.5f, 0.6f, {}, 26.0f},
    {"DrivingRightIntoTheGuards", "steerRightBtn", 19.0f, 0.6f, {}, 26.0f},
    {"GrazingTheEastGuard", "steerRightBtn", 16.0f, 0.3f, {}, 27.0f},
    {"LyingInsideTheRingWhereAGuardTurns", nullptr, 0, 0, besideMiddleGuard(45.0f, -2.0f), 8.0f},
    {"LyingInsideTheRingFurtherOn", nullptr, 0, 0, besideMiddleGuard(120.0f, -2.0f), 8.0f},
    {"LyingOnTheRing", nullptr, 0, 0, besideMiddleGuard(345.0f, 0.0f), 8.0f},
    {"LyingOutsideTheRing", nullptr, 0, 0, besideMiddleGuard(195.0f, 2.0f), 8.0f},
};

INSTANTIATE_TEST_SUITE_P(Level8, BoatCollisionsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CollisionCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace tw::test
