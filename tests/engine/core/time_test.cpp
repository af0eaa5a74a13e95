/*
 * Tests how frame length and time scale turn into fixed steps, and how the scaled, fixed and real
 * clocks advance. StepCounter counts its hook calls while the runtime runs a chosen number of
 * frames of a chosen length.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"

namespace tw::test {
namespace {

struct StepCounter : Behaviour {
    int fixed = 0;
    int updates = 0;
    float lastFixedDelta = 0;
    void fixedUpdate() override {
        ++fixed;
        // During a fixed step deltaTime() reports the step length, so this stays 0.02 even for a
        // frame of 0.05 s.
        lastFixedDelta = time().deltaTime();
    }
    void update() override { ++updates; }
};

class TimeTest : public CoreTest {};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    auto& c = scene().create("c").addComponent<StepCounter>();
    struct Case {
        float frame;
        float scale;
        int frames;
        int fixedSteps;
    };
    // Steps are total scaled time over 0.02 s: 10 frames of 0.05 s give 0.5 / 0.02 = 25. The cut
    // frame gives 0.333 / 0.02 = 16.7, so 16 whole steps.
    const Case cases[] = {
        {0.02f, 1.0f, 10, 10},  // one per frame
        {0.01f, 1.0f, 10, 5},   // one every other frame
        {0.05f, 1.0f, 10, 25},  // two or three per frame
        {0.02f, 0.5f, 10, 5},   // slow motion
        {0.02f, 0.0f, 10, 0},   // frozen: none
        {1.00f, 1.0f, 1, 16},   // a long frame is cut to a third of a second
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.frame << " s x" << k.scale);
        runtime_.time().setTimeScale(k.scale);
        // One component serves all the cases, so each compares the growth of the counters, not
        // their totals.
        int before = c.fixed;
        int updatesBefore = c.updates;
        runtime_.run(k.frames, k.frame);
        EXPECT_EQ(c.fixed - before, k.fixedSteps);
        EXPECT_EQ(c.updates - updatesBefore, k.frames);  // update runs every frame regardless
    }
    EXPECT_FLOAT_EQ(c.lastFixedDelta, 0.02f);
}

TEST_F(TimeTest, ClocksAdvance) {
    runtime_.run(50, 0.02f);
    // A reference, so the checks after the second run read the advanced clock.
    const Time& t = runtime_.time();
    EXPECT_EQ(t.frameCount(), 50);
    EXPECT_NEAR(t.time(), 1.0f, 1e-5f);
    EXPECT_NEAR(t.fixedTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(t.realtimeSinceStartup(), 1.0f, 1e-5f);
    runtime_.time().setTimeScale(0);
    runtime_.run(50, 0.02f);
    EXPECT_NEAR(t.time(), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.02f);
    EXPECT_NEAR(t.unscaledTime(), 2.0f, 1e-5f);
    // A negative scale is raised to 0, so time cannot run backwards.
    runtime_.time().setTimeScale(-3);
    EXPECT_FLOAT_EQ(t.timeScale(), 0.0f);
}

}  // namespace
}  // namespace tw::test
