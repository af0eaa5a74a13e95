#include "kits/path/path_follower.h"

#include <cmath>
#include <numbers>

#include "kit_fixture.h"
#include "polyline_distance.h"

namespace tw::test {
namespace {

class PathTest : public KitTest {
protected:
    // An L-shaped path: 10 along +z, then 10 along +x (20 units in all).
    PathContainer& lPath() {
        GameObject& p = scene().create("path");
        scene().create({.name = "w0", .parent = &p, .localPosition = {0, 0, 0}});
        scene().create({.name = "w1", .parent = &p, .localPosition = {0, 0, 10}});
        scene().create({.name = "w2", .parent = &p, .localPosition = {10, 0, 10}});
        return p.addComponent<PathContainer>();
    }
};

TEST_F(PathTest, FollowerReachesTheLastWaypointAtTheTimeItsSpeedGives) {
    PathContainer& path = lPath();
    EXPECT_FLOAT_EQ(path.length(), 20.0f);
    GameObject& boat = scene().create({.name = "boat", .localPosition = {50, 0, 50}});
    auto& f = boat.addComponent<PathFollower>();
    f.speed = 5.0f;  // 20 units at 5 units/s: 4 s
    f.setPath(&path);
    expectNear(boat.transform().position(), {0, 0, 0});  // put at the start

    seconds(1.0f);
    expectNear(boat.transform().position(), {0, 0, 5});
    expectNear(boat.transform().forward(), {0, 0, 1});  // faces its motion
    seconds(2.0f);
    // After 3 s it has gone 15 units: 10 use up the first leg and 5 lie on the second, so it has
    // also turned to +x.
    expectNear(boat.transform().position(), {5, 0, 10});
    expectNear(boat.transform().forward(), {1, 0, 0});
    // At 3.98 s it has covered 19.9 of the 20 units; the last frame adds the missing 0.1.
    seconds(0.98f);
    EXPECT_FALSE(f.finished());
    seconds(0.02f);
    EXPECT_TRUE(f.finished());
    expectNear(boat.transform().position(), {10, 0, 10});
    seconds(1.0f);  // stops at the end
    expectNear(boat.transform().position(), {10, 0, 10});
}

TEST_F(PathTest, LoopingFollowerStartsOverAndPathsCanBeSwapped) {
    PathContainer& path = lPath();
    GameObject& other = scene().create({.name = "other", .localPosition = {0, 5, 0}});
    auto& straight = other.addComponent<PathContainer>();
    // The points are local to an object raised by 5, so the follower must appear at y = 5, not at
    // y = 0.
    straight.localPoints = {{0, 0, 0}, {0, 0, 100}};

    GameObject& boat = scene().create("boat");
    auto& f = boat.addComponent<PathFollower>();
    f.speed = 10.0f;
    f.endOfPath = PathFollower::EndOfPath::Loop;
    f.setPath(&path);
    seconds(2.5f);  // 25 units: once round and 5 more
    expectNear(boat.transform().position(), {0, 0, 5});
    EXPECT_FALSE(f.finished());

    f.setPath(&straight);  // as a mission does when it picks the level's path
    expectNear(boat.transform().position(), {0, 5, 0});
    seconds(1.0f);
    expectNear(boat.transform().position(), {0, 5, 10});
}

TEST_F(PathTest, RoundedCornersAreSweptOverManyFramesAtAnEvenSpeedRoundTheLoop) {
    GameObject& p = scene().create("square");
    auto& square = p.addComponent<PathContainer>();
    square.localPoints = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    square.closed = true;
    GameObject& boat = scene().create("boat");
    auto& f = boat.addComponent<PathFollower>();
    f.speed = 4.0f;
    f.cornerRadius = 2.0f;
    f.endOfPath = PathFollower::EndOfPath::Loop;
    f.setPath(&square);

    const float step = f.speed * kFrame;                      // units a frame
    const float maxTurn = f.speed / f.cornerRadius * kFrame;  // radians a frame, on an arc
    const float maxFromLegs = f.cornerRadius * (1.0f - std::numbers::sqrt2_v<float> / 2.0f);
    const std::vector<Vec3> legs = square.worldPoints();
    Vec3 was = boat.transform().position();
    Vec3 heading = boat.transform().forward();
    int laps = 0;
    int turningFrames = 0;
    for (int i = 0; laps < 2 && i < 1000; ++i) {  // a lap of 24 + 4 pi units is 457 frames
        const float before = f.distanceTravelled();
        frames(1);
        if (f.distanceTravelled() < before) ++laps;
        const Vec3 at = boat.transform().position();
        const Vec3 now = boat.transform().forward();
        const float turn =
            std::atan2(glm::length(glm::cross(heading, now)), glm::dot(heading, now));
        // The same distance every frame, across the loop's seam too; never a snap in heading.
        ASSERT_NEAR(glm::length(at - was), step, 1e-3f) << "frame " << i;
        ASSERT_LE(turn, maxTurn + 1e-3f) << "frame " << i;
        ASSERT_LE(distanceToPolyline(at, legs), maxFromLegs + 1e-3f) << "frame " << i;
        if (turn > 1e-4f) ++turningFrames;
        was = at;
        heading = now;
    }
    EXPECT_EQ(laps, 2);
    EXPECT_FALSE(f.finished());
    // Twice round: eight quarter arcs of pi units each, turned a little every frame on them
    // (and in part of the frames that enter and leave them).
    const float onArcs = 8 * std::numbers::pi_v<float> / step;
    EXPECT_GE(turningFrames, onArcs);
    EXPECT_LE(turningFrames, onArcs + 2 * 8);
}

TEST_F(PathTest, MissingOrDegeneratePathsHoldStill) {
    GameObject& boat = scene().create({.name = "boat", .localPosition = {1, 2, 3}});
    auto& f = boat.addComponent<PathFollower>();
    seconds(1.0f);  // no path
    expectNear(boat.transform().position(), {1, 2, 3});

    GameObject& p = scene().create("single");
    auto& single = p.addComponent<PathContainer>();
    single.localPoints = {{4, 0, 0}};
    f.setPath(&single);
    // A path of one point has no length to travel: the boat is put on the point and stays there.
    seconds(1.0f);
    expectNear(boat.transform().position(), {4, 0, 0});

    PathContainer& path = lPath();
    f.setPath(&path);
    f.speed = -3.0f;
    seconds(1.0f);
    expectNear(boat.transform().position(), {0, 0, 0});

    f.speed = 10.0f;
    destroy(path.gameObject());  // the container goes mid-run
    seconds(1.0f);
    // One 0.02-s frame at speed 10 covers 0.2 units, so the tolerance of 0.25 leaves room for a
    // single step before the loss of the path is noticed.
    expectNear(boat.transform().position(), {0, 0, 0}, 0.25f);
}

}  // namespace
}  // namespace tw::test
