// The gulls' flight: together but never on top of one another, clear of the masts, and the
// component that flies them in the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/recording_renderer.h"
#include "engine/render/render_system.h"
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

// A hundred, as a mission's sea might have them, at 60 frames a second round three masts:
// still one flock flying one way, none on another's back, none touching a mast.
TEST(Flock, AHundredBirdsStayOneFlockApartAndClearOfMasts) {
    FlockDef def;
    def.count = 100;
    Flock flock(def);
    const std::vector<FlockObstacle> masts = {{{0.0f, 0.0f, 0.0f}, 0.4f, 16.0f},
                                              {{12.0f, 0.0f, -8.0f}, 0.4f, 16.0f},
                                              {{-15.0f, 0.0f, 10.0f}, 0.4f, 16.0f}};
    int crowded = 0, samples = 0;
    float nearestMast = 1e9f;
    for (int i = 0; i < 1800; ++i) {  // 30 s
        flock.step(1.0f / 60.0f, masts);
        if (i < 300 || i % 10 != 0) continue;
        for (int b = 0; b < flock.count(); ++b) {
            const Vec3 p = flock.position(b);
            float nearest = 1e9f;
            for (int o = 0; o < flock.count(); ++o)
                if (o != b) nearest = std::min(nearest, glm::distance(p, flock.position(o)));
            crowded += nearest < 1.0f;
            ++samples;
            for (const FlockObstacle& m : masts)
                if (p.y <= m.topY)
                    nearestMast = std::min(nearestMast, std::hypot(p.x - m.foot.x, p.z - m.foot.z));
        }
    }
    const Spread end = measure(flock);
    EXPECT_LT(end.fromMiddleMax, 30.0f);  // one flock in a box 80 m across
    EXPECT_GT(end.heading, 0.5f);
    EXPECT_LT(crowded, samples / 100);  // under 1 % of the time within a metre of another
    EXPECT_GT(nearestMast, 0.9f);
}

// Each step the next birds in turn steer, about count / steerGroups of them in whole packs of
// eight (all, for a flock smaller than a pack), so that every bird steers every few steps.
TEST(Flock, EveryBirdSteersInTurnEveryFewSteps) {
    struct Case {
        int count, steerGroups, steering;
    };
    const Case cases[] = {{100, 4, 24},  {30, 4, 8},  {12, 4, 8}, {5, 4, 5},
                          {100, 1, 100}, {60, 2, 32}, {0, 4, 0}};
    for (const Case& c : cases) {
        Flock flock(FlockDef{.count = c.count, .steerGroups = c.steerGroups});
        EXPECT_EQ(flock.steeringCount(), c.steering) << c.count << " birds";
        if (c.count == 0) continue;
        std::vector<int> lastSteered(static_cast<std::size_t>(c.count), 0);
        const int every = (c.count + c.steering - 1) / c.steering;  // steps to go round
        for (int step = 1; step <= 3 * every; ++step) {
            flock.step(0.02f);
            int steered = 0;
            for (int i = 0; i < c.count; ++i) {
                if (!flock.steeredLast(i)) continue;
                ++steered;
                lastSteered[static_cast<std::size_t>(i)] = step;
            }
            EXPECT_EQ(steered, c.steering);
        }
        for (int i = 0; i < c.count; ++i)
            EXPECT_GT(lastSteered[static_cast<std::size_t>(i)], 2 * every) << "bird " << i;
    }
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

class Gulls : public EffectsTest {
protected:
    Gulls() {
        auto owned = std::make_unique<RecordingRenderer>();
        recorder_ = owned.get();
        runtime_.system<RenderSystem>().setRenderer(std::move(owned));
        scene().create({.name = "camera", .tag = "MainCamera"}).addComponent<Camera>();
    }
    // A flock of `count` gulls on an object 2 m up, weaving round a mast 3 m off.
    GullFlock& flockOf(int count) {
        GameObject& mast = scene().create({.name = "mast", .localPosition = {3, 0, 0}});
        GullFlock* made = nullptr;
        scene().build([&](Scene& s) {
            GameObject& g = s.create({.name = "gulls", .localPosition = {0, 2, 0}});
            made = &g.addComponent<GullFlock>();
            made->flight.count = count;
            made->masts.emplace_back(mast);
        });
        return *made;
    }
    RecordingRenderer* recorder_ = nullptr;
};

TEST_F(Gulls, FlockFliesItsGullsInGameTime) {
    GullFlock& gulls = flockOf(12);
    ASSERT_NE(gulls.batch().get(), nullptr);
    ASSERT_EQ(gulls.batch()->instanceCount(), 12);
    frames(50);
    for (int i = 0; i < 12; ++i) {
        const Mat4& m = gulls.batch()->matrices()[static_cast<std::size_t>(i)];
        expectNear(Vec3(m[3]), gulls.flock()->position(i));
        // Facing where it flies.
        const Vec3 v = glm::normalize(gulls.flock()->velocity(i));
        EXPECT_GT(glm::dot(glm::normalize(Vec3(m[2])), v), 0.99f);
        EXPECT_NEAR(m[3].y, 16.0f, 12.0f);  // about its box, 14 m up
    }
    runtime_.time().setTimeScale(0.0f);
    const Vec3 before = gulls.flock()->position(0);
    frames(10);
    expectNear(gulls.flock()->position(0), before);  // held while paused
}

// Each gull's matrix is what a transform at the bird's place, turned by gullFacing, would
// give, its wings (x) beating out of step with its neighbours' while its body keeps its size.
TEST_F(Gulls, EachGullIsPlacedTurnedAndFlappingAsATransformWouldPoseIt) {
    GullFlock& gulls = flockOf(24);
    std::vector<float> spanMin(24, 1e9f), spanMax(24, 0.0f);
    for (int frame = 0; frame < 40; ++frame) {  // a wing beat and a bit, at 2.5 a second
        frames(1);
        for (int i = 0; i < 24; ++i) {
            const Mat4& m = gulls.batch()->matrices()[static_cast<std::size_t>(i)];
            const float span = glm::length(Vec3(m[0]));
            spanMin[i] = std::min(spanMin[i], span);
            spanMax[i] = std::max(spanMax[i], span);
            EXPECT_NEAR(glm::length(Vec3(m[1])), 1.0f, 1e-4f);
            EXPECT_NEAR(glm::length(Vec3(m[2])), 1.0f, 1e-4f);
            EXPECT_NEAR(m[0].y, 0.0f, 1e-5f);  // wings level
        }
    }
    for (int i = 0; i < 24; ++i) {
        EXPECT_NEAR(spanMin[i], 0.5f, 0.05f);
        EXPECT_NEAR(spanMax[i], 1.0f, 0.05f);
    }
    // Against the pose a transform makes (at the latest steering, when a gull turns fully).
    Transform& pose = scene().create("pose").transform();
    const std::span<const Mat4> drawn = gulls.batch()->matrices();
    const Mat4 first = drawn[0];
    int compared = 0;
    for (int i = 0; i < 24; ++i) {
        if (!gulls.flock()->steeredLast(i)) continue;
        const Mat4& m = drawn[static_cast<std::size_t>(i)];
        pose.setLocalPose(gulls.flock()->position(i), gullFacing(gulls.flock()->velocity(i)),
                          {glm::length(Vec3(m[0])), 1.0f, 1.0f});
        for (int c = 0; c < 4; ++c)
            expectNear(Vec4(m[c]), Vec4(pose.localToWorldMatrix()[c]), 1e-4f);
        ++compared;
    }
    EXPECT_GT(compared, 0);
    EXPECT_NE(drawn[1][0], first[0]);  // not all in one beat
}

TEST_F(Gulls, TheWholeFlockIsOneBatchOfInstancesWhereTheBirdsFly) {
    GullFlock& gulls = flockOf(30);
    frames(20);
    ASSERT_EQ(recorder_->batches().size(), 1u);
    EXPECT_TRUE(recorder_->meshes().empty());  // no gull drawn on its own
    const auto& draw = recorder_->batches()[0];
    ASSERT_EQ(draw.localToWorld.size(), 30u);
    EXPECT_EQ(draw.material.color, gulls.gullColor);
    for (int i = 0; i < 30; ++i)
        expectNear(Vec3(draw.localToWorld[static_cast<std::size_t>(i)][3]),
                   gulls.flock()->position(i));
    // Off with its object.
    gulls.gameObject().setActive(false);
    frames(1);
    EXPECT_TRUE(recorder_->batches().empty());
}

}  // namespace
}  // namespace tw::test
