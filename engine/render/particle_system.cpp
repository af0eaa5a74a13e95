/*
 * Routes each particle to a pool for its kind and supplies the random numbers effects scatter them
 * with. emit finds the pool by the kind's address or adds one, and advance and draw later walk the
 * same pools. The random helpers all step the one state_, so the order of calls decides what each
 * returns.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace tw {

ParticleSystem::ParticleSystem(Scene& scene) : render_(&scene.runtime().system<RenderSystem>()) {}

ParticleSystem* ParticleSystem::forDrawing(Scene& scene) {
    RenderSystem* render = scene.runtime().findSystem<RenderSystem>();
    if (!render || !render->renderer().drawsAnything()) return nullptr;
    return &scene.system<ParticleSystem>();
}

ParticleSystem* ParticleSystem::forDrawing() {
    if (!Runtime::exists()) return nullptr;
    return forDrawing(runtime().activeScene());
}

ParticlePool* ParticleSystem::find(const ParticleKind& kind) const {
    for (const auto& pool : pools_) {
        if (&pool->kind() == &kind) return pool.get();
    }
    return nullptr;
}

bool ParticleSystem::emit(const ParticleKind& kind, const Particle& particle) {
    ParticlePool* pool = find(kind);
    // Pools sit behind unique_ptr, so a pointer got from pool() stays good when a new kind makes
    // the vector grow.
    if (!pool) pool = pools_.emplace_back(std::make_unique<ParticlePool>(kind)).get();
    return pool->spawn(particle);
}

int ParticleSystem::share(int count) const {
    if (count <= 0) return 0;
    const float share = std::clamp(render_->graphics().particleShare, 0.0f, 1.0f);
    // Rounds to the nearest: 12 at a share of 0.3 is 3.6, so 4, while 1 at 0.3 rounds to 0 and is
    // lifted to 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * share)));
}

std::uint32_t ParticleSystem::next() {
    // xorshift32: small, quick, and the effects' own.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float ParticleSystem::random(float lo, float hi) {
    // The top 24 bits fit a float exactly and run from 0 to 16777215, so unit can reach both 0 and
    // 1.
    const float unit = static_cast<float>(next() >> 8) * (1.0f / 16777215.0f);
    return lo + (hi - lo) * unit;
}

Vec3 ParticleSystem::randomDirection() {
    // Bands of equal height on a sphere have equal area, so an even y spreads directions evenly
    // instead of crowding the poles.
    const float y = random(-1.0f, 1.0f);
    const float around = random(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {r * std::cos(around), y, r * std::sin(around)};
}

Vec3 ParticleSystem::randomInCone(Vec3 axis, float degrees) {
    const float length = glm::length(axis);
    // An axis too short to normalise counts as straight up, which avoids dividing by zero.
    const Vec3 a = length > 1e-6f ? axis / length : kVecUp;
    // Even over the cap of the sphere within the angle.
    const float lowest = std::cos(glm::radians(std::clamp(degrees, 0.0f, 180.0f)));
    // For 60 degrees lowest is 0.5, so along lies in 0.5 to 1 and r is at most about 0.87.
    const float along = random(lowest, 1.0f);
    const float around = random(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - along * along));
    const Vec3 side = std::abs(a.y) < 0.99f ? glm::normalize(glm::cross(a, kVecUp)) : kVecRight;
    const Vec3 other = glm::cross(a, side);
    return a * along + (side * std::cos(around) + other * std::sin(around)) * r;
}

void ParticleSystem::advance(float seconds) {
    for (const auto& pool : pools_)
        pool->advance(seconds);
}

void ParticleSystem::draw(Renderer& renderer) const {
    for (const auto& pool : pools_) {
        if (pool->liveCount() > 0) renderer.drawParticles(pool->kind(), pool->instances());
    }
}

int ParticleSystem::liveCount() const {
    int n = 0;
    for (const auto& pool : pools_)
        n += pool->liveCount();
    return n;
}

int ParticleSystem::liveCount(const ParticleKind& kind) const {
    const ParticlePool* pool = find(kind);
    return pool ? pool->liveCount() : 0;
}

const ParticlePool* ParticleSystem::pool(const ParticleKind& kind) const {
    return find(kind);
}

void ParticleSystem::clear() {
    // Only the live counts drop to 0; the pools stay, ready for the next emit.
    for (const auto& pool : pools_)
        pool->clear();
}

}  // namespace tw
