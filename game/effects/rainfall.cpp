/*
 * Each frame turns elapsed game time into a whole number of drops and emits them as particles in a
 * box that moves with the main camera.
 */
#include "game/effects/rainfall.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"

namespace tw {

namespace {

const ParticleKind kRainDrop{.name = "rain",
                             .capacity = 900,
                             .facing = ParticleFacing::Velocity,
                             .shape = ParticleShape::Soft,
                             .blend = ParticleBlend::Alpha,
                             .fadeInTo = 0.1f,
                             .stretchSeconds = 0.05f};

}  // namespace

void Rainfall::update() {
    ParticleSystem* fx = ParticleSystem::forDrawing(gameObject().scene());
    const Camera* camera = Camera::main();
    // Leaving before owed_ grows means no backlog of drops bursts out once a camera appears.
    if (!fx || !camera) return;
    // The fraction left over carries to the next frame: 450 drops a second at 60 frames a second
    // owes 7.5, so frames ask for 7 and 8 by turns.
    owed_ += dropsPerSecond * time().deltaTime();
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    const int drops = due > 0 ? fx->share(due) : 0;
    const Vec3 eye = camera->transform().position();
    // Drops start ahead of the camera as often as round it, since those behind are not seen.
    const Vec3 ahead = camera->forward() * (radius * 0.5f);
    const Vec3 velocity{wind.x, -fallSpeed, wind.z};
    // Time to fall from full height to 6 metres below the start level: (14 + 6) / 16 = 1.25
    // seconds by default. fallSpeed must not be zero.
    const float life = (height + 6.0f) / fallSpeed;
    for (int i = 0; i < drops; ++i) {
        const Vec3 at = eye + ahead +
                        Vec3{fx->random(-radius, radius), height * fx->random(0.3f, 1.0f),
                             fx->random(-radius, radius)};
        fx->emit(kRainDrop, {.position = at,
                             .velocity = velocity * fx->random(0.9f, 1.1f),
                             .color = Color{0.78f, 0.84f, 0.92f, 0.45f},
                             .size = 0.035f,
                             .lifeSeconds = life});
    }
}

}  // namespace tw
