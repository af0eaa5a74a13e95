#include "kits/path/path_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "polyline_distance.h"

namespace tw::test {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// An L: 10 along +z, then 10 along +x.
const std::vector<Vec3> kL{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
// A closed square of side 10, its last waypoint repeating the first.
const std::vector<Vec3> kSquare{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}, {0, 0, 0}};

// A regular ring of `count` waypoints on a circle of `radius` round the origin, closed, as the
// game lays out its boat and patrol routes.
std::vector<Vec3> ring(float radius, int count) {
    std::vector<Vec3> out;
    for (int i = 0; i <= count; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i % count) / static_cast<float>(count);
        out.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    return out;
}

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance)
        << actual.x << "," << actual.y << "," << actual.z;
}

TEST(PathCurveTest, CornersAreRoundedToTheRadiusTheLegsAllow) {
    struct Case {
        std::string what;
        float cornerRadius;
        float length;       // of the whole curve
        Vec3 atHalfway;     // the point half the length along it
        float maxFromLegs;  // how far it strays from the waypoints' legs
    };
    // A quarter circle of radius r replaces 2r of legs; its middle, the point furthest from
    // them, lies r (1 - 1 / sqrt 2) inside each.
    const float root2 = std::sqrt(2.0f);
    const Case cases[] = {
        {"sharp", 0.0f, 20.0f, {0, 0, 10}, 0.0f},
        {"radius 2", 2.0f, 16.0f + kPi, {2 - root2, 0, 8 + root2}, 2 - root2},
        // 8 would need 8 of each 10-unit leg: held to half of one, radius 5.
        {"radius 8 held to 5",
         8.0f,
         10.0f + 2.5f * kPi,
         {5 - 2.5f * root2, 0, 5 + 2.5f * root2},
         5 - 2.5f * root2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PathCurve curve(kL, c.cornerRadius);
        EXPECT_FALSE(curve.loops());
        EXPECT_NEAR(curve.length(), c.length, 1e-4f);
        expectNear(curve.pointAt(0.0f), kL.front());
        expectNear(curve.pointAt(c.length), kL.back());
        Vec3 dir{0.0f};
        expectNear(curve.pointAt(0.5f * c.length, &dir), c.atHalfway);
        if (c.cornerRadius > 0.0f) {  // halfway round the arc, heading between the legs
            expectNear(dir, glm::normalize(Vec3{1, 0, 1}));
        }
        for (float d = 0.0f; d <= c.length; d += 0.05f) {
            const Vec3 p = curve.pointAt(d, &dir);
            EXPECT_LE(distanceToPolyline(p, kL), c.maxFromLegs + 1e-4f) << d;
            EXPECT_NEAR(glm::length(dir), 1.0f, 1e-4f) << d;
        }
    }
}

TEST(PathCurveTest, AClosedPathStartsAndEndsHalfwayRoundItsFirstCorner) {
    const PathCurve curve(kSquare, 2.0f);
    EXPECT_TRUE(curve.loops());
    EXPECT_NEAR(curve.length(), 4 * 6.0f + 2 * 2.0f * kPi, 1e-4f);  // four legs less 4, a circle
    Vec3 first{0.0f}, last{0.0f};
    const Vec3 start = curve.pointAt(0.0f, &first);
    const Vec3 end = curve.pointAt(curve.length(), &last);
    expectNear(start, end);   // no seam in position...
    expectNear(first, last);  // ...nor in heading
    // The corner at the first waypoint is cut like the others: the start is just inside it,
    // heading between the closing leg (-x) and the first (+z).
    const float cut = 2.0f - std::sqrt(2.0f);
    expectNear(start, {cut, 0, cut});
    expectNear(first, glm::normalize(Vec3{-1, 0, 1}));
}

TEST(PathCurveTest, AWideRadiusRidesARingAsItsInscribedCircle) {
    // The first-person boat's ring on level 3: 16 waypoints 60 units out.
    const std::vector<Vec3> points = ring(60.0f, 16);
    const PathCurve curve(points, 1000.0f);
    const float inscribed = 60.0f * std::cos(kPi / 16.0f);
    EXPECT_NEAR(curve.length(), 2.0f * kPi * inscribed, 1e-2f);
    for (float d = 0.0f; d < curve.length(); d += 1.0f) {
        EXPECT_NEAR(glm::length(curve.pointAt(d)), inscribed, 1e-3f) << d;
    }
}

TEST(PathCurveTest, DegenerateWaypointsGiveAPointOrNothing) {
    EXPECT_TRUE(PathCurve({}, 3.0f).empty());
    const PathCurve single({{4, 0, 0}, {4, 0, 0}}, 3.0f);  // repeats are one waypoint
    EXPECT_FALSE(single.empty());
    EXPECT_EQ(single.length(), 0.0f);
    Vec3 dir{1.0f};
    expectNear(single.pointAt(5.0f, &dir), {4, 0, 0});
    expectNear(dir, {0, 0, 0});
    // Straight on, and straight back: nothing to round, the legs are kept as they are.
    const PathCurve straight({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, 3.0f);
    EXPECT_NEAR(straight.length(), 10.0f, 1e-5f);
    const PathCurve back({{0, 0, 0}, {0, 0, 5}, {0, 0, 0}}, 3.0f);
    EXPECT_NEAR(back.length(), 10.0f, 1e-5f);
    expectNear(back.pointAt(7.0f, &dir), {0, 0, 3});
    expectNear(dir, {0, 0, -1});
}

}  // namespace
}  // namespace tw::test
