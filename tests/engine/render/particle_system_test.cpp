// The particle system as a frame draws it: particles exist only where frames are drawn, move
// by game time (frozen while paused), fade, grow and turn their colour over their life, stay
// within their kind's pool, reach the renderer in one call per kind, go with their scene, and
// never touch the game's random numbers.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace tw::test {
namespace {

// A positive gravity pulls towards -y. The tests find a kind in the recorded frame by its address,
// so these constants must be passed themselves, never a copy.
const ParticleKind kFalling{.name = "falling", .capacity = 4, .gravity = 10.0f};
// Growth is the size factor reached at the end of life, so size 2 ends at 6. A colour shift of 1
// goes all the way to the end colour.
const ParticleKind kFading{.name = "fading",
                           .capacity = 8,
                           .growth = 3.0f,
                           .fadeInTo = 0.25f,
                           .fadeOutFrom = 0.5f,
                           .endColor = {0.0f, 0.0f, 1.0f, 1.0f},
                           .colorShift = 1.0f};
const ParticleKind kDragged{.name = "dragged", .capacity = 8, .drag = 2.0f};

class ParticleSystemTest : public RenderTest {
protected:
    // Without a main camera the frame is empty and no particles would be recorded.
    ParticleSystemTest() { addCamera({0, 0, -10}); }
    // Asks for the system anew on each call, so after a scene change it gives the new scene's.
    ParticleSystem& fx() {
        ParticleSystem* p = ParticleSystem::forDrawing(scene());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // The particles of `kind` as the last frame handed them to the renderer.
    std::vector<ParticleInstance> drawn(const ParticleKind& kind) const {
        for (const auto& d : recorded().particles()) {
            if (d.kind == &kind) return d.particles;
        }
        // A kind with no live particles is not handed over at all, so tests check the size before
        // they read an element.
        return {};
    }
};

TEST_F(ParticleSystemTest, NothingIsMadeOrMovedWhereNothingIsDrawn) {
    // The recorder belonged to the render system, so recorded() is not called after this.
    runtime_.system<RenderSystem>().setRenderer(nullptr);  // the headless null renderer
    EXPECT_EQ(ParticleSystem::forDrawing(scene()), nullptr);
    EXPECT_EQ(ParticleSystem::forDrawing(), nullptr);
    frames(2);
    // Unlike forDrawing(), this lookup does not make a system, so it can show that none exists.
    EXPECT_EQ(scene().findSystem<ParticleSystem>(), nullptr) << "no system was even made";
}

TEST_F(ParticleSystemTest, ParticlesMoveByGameTimeAndStandStillWhilePaused) {
    // Fifty frames to the second make a step of 0.02 s. In x that gives 1 + 4 × 1 = 5.
    fx().emit(kFalling, {.position = {1, 2, 3}, .velocity = {4, 0, 0}, .lifeSeconds = 10.0f});
    frames(50);  // one second
    ASSERT_EQ(drawn(kFalling).size(), 1u);
    const Vec4 moved = drawn(kFalling)[0].positionSize;
    // Stepped a frame at a time, gravity's fall is a little more than half g t squared.
    EXPECT_NEAR(moved.x, 5.0f, 1e-3f);
    // With speed updated before position, the fall is 10 × 0.02² × (1 + 2 + ... + 50) = 5.1 rather
    // than 5, which the tolerance allows for.
    EXPECT_NEAR(moved.y, 2.0f - 5.0f, 0.15f);
    EXPECT_NEAR(drawn(kFalling)[0].velocityRotation.y, -10.0f, 1e-3f);

    // Frames still run and draw at scale zero, but game time does not advance.
    runtime_.time().setTimeScale(0.0f);
    frames(50);
    ASSERT_EQ(drawn(kFalling).size(), 1u) << "a paused game still shows its particles";
    EXPECT_EQ(drawn(kFalling)[0].positionSize, moved) << "frozen where they were";
    runtime_.time().setTimeScale(1.0f);
    frames(1);
    EXPECT_GT(drawn(kFalling)[0].positionSize.x, moved.x);
}

TEST_F(ParticleSystemTest, OverItsLifeAParticleFadesInAndOutGrowsAndTurnsItsColour) {
    fx().emit(kFading, {.color = {1, 0, 0, 0.8f}, .size = 2.0f, .lifeSeconds = 1.0f});
    // The frame counts add up to 5, 10, 25 and 40 of 50, so t is 0.1, 0.2, 0.5 and 0.8. At t 0.1
    // alpha is 0.8 × 0.1 / 0.25 = 0.32; at 0.8 it is 0.8 × 0.2 / 0.5 = 0.32. At 0.5 it is the full
    // 0.8, so the end colour's alpha of 1 plays no part.
    struct Moment {
        int frames;  // since the one before
        float size, red, blue, alpha;
    };
    // The life's share t: size 2 (1 + 2t); red 1 - t, blue t; alpha 0.8 × fade in to t 0.25
    // × fade out from t 0.5.
    const Moment moments[] = {{5, 2.4f, 0.9f, 0.1f, 0.32f},
                              {5, 2.8f, 0.8f, 0.2f, 0.64f},
                              {15, 4.0f, 0.5f, 0.5f, 0.8f},
                              {15, 5.2f, 0.2f, 0.8f, 0.32f}};
    for (const Moment& m : moments) {
        frames(m.frames);
        ASSERT_EQ(drawn(kFading).size(), 1u);
        const ParticleInstance p = drawn(kFading)[0];
        EXPECT_NEAR(p.positionSize.w, m.size, 1e-3f);
        EXPECT_NEAR(p.color.r, m.red, 1e-3f);
        EXPECT_NEAR(p.color.b, m.blue, 1e-3f);
        EXPECT_NEAR(p.color.a, m.alpha, 1e-3f);
    }
    // Makes 52 frames, 1.04 s, a little past the end so that rounding can't decide.
    frames(12);
    EXPECT_TRUE(drawn(kFading).empty()) << "gone once its second is over";
    EXPECT_EQ(fx().liveCount(kFading), 0);
}

TEST_F(ParticleSystemTest, DragSlowsAParticleAndRotationFollowsItsSpin) {
    fx().emit(kDragged, {.velocity = {10, 0, 0}, .lifeSeconds = 5.0f, .spin = 2.0f});
    frames(50);
    const ParticleInstance p = drawn(kDragged)[0];
    // About 1.353. The tolerance needs true exponential decay: taking off 4% of the speed in each
    // of the 50 steps would leave about 1.30.
    EXPECT_NEAR(p.velocityRotation.x, 10.0f * std::exp(-2.0f), 1e-3f);
    EXPECT_NEAR(p.velocityRotation.w, 2.0f, 1e-3f);
    // Drag holds the distance to about 4.3, where 10 would be covered without it.
    EXPECT_LT(p.positionSize.x, 5.0f) << "less far than undragged";
}

TEST_F(ParticleSystemTest, APoolHoldsItsCapacityAndFreesASlotWhenALifeEnds) {
    // The first particle lives 0.1 s, five frames, and the other three outlast the test. Ten
    // frames therefore free exactly one slot.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(fx().emit(kFalling, {.lifeSeconds = i == 0 ? 0.1f : 10.0f}));
    EXPECT_FALSE(fx().emit(kFalling, {.lifeSeconds = 10.0f})) << "a fifth is dropped";
    EXPECT_EQ(fx().liveCount(kFalling), 4);
    frames(10);
    EXPECT_EQ(fx().liveCount(kFalling), 3);
    EXPECT_TRUE(fx().emit(kFalling, {.lifeSeconds = 10.0f})) << "the short one's slot";
    frames(1);
    EXPECT_EQ(drawn(kFalling).size(), 4u);
}

TEST_F(ParticleSystemTest, EachKindWithLiveParticlesIsHandedOverOnceAFrame) {
    // Emitting the kinds in turn shows that particles are gathered by kind, not passed on in the
    // order they were emitted.
    for (int i = 0; i < 3; ++i) {
        fx().emit(kFalling, {.lifeSeconds = 10.0f});
        fx().emit(kDragged, {.lifeSeconds = 10.0f});
    }
    // Half a frame of life, so it has run out before the frame that is examined.
    fx().emit(kFading, {.lifeSeconds = 0.01f});
    frames(2);
    ASSERT_EQ(recorded().particles().size(), 2u) << "the faded kind has none left";
    EXPECT_EQ(recorded().particles()[0].kind, &kFalling);
    EXPECT_EQ(recorded().particles()[0].particles.size(), 3u);
    EXPECT_EQ(recorded().particles()[1].kind, &kDragged);
    EXPECT_EQ(fx().liveCount(), 6);
}

TEST_F(ParticleSystemTest, ParticlesGoWithTheirScene) {
    // The new scene sets up nothing, so whatever is still drawn would have come from the old one.
    runtime_.sceneList().add("sea", [](Scene&) {});
    fx().emit(kFalling, {.lifeSeconds = 10.0f});
    runtime_.loadScene(0);
    frames(2);
    // The old camera went with its scene. Without a new one the list would be empty for want of a
    // camera, and the check would prove nothing.
    addCamera({0, 0, -10});
    frames(1);
    EXPECT_TRUE(recorded().particles().empty());
    EXPECT_EQ(fx().liveCount(), 0) << "the new scene's system starts empty";
}

TEST_F(ParticleSystemTest, LowGraphicsSetsOffFewerOfAnEffectsParticlesButNeverNone) {
    EXPECT_EQ(fx().share(10), 10);
    runtime_.system<RenderSystem>().setGraphics(graphicsSettings(GraphicsQuality::Low));
    // Ten become four. The same share of one is less than a whole particle, so it is raised to
    // one, while zero stays zero.
    EXPECT_EQ(fx().share(10), 4);
    EXPECT_EQ(fx().share(1), 1);
    EXPECT_EQ(fx().share(0), 0);
}

TEST_F(ParticleSystemTest, EffectsDrawOnTheirOwnRandomNumbersNotTheGames) {
    runtime_.random().seed(7);
    // Elements of a braced list are evaluated left to right, so these are the first and second
    // numbers after the seed. Seeding again makes them due once more, unless the effects take some
    // in between.
    const float untouched[] = {runtime_.random().value(), runtime_.random().value()};
    runtime_.random().seed(7);
    ParticleSystem& p = fx();
    for (int i = 0; i < 100; ++i) {
        // The axis has length 2 to show that it need not be normalised. For a unit result, y is
        // the cosine of the angle to the axis, so 30 degrees is measured from the axis to the
        // cone's side.
        const Vec3 d = p.randomInCone({0, 2, 0}, 30.0f);
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
        EXPECT_GE(d.y, std::cos(glm::radians(30.0f)) - 1e-4f) << "within the cone";
        EXPECT_NEAR(glm::length(p.randomDirection()), 1.0f, 1e-4f);
        const float r = p.random(2.0f, 3.0f);
        EXPECT_TRUE(r >= 2.0f && r <= 3.0f);
    }
    EXPECT_EQ(runtime_.random().value(), untouched[0]);
    EXPECT_EQ(runtime_.random().value(), untouched[1]);
}

}  // namespace
}  // namespace tw::test
