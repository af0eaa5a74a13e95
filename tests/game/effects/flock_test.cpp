// The gulls' flight: together but never on top of one another, clear of the masts, and the
// component that flies them in the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/effects/flock.h"
#include "game/effects/gull_flock.h"
#include "tests/game/effects/effects_fixture.h"

namespace tw::test {
namespace {

constexpr float kStep = 0.02f;

struct Spread {
    float nearestMin = 1e9f;  // the closest any two birds came
    float fromMiddleMax = 0;  // farthest any bird is from the flock's middle
    float heading = 0;        // length of the mean of the unit velocities: 1 = all one way
};

Spread measure(const Flock& flock) {
    Spread s;
    Vec3 middle{0.0f}, heading{0.0f};
    for (int i = 0; i < flock.count(); ++i) {
        middle += flock.position(i);
        heading += glm::normalize(flock.velocity(i));
    }
    middle /= static_cast<float>(flock.count());
    s.heading = glm::length(heading) / static_cast<float>(flock.count());
    for (int i = 0; i < flock.count(); ++i) {
        s.fromMiddleMax = std::max(s.fromMiddleMax, glm::distance(flock.position(i), middle));
        for (int j = i + 1; j < flock.count(); ++j)
            s.nearestMin =
                std::min(s.nearestMin, glm::distance(flock.position(i), flock.position(j)));
    }
    return s;
}

TEST(Flock, StaysTogetherAndApart) {
    FlockDef def;
    def.count = 30;
    def.halfExtent = {60.0f, 6.0f, 60.0f};
    def.startRadius = 10.0f;
    Flock flock(def);
    const Spread start = measure(flock);
    float closest = 1e9f;
    for (int i = 0; i < 1500; ++i) {  // 30 s
        flock.step(kStep);
        if (i > 250) closest = std::min(closest, measure(flock).nearestMin);
    }
    const Spread end = measure(flock);
    EXPECT_LT(end.fromMiddleMax, 1.5f * start.fromMiddleMax);  // still one flock
    EXPECT_LT(end.fromMiddleMax, 20.0f);
    EXPECT_GT(end.heading, 0.8f);  // flying one way
    EXPECT_GT(closest, 0.8f);      // but none on another's back, once settled
    for (int i = 0; i < flock.count(); ++i) {
        const float speed = glm::length(flock.velocity(i));
        EXPECT_GE(speed, def.minSpeed - 1e-3f);
        EXPECT_LE(speed, def.maxSpeed + 1e-3f);
    }
}

TEST(Flock, KeepsToItsBoxAndClearOfMasts) {
    FlockDef def;
    def.count = 40;
    def.center = {0.0f, 10.0f, 0.0f};
    def.halfExtent = {20.0f, 3.0f, 20.0f};
    Flock flock(def);
    const std::vector<FlockObstacle> masts = {{{0.0f, 0.0f, 0.0f}, 0.5f, 16.0f},
                                              {{8.0f, 0.0f, -6.0f}, 0.5f, 16.0f},
                                              {{-10.0f, 0.0f, 5.0f}, 0.5f, 16.0f}};
    float nearestMast = 1e9f;
    float farthestOut = 0.0f;
    for (int i = 0; i < 3000; ++i) {  // 60 s
        flock.step(kStep, masts);
        for (int b = 0; b < flock.count(); ++b) {
            const Vec3 p = flock.position(b);
            for (const FlockObstacle& m : masts) {
                if (p.y > m.topY) continue;
                nearestMast = std::min(nearestMast, std::hypot(p.x - m.foot.x, p.z - m.foot.z));
            }
            farthestOut = std::max(farthestOut, std::fabs(p.x) - def.halfExtent.x);
            farthestOut = std::max(farthestOut, std::fabs(p.z) - def.halfExtent.z);
        }
    }
    EXPECT_GT(nearestMast, 1.0f);   // never touching a mast (0.5 m thick)
    EXPECT_LT(farthestOut, 15.0f);  // and turning back soon after leaving the box
}

TEST(GullFacing, PointsAlongTheFlightWithWingsLevel) {
    const Vec3 flights[] = {{0, 0, 5}, {0, 0, -5},  {5, 0, 0},       {-3, 0, -4},
                            {3, 2, 4}, {1, -3, -2}, {-0.01f, 0, -6}, {0.2f, 6, 0}};
    for (Vec3 v : flights) {
        const Quat q = glm::normalize(gullFacing(v));
        expectNear(q * kVecForward, glm::normalize(v), 1e-4f);
        EXPECT_NEAR((q * kVecRight).y, 0.0f, 1e-4f) << v.x << " " << v.y << " " << v.z;
        EXPECT_GT((q * kVecUp).y, 0.0f);  // right way up
    }
}

using Gulls = EffectsTest;

TEST_F(Gulls, FlockFliesItsGullsInGameTime) {
    GameObject& mast = scene().create({.name = "mast", .localPosition = {3, 0, 0}});
    GullFlock* made = nullptr;
    scene().build([&](Scene& s) {
        GameObject& g = s.create({.name = "gulls", .localPosition = {0, 2, 0}});
        made = &g.addComponent<GullFlock>();
        made->flight.count = 12;
        made->masts.emplace_back(mast);
    });
    GullFlock& gulls = *made;
    ASSERT_EQ(gulls.gulls().size(), 12u);
    frames(50);
    for (int i = 0; i < 12; ++i) {
        const GameObject* gull = gulls.gulls()[static_cast<std::size_t>(i)].get();
        ASSERT_NE(gull, nullptr);
        expectNear(gull->transform().position(), gulls.flock()->position(i));
        // Facing where it flies.
        const Vec3 v = glm::normalize(gulls.flock()->velocity(i));
        EXPECT_GT(glm::dot(gull->transform().forward(), v), 0.99f);
        EXPECT_NEAR(gull->transform().position().y, 16.0f, 12.0f);  // about its box, 14 m up
    }
    runtime_.time().setTimeScale(0.0f);
    const Vec3 before = gulls.flock()->position(0);
    frames(10);
    expectNear(gulls.flock()->position(0), before);  // held while paused
}

}  // namespace
}  // namespace tw::test
