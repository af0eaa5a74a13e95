// Particles in a real window: each kind where its particles are, in its look (added light,
// laid-over smoke, solid pieces), one draw call per kind however many particles it has, and a
// paused game's particles drawn still.
#include "engine/render/particle_system.h"
#include "tests/engine/window/window_fixture.h"

namespace tw::test {
namespace {

// The kinds differ in shape, blend or facing, and each one in use is expected to cost a draw call
// of its own.
const ParticleKind kFlash{.name = "flash",
                          .capacity = 1000,
                          .shape = ParticleShape::Glow,
                          .blend = ParticleBlend::Additive};
// Everything but the name and capacity is left at the defaults of `ParticleKind`. The capacity has
// to hold the 501 puffs of the first test.
const ParticleKind kSmoke{.name = "smoke", .capacity = 1000};
const ParticleKind kPieces{.name = "pieces", .capacity = 16, .facing = ParticleFacing::Cube};
// At a speed of 2, half a second of stretch comes to 1 unit, well over the particle's size of 0.3.
const ParticleKind kSparks{.name = "sparks",
                           .capacity = 16,
                           .facing = ParticleFacing::Velocity,
                           .shape = ParticleShape::Glow,
                           .blend = ParticleBlend::Additive,
                           .stretchSeconds = 0.5f};

using ParticleDrawingTest = WindowTest;

TEST_F(ParticleDrawingTest, EachKindIsDrawnInItsLookInOneCall) {
    Camera& cam = camera({0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, 0.0f});
    frames(2);
    // The calls and the sky's colour are taken before anything is emitted, as the measure for what
    // the particles add.
    const int callsWithout = front_->lastFrame().drawCalls;
    const Rgb sky = shot().at(Vec2(cam.worldToScreenPoint({0.0f, 0.0f, 0.0f})));
    ParticleSystem* fx = ParticleSystem::forDrawing(scene());
    ASSERT_NE(fx, nullptr);
    // The lives of ten seconds far outlast the few frames drawn, so no particle expires before it
    // is looked at.
    fx->emit(kFlash, {.position = {-3, 0, 0},
                      .color = {1.0f, 0.5f, 0.1f, 1.0f},
                      .size = 2.0f,
                      .lifeSeconds = 10.0f});
    fx->emit(kSmoke, {.position = {0, 0, 0},
                      .color = {0.2f, 0.2f, 0.2f, 1.0f},
                      .size = 2.0f,
                      .lifeSeconds = 10.0f});
    fx->emit(kPieces, {.position = {3, 0, 0},
                       .color = {0.9f, 0.1f, 0.1f, 1.0f},
                       .size = 1.0f,
                       .lifeSeconds = 10.0f});
    // A streak flying up, long for its speed.
    fx->emit(kSparks, {.position = {0, -3, 0},
                       .velocity = {0, 2, 0},
                       .color = {1.0f, 0.9f, 0.3f, 1.0f},
                       .size = 0.3f,
                       .lifeSeconds = 10.0f});
    frames(1);
    const auto seen = [&](Vec3 p) { return shot().at(Vec2(cam.worldToScreenPoint(p))); };
    // One call for each of the four kinds emitted above.
    EXPECT_EQ(front_->lastFrame().drawCalls, callsWithout + 4);
    EXPECT_GT(seen({-3, 0, 0}).brightness(), 240) << "light added over the sky, white hot";
    // Half a unit from the centre is still inside the glow, whose radius is 1, while x = -6 is
    // well outside it. Orange light adds much red and little blue, hence the two limits.
    const Rgb halo = seen({-3.5f, 0, 0});
    const Rgb clear = seen({-6.0f, 0, 0});
    EXPECT_GT(halo.r, clear.r + 30) << "its orange halo";
    EXPECT_LT(halo.b, clear.b + 20);
    // Added light could only brighten the sky, so a darker pixel shows that smoke is laid over it.
    EXPECT_LT(seen({0, 0, 0}).brightness(), sky.brightness() - 80) << "dark smoke over the sky";
    // A size of 2 is a radius of 1, so 0.98 lies just within the rim.
    EXPECT_TRUE(isBlueish(seen({0, 0.98f, 0}))) << "a soft edge, clear at the rim";
    // The camera looks from negative z, so the near face of a cube of size 1 is at z = -0.5.
    const Rgb piece = seen({3, 0, -0.5f});
    EXPECT_GT(piece.r, piece.g + 60) << "a solid red piece";
    // 0.2 above the starting point is more than the 0.15 that half the particle's size covers.
    const Rgb streak = seen({0, -2.8f, 0});
    const Rgb beside = seen({0.5f, -2.8f, 0});
    EXPECT_GT(streak.r + streak.g, beside.r + beside.g + 80) << "the streak reaches up its path";
    EXPECT_TRUE(isBlueish(beside)) << "but is only as wide as it is";

    // Five hundred more smoke puffs in a row still take one call.
    for (int i = 0; i < 500; ++i)
        fx->emit(kSmoke, {.position = {-6.0f + 0.024f * static_cast<float>(i), -2.0f, 0},
                          .color = {0.3f, 0.3f, 0.3f, 1.0f},
                          .size = 0.2f,
                          .lifeSeconds = 10.0f});
    frames(1);
    EXPECT_EQ(front_->lastFrame().drawCalls, callsWithout + 4);
    // The first four particles and 500 more make 504; other instanced drawing may add to that.
    EXPECT_GE(front_->lastFrame().instances, 504);
}

TEST_F(ParticleDrawingTest, APausedGamesParticlesAreDrawnStill) {
    camera({0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, 0.0f});
    ParticleSystem* fx = ParticleSystem::forDrawing(scene());
    ASSERT_NE(fx, nullptr);
    for (int i = 0; i < 40; ++i)
        fx->emit(kSmoke, {.position = fx->randomDirection() * 2.0f,
                          .velocity = fx->randomDirection() * 3.0f,
                          .color = {0.9f, 0.9f, 0.9f, 1.0f},
                          .size = 0.6f,
                          .lifeSeconds = 20.0f});
    frames(2);
    runtime_->time().setTimeScale(0.0f);
    // One frame is drawn after the pause before the reference picture is taken, so both pictures
    // come from paused frames.
    frames(1);
    const Shot before = shot();
    frames(3);
    // Every byte is compared, so the camera and the rest of the scene must stay still too.
    EXPECT_EQ(before.rgba, shot().rgba);
    runtime_->time().setTimeScale(1.0f);
    frames(3);
    // Without this the equality above would prove little, as particles that never moved would pass
    // it.
    EXPECT_NE(before.rgba, shot().rgba) << "and moving again once it goes on";
}

}  // namespace
}  // namespace tw::test
