// The first-person gunner's ride on levels 3 and 6: the boat sweeps round its ring at the
// level's speed, the view never swinging round in a frame, close to the ring's waypoints and
// with its hull clear of what the ring goes round.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/physics/collider.h"
#include "kits/path/path_follower.h"
#include "kits/weapons/damage_receiver.h"
#include "scenes_fixture.h"
#include "tests/kits/polyline_distance.h"

namespace tw::test {
namespace {

struct Ride {
    int level;
    float speed;           // metres a second along the way
    const char* obstacle;  // the solid the ring goes round
};

std::ostream& operator<<(std::ostream& os, const Ride& r) {
    return os << "level" << r.level;
}

class GunnerRideTest : public ScenesTest, public ::testing::WithParamInterface<Ride> {};

// True when `p` lies over the footprint (x, z) of `box`.
bool over(const Bounds& box, Vec3 p) {
    return std::abs(p.x - box.center.x) <= box.extents.x &&
           std::abs(p.z - box.center.z) <= box.extents.z;
}

TEST_P(GunnerRideTest, TheBoatSweepsRoundItsRingAtAnEvenPace) {
    const Ride& ride = GetParam();
    startMission(ride.level);
    beginPlay();
    GameObject* boat = runtime_.find("gunBoat");
    GameObject* hull = runtime_.find("gunBoatHull");
    GameObject* obstacle = runtime_.find(ride.obstacle);
    ASSERT_TRUE(boat && hull && obstacle);
    auto* follower = boat->getComponent<PathFollower>();
    ASSERT_TRUE(follower && follower->path);
    EXPECT_FLOAT_EQ(follower->speed, ride.speed);
    const std::vector<Vec3> ring = follower->path->worldPoints();
    const Bounds solid = obstacle->getComponent<Collider>()->bounds();

    // At 4 or 5 metres a second round a ring of 60 or 90 metres the heading turns by about
    // 4 degrees a second; at a sharp waypoint it would swing by 18 or more in one frame.
    const float maxTurnPerFrame = glm::radians(0.2f);
    Vec3 was = boat->transform().position();
    Vec3 heading = boat->transform().forward();
    int last = runtime_.time().frameCount();
    float turned = 0.0f;
    // Thirty seconds of the ride, five waypoints, with nobody at the gun: it holds out
    // whatever hits it, so that nothing but the ride is watched (a lost or won mission stops
    // time).
    DamageReceiver* gun = runtime_.find("machineGun")->getComponent<DamageReceiver>();
    ASSERT_TRUE(gun);
    gun->hitPoints = 1'000'000;
    const auto check = [&] {
        const int frame = runtime_.time().frameCount();
        const float frames = static_cast<float>(frame - last);
        const Vec3 at = boat->transform().position();
        const Vec3 now = boat->transform().forward();
        const float turn =
            std::atan2(glm::length(glm::cross(heading, now)), glm::dot(heading, now));
        EXPECT_NEAR(glm::length(at - was), ride.speed * kFrame * frames, 2e-3f)
            << "frame " << frame;
        EXPECT_LE(turn, maxTurnPerFrame * frames) << "frame " << frame;
        EXPECT_LE(distanceToPolyline(at, ring), 1.2f) << "frame " << frame;
        for (float x : {-2.0f, 2.0f}) {  // the hull's two sides, bow to stern
            for (float z = -5.0f; z <= 5.0f; z += 0.5f) {
                EXPECT_FALSE(over(solid, hull->transform().transformPoint({x, 0, z})))
                    << "frame " << frame;
            }
        }
        turned += turn;
        was = at;
        heading = now;
        last = frame;
    };
    for (int i = 0; i < static_cast<int>(30.0f / kFrame); ++i) {
        check();
        frames(1);
    }
    EXPECT_FALSE(decided());
    // And it did go round, a little every frame: over a quarter of the ring.
    EXPECT_GT(glm::degrees(turned), 80.0f);
}

INSTANTIATE_TEST_SUITE_P(FirstPersonLevels, GunnerRideTest,
                         ::testing::Values(Ride{3, 4.0f, "carrierHull"},
                                           Ride{6, 5.0f, "tankIslandLand"}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace tw::test
