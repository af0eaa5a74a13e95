/*
 * Turns game happenings such as shots, hits and wrecks into particles. Each effect asks
 * ParticleSystem::forDrawing for the system, returns at once when there is none, and otherwise
 * emits its particles in that same call, with random spreads in speed, size or life. Loops take
 * their count from share, while single emits happen regardless of it. The only state kept here is
 * gWaterLevel: wake and the water part of explosion snap to it, so it has to be set before they
 * run, whereas splash stays at the height its caller gives.
 */
#include "kits/fx/effects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "kits/fx/fx_kinds.h"

namespace tw::fx {

namespace {

// World height of the water, 0 until setWaterLevel is called. DeathBurst also reads it, through
// waterLevel, to decide whether a wreck bursts on water.
float gWaterLevel = 0.0f;

constexpr Color kOurFlash{1.0f, 0.86f, 0.42f, 1.0f};
constexpr Color kTheirFlash{1.0f, 0.46f, 0.18f, 1.0f};
constexpr Color kSparkColor{1.0f, 0.82f, 0.3f, 1.0f};
constexpr Color kWater{0.9f, 0.96f, 1.0f, 0.9f};
constexpr Color kFoamColor{1.0f, 1.0f, 1.0f, 0.75f};
constexpr Color kOrange{1.0f, 0.55f, 0.14f, 0.95f};
constexpr Color kGreySmoke{0.42f, 0.42f, 0.44f, 0.7f};
constexpr Color kConfettiColors[] = {
    {0.95f, 0.2f, 0.25f, 1.0f}, {1.0f, 0.8f, 0.1f, 1.0f},   {0.2f, 0.5f, 0.95f, 1.0f},
    {0.25f, 0.8f, 0.35f, 1.0f}, {1.0f, 0.45f, 0.75f, 1.0f}, {1.0f, 0.55f, 0.1f, 1.0f},
};

// Scales `v` to length 1. A vector of almost no length has no direction and dividing by it would
// spread NaN into positions and velocities, so the fallback is returned instead.
Vec3 unitOr(Vec3 v, Vec3 otherwise) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : otherwise;
}

// Whether `at` is within `metres` of the main camera: a strike on the player's own gun, right
// before the eye, would fill the screen (the hurt flash at the screen's edge tells of it).
bool nearTheEye(Vec3 at, float metres) {
    // Without a render system or a main camera the answer is false, so the effect goes ahead.
    const auto* render = runtime().findSystem<RenderSystem>();
    const Camera* eye = render ? render->mainCamera() : nullptr;
    return eye && glm::distance(eye->transform().position(), at) < metres;
}

// Keeps x and z but replaces the height: with water at 1 and a lift of 0.08, a point at y 6 comes
// back at y 1.08.
Vec3 onWater(Vec3 at, float lift = 0.0f) {
    return {at.x, gWaterLevel + lift, at.z};
}

void ring(ParticleSystem& p, Vec3 at, float size, float seconds) {
    p.emit(kRing, {.position = onWater(at, 0.08f),
                   .color = {1.0f, 1.0f, 1.0f, 0.85f},
                   .size = size,
                   .lifeSeconds = seconds});
}

void drops(ParticleSystem& p, Vec3 at, int count, float scale) {
    for (int i = 0, n = p.share(count); i < n; ++i) {
        // The upper bound is 2 pi, a full turn, so drops leave in every direction around the
        // point.
        const float around = p.random(0.0f, 6.2831853f);
        const float out = p.random(0.3f, 1.6f) * scale;
        // Outward speed grows with scale but upward speed with its square root. Under gravity,
        // height goes with the square of the speed, so a scale of 4 doubles the upward speed and
        // makes the rise four times as high.
        p.emit(kSpray,
               {.position = at + Vec3(std::cos(around), 0.0f, std::sin(around)) * 0.2f,
                .velocity = {std::cos(around) * out, p.random(3.5f, 6.5f) * std::sqrt(scale),
                             std::sin(around) * out},
                .color = kWater,
                .size = p.random(0.22f, 0.42f) * scale,
                .lifeSeconds = p.random(0.55f, 0.85f)});
    }
}

}  // namespace

void setWaterLevel(float y) {
    gWaterLevel = y;
}

float waterLevel() {
    return gWaterLevel;
}

void muzzleFlash(Vec3 muzzle, Vec3 forward, Side side, float scale) {
    ParticleSystem* p = ParticleSystem::forDrawing();
    if (!p) return;
    const Vec3 f = unitOr(forward, kVecForward);
    const Color flash = side == Side::Ours ? kOurFlash : kTheirFlash;
    // A cone of light: a big flash at the muzzle and smaller ones ahead of it.
    for (int i = 0; i < 3; ++i) {
        // At scale 1 the three flashes sit 0.12, 0.34 and 0.56 m ahead of the muzzle, with sizes
        // 0.7, 0.52 and 0.34.
        const float k = static_cast<float>(i);
        p->emit(kFlash, {.position = muzzle + f * ((0.12f + 0.22f * k) * scale),
                         .color = flash,
                         .size = (0.7f - 0.18f * k) * scale,
                         .lifeSeconds = 0.06f,
                         .rotation = p->random(0.0f, 6.3f)});
    }
    for (int i = 0, n = p->share(4); i < n; ++i) {
        p->emit(kSpark, {.position = muzzle,
                         .velocity = p->randomInCone(f, 25.0f) * (p->random(6.0f, 12.0f) * scale),
                         .color = flash,
                         .size = 0.05f * scale,
                         .lifeSeconds = p->random(0.08f, 0.15f)});
    }
    p->emit(kSmoke, {.position = muzzle + f * (0.3f * scale),
                     .velocity = f * 1.2f + Vec3(0.0f, 0.4f, 0.0f),
                     .color = {0.8f, 0.8f, 0.8f, 0.35f},
                     .size = 0.3f * scale,
                     .lifeSeconds = 0.5f});
}

void tracer(Vec3 from, Vec3 to, Side side) {
    ParticleSystem* p = ParticleSystem::forDrawing();
    if (!p) return;
    constexpr float kSpeed = 130.0f;  // m/s: a streak a child can follow over a level
    const Vec3 path = to - from;
    const float distance = glm::length(path);
    // Very short shots get no streak. This also keeps the division below away from zero, and
    // leaves at least 0.2 m of path after the 0.8 m head start.
    if (distance < 1.0f) return;
    const Vec3 d = path / distance;
    // The life is the remaining path over the speed, so the streak ends about where the shot does:
    // 65.8 m leaves 65 m, or 0.5 s. Beyond 117.8 m the 0.9 s cap ends it before the target.
    p->emit(kTracer, {.position = from + d * 0.8f,
                      .velocity = d * kSpeed,
                      .color = side == Side::Ours ? Color{1.0f, 0.93f, 0.55f, 1.0f}
                                                  : Color{1.0f, 0.42f, 0.22f, 1.0f},
                      .size = 0.1f,
                      .lifeSeconds = std::clamp((distance - 0.8f) / kSpeed, 0.02f, 0.9f)});
}

void sparks(Vec3 at, Vec3 normal) {
    ParticleSystem* p = ParticleSystem::forDrawing();
    if (!p || nearTheEye(at, 3.5f)) return;
    const Vec3 n = unitOr(normal, kVecUp);
    // Sparks, flash and smoke start 5, 10 and 20 cm out along the normal, which puts them in front
    // of the surface struck rather than in it.
    for (int i = 0, count = p->share(10); i < count; ++i) {
        p->emit(kSpark, {.position = at + n * 0.05f,
                         .velocity = p->randomInCone(n, 70.0f) * p->random(4.0f, 10.0f),
                         .color = kSparkColor,
                         .size = 0.07f,
                         .lifeSeconds = p->random(0.15f, 0.35f)});
    }
    p->emit(kFlash, {.position = at + n * 0.1f,
                     .color = {1.0f, 0.9f, 0.6f, 1.0f},
                     .size = 0.8f,
                     .lifeSeconds = 0.08f});
    p->emit(kSmoke, {.position = at + n * 0.2f,
                     .velocity = n * 0.8f,
                     .color = {0.75f, 0.72f, 0.68f, 0.5f},
                     .size = 0.45f,
                     .lifeSeconds = 0.5f});
}

void splash(Vec3 at, float scale) {
    ParticleSystem* p = ParticleSystem::forDrawing();
    if (!p) return;
    // The floor of 0.3 affects only the number of drops: scale 0.1 still asks for 4, scale 2 for
    // 28. Their size and speed use the scale as given.
    drops(*p, at, static_cast<int>(std::lround(14.0f * std::max(scale, 0.3f))), scale);
    // Emitted directly because ring would move it to gWaterLevel, while a splash belongs at the
    // height passed in.
    p->emit(kRing, {.position = at + Vec3(0.0f, 0.08f, 0.0f),
                    .color = {1.0f, 1.0f, 1.0f, 0.85f},
                    .size = 0.9f * scale,
                    .lifeSeconds = 0.7f});
    for (int i = 0, n = p->share(4); i < n; ++i) {
        p->emit(kFoam,
                {.position = at + Vec3(0.0f, 0.06f, 0.0f) +
                             Vec3(p->random(-0.5f, 0.5f), 0.0f, p->random(-0.5f, 0.5f)) * scale,
                 .color = kFoamColor,
                 .size = 0.9f * scale,
                 .lifeSeconds = p->random(0.6f, 0.9f),
                 .rotation = p->random(0.0f, 6.3f)});
    }
}

void explosion(Vec3 at, float scale, Color trim, bool water) {
    ParticleSystem* p = ParticleSystem::forDrawing();
    if (!p) return;
    p->emit(kFlash, {.position = at,
                     .color = {1.0f, 0.9f, 0.6f, 1.0f},
                     .size = 3.2f * scale,
                     .lifeSeconds = 0.16f});
    for (int i = 0, n = p->share(12); i < n; ++i) {
        Vec3 d = p->randomDirection();
        // Folds downward directions up, so fire never heads into the ground: a y of -0.5 becomes
        // 0.6, and a level direction still gets 0.2.
        d.y = std::abs(d.y) * 0.8f + 0.2f;
        p->emit(kFire, {.position = at + d * (0.4f * scale),
                        .velocity = d * (p->random(2.0f, 5.0f) * scale),
                        .color = kOrange,
                        .size = p->random(1.0f, 1.6f) * scale,
                        .lifeSeconds = p->random(0.5f, 0.8f),
                        .rotation = p->random(0.0f, 6.3f)});
    }
    for (int i = 0, n = p->share(6); i < n; ++i) {
        p->emit(kSmoke, {.position = at + p->randomDirection() * (0.6f * scale),
                         .velocity = Vec3(p->random(-1.0f, 1.0f), p->random(1.5f, 3.0f),
                                          p->random(-1.0f, 1.0f)) *
                                     scale,
                         .color = kGreySmoke,
                         .size = 1.3f * scale,
                         .lifeSeconds = p->random(0.7f, 0.95f),
                         .rotation = p->random(0.0f, 6.3f)});
    }
    for (int i = 0, n = p->share(7); i < n; ++i) {
        // Every third piece is dark and the rest take the trim colour. Of seven pieces those are
        // numbers 2 and 5; when share returns fewer than three, none is dark.
        const Color c = i % 3 == 2 ? Color{0.2f, 0.2f, 0.22f, 1.0f} : trim;
        p->emit(kPieces, {.position = at,
                          .velocity = p->randomInCone(kVecUp, 60.0f) *
                                      (p->random(5.0f, 9.0f) * std::sqrt(scale)),
                          .color = c,
                          .size = p->random(0.25f, 0.45f) * scale,
                          .lifeSeconds = p->random(0.75f, 0.95f),
                          .rotation = p->random(0.0f, 6.3f),
                          .spin = p->random(-9.0f, 9.0f)});
    }
    // Scale is left out here, so sparks have the same size and speed in a small burst as in a
    // large one.
    for (int i = 0, n = p->share(10); i < n; ++i) {
        p->emit(kSpark, {.position = at,
                         .velocity = p->randomDirection() * p->random(6.0f, 12.0f),
                         .color = kSparkColor,
                         .size = 0.1f,
                         .lifeSeconds = p->random(0.3f, 0.6f)});
    }
    if (water) {
        // ring brings the point down to the water by itself, but drops uses its point as given,
        // hence onWater in the second call only.
        ring(*p, at, 2.0f * scale, 0.9f);
        drops(*p, onWater(at), 16, 1.4f * scale);
    }
}

void poof(Vec3 at) {
    ParticleSystem* p = ParticleSystem::forDrawing();
    if (!p) return;
    for (int i = 0, n = p->share(9); i < n; ++i) {
        // One direction serves both the offset and the velocity, so each puff moves away from the
        // middle and the cloud opens outward.
        const Vec3 d = p->randomDirection();
        p->emit(kSmoke, {.position = at + d * 0.3f,
                         .velocity = d * p->random(1.0f, 2.2f) + Vec3(0.0f, 0.8f, 0.0f),
                         .color = {0.97f, 0.97f, 0.95f, 0.9f},
                         .size = p->random(0.7f, 1.0f),
                         .lifeSeconds = p->random(0.5f, 0.7f),
                         .rotation = p->random(0.0f, 6.3f)});
    }
    for (int i = 0, n = p->share(5); i < n; ++i) {
        p->emit(kFlash, {.position = at + p->randomDirection() * 0.7f,
                         .velocity = Vec3(0.0f, 1.5f, 0.0f),
                         .color = {1.0f, 0.85f, 0.3f, 1.0f},
                         .size = 0.35f,
                         .lifeSeconds = p->random(0.3f, 0.5f)});
    }
}

void smoke(Vec3 at, Vec3 drift, float amount) {
    ParticleSystem* p = ParticleSystem::forDrawing();
    if (!p) return;
    // Amount drives opacity and size together: 0 gives 0.35 and 0.6, 0.5 gives 0.55 and 0.8, 1
    // gives 0.75 and 1.0. Zero still emits a puff, and each call emits just one, so a lasting
    // trail needs repeated calls.
    const float a = std::clamp(amount, 0.0f, 1.0f);
    p->emit(kSmoke, {.position = at + Vec3(p->random(-0.2f, 0.2f), 0.0f, p->random(-0.2f, 0.2f)),
                     .velocity = drift + Vec3(p->random(-0.3f, 0.3f), p->random(1.2f, 2.0f),
                                              p->random(-0.3f, 0.3f)),
                     .color = {0.22f, 0.22f, 0.24f, 0.35f + 0.4f * a},
                     .size = 0.6f + 0.4f * a,
                     .lifeSeconds = p->random(1.1f, 1.6f),
                     .rotation = p->random(0.0f, 6.3f)});
}

void wake(Vec3 at, Vec3 outward) {
    ParticleSystem* p = ParticleSystem::forDrawing();
    if (!p) return;
    // `outward` is not normalised, so its length scales the speed of the foam.
    p->emit(kFoam, {.position = onWater(at, 0.07f),
                    .velocity = outward * p->random(0.6f, 1.2f),
                    .color = kFoamColor,
                    .size = p->random(0.8f, 1.2f),
                    .lifeSeconds = p->random(1.4f, 1.9f),
                    .rotation = p->random(0.0f, 6.3f)});
}

void spray(Vec3 at, Vec3 velocity) {
    ParticleSystem* p = ParticleSystem::forDrawing();
    if (!p) return;
    // The cross product with up is level and at right angles to the travel. It vanishes when the
    // velocity is zero or vertical, and then kVecRight stands in.
    const Vec3 side = unitOr(glm::cross(kVecUp, velocity), kVecRight);
    // Picks left or right for this one particle; both sides fill only over many calls.
    const float sign = p->random(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f;
    p->emit(kSpray, {.position = at,
                     .velocity = velocity * 0.4f + side * (sign * p->random(1.5f, 3.0f)) +
                                 Vec3(0.0f, p->random(2.0f, 3.5f), 0.0f),
                     .color = kWater,
                     .size = p->random(0.25f, 0.4f),
                     .lifeSeconds = p->random(0.4f, 0.6f)});
}

void confetti(Vec3 centre, Vec3 across, int count) {
    ParticleSystem* p = ParticleSystem::forDrawing();
    if (!p) return;
    constexpr int kColors = static_cast<int>(std::size(kConfettiColors));
    for (int i = 0, n = p->share(count); i < n; ++i) {
        // The same value places the piece and pushes it sideways, so the spread widens. `across`
        // is thus half the width: at 5 m long, a value of 0.5 starts a piece 2.5 m from the centre
        // and adds 1.5 m/s further out.
        const float along = p->random(-1.0f, 1.0f);
        p->emit(kConfetti,
                {.position = centre + across * along + Vec3(0.0f, p->random(-0.5f, 0.5f), 0.0f),
                 .velocity = Vec3(0.0f, p->random(3.0f, 6.0f), 0.0f) + across * (along * 0.6f) +
                             p->randomDirection() * 1.5f,
                 .color = kConfettiColors[i % kColors],
                 .size = p->random(0.14f, 0.22f),
                 .lifeSeconds = p->random(2.5f, 3.5f),
                 .rotation = p->random(0.0f, 6.3f),
                 .spin = p->random(4.0f, 10.0f)});
    }
}

}  // namespace tw::fx
