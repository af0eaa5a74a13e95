// ParticleSystem: the particles of one scene — flashes, sparks, smoke, spray, confetti — in a
// fixed pool per kind, drawn with one call per kind that has live particles. It lives and dies
// with its scene (Scene::system), so a scene load takes every particle with it.
//
// Particles are only for the eye. They exist only where a frame is drawn: forDrawing gives no
// system in a run whose renderer shows nothing (headless runs, the balance report), so an
// effect there costs one test and nothing is made or moved. They never touch the game's
// random numbers, physics or objects, so a run plays the same with or without them.
//
// The render system moves them once a frame, just before it draws, by the frame's game time:
// a paused game (time scale 0) freezes every particle where it is.
//
//   if (ParticleSystem* fx = ParticleSystem::forDrawing(gameObject().scene())) {
//       for (int i = 0; i < fx->share(12); ++i)
//           fx->emit(kSpark, {.position = at, .velocity = fx->randomInCone(normal, 60) * 8.0f,
//                             .size = 0.1f, .lifeSeconds = 0.3f});
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/render/particle_pool.h"

namespace tw {

class Renderer;
class RenderSystem;
class Scene;

class ParticleSystem final : public System {
public:
    explicit ParticleSystem(Scene& scene);

    // The scene's particle system (made on first use) while the run draws its frames; nullptr
    // where nothing is drawn. The no-scene form takes the runtime's loaded scene.
    static ParticleSystem* forDrawing(Scene& scene);
    static ParticleSystem* forDrawing();

    // Sets one particle of `kind` off (its pool is made on the kind's first emit); false when
    // the kind's pool is full and the particle is dropped. `kind` must outlive the scene.
    bool emit(const ParticleKind& kind, const Particle& particle);
    // How many of `count` particles an effect sets off under the run's graphics settings: all
    // of them on high, fewer on low, and at least one of any positive count.
    int share(int count) const;

    // The effects' own random numbers, apart from the game's generator (which a drawn effect
    // must never move on). A float in [lo, hi].
    float random(float lo, float hi);
    // A direction of length 1, evenly spread over the sphere.
    Vec3 randomDirection();
    // A direction of length 1 within `degrees` of `axis` (which need not be of length 1).
    Vec3 randomInCone(Vec3 axis, float degrees);

    // Moves every particle on by `seconds` of game time (the render system calls this once a
    // frame, before drawing).
    void advance(float seconds);
    // Hands each kind's live particles to `renderer`, one call per kind with any.
    void draw(Renderer& renderer) const;

    // Live particles of every kind, or of one.
    int liveCount() const;
    int liveCount(const ParticleKind& kind) const;
    // The kind's pool, or nullptr while nothing of the kind has been emitted.
    const ParticlePool* pool(const ParticleKind& kind) const;
    // Every particle gone at once.
    void clear();

private:
    ParticlePool* find(const ParticleKind& kind) const;
    std::uint32_t next();

    RenderSystem* render_;
    std::vector<std::unique_ptr<ParticlePool>> pools_;  // in the order of their first emit
    std::uint32_t state_ = 0x9e3779b9u;
};

}  // namespace tw
