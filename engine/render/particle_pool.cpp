#include "engine/render/particle_pool.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

constexpr float kShortestLife = 1e-3f;  // seconds
constexpr float kNoFade = 1e9f;         // a fade rate that is never reached

struct Rules {
    float keep;     // share of the velocity kept over the step
    float fall;     // metres per second lost to gravity over the step
    float grow;     // size gained per share of life, as a multiple of the start size
    float fadeIn;   // alpha gained per share of life, from clear
    float fadeOut;  // alpha lost per share of life, towards the end
    float shift;    // share of the way to the end colour per share of life
    Vec3 end;
};

Rules rulesOf(const ParticleKind& k, float seconds) {
    return {
        .keep = std::exp(-std::max(k.drag, 0.0f) * seconds),
        .fall = k.gravity * seconds,
        .grow = k.growth - 1.0f,
        .fadeIn = k.fadeInTo > 0.0f ? 1.0f / k.fadeInTo : kNoFade,
        .fadeOut = k.fadeOutFrom < 1.0f ? 1.0f / (1.0f - std::max(k.fadeOutFrom, 0.0f)) : kNoFade,
        .shift = std::clamp(k.colorShift, 0.0f, 1.0f),
        .end = Vec3(k.endColor)};
}

}  // namespace

ParticlePool::ParticlePool(const ParticleKind& kind)
    : kind_(&kind), capacity_(std::max(kind.capacity, 1)) {
    const auto n = static_cast<std::size_t>(capacity_);
    for (auto* field : {&x_, &y_, &z_, &vx_, &vy_, &vz_, &age_, &rate_, &size_, &rotation_, &spin_})
        field->resize(n);
    color_.resize(n);
    out_.resize(n);
}

bool ParticlePool::spawn(const Particle& p) {
    if (live_ >= capacity_) return false;
    const auto i = static_cast<std::size_t>(live_++);
    x_[i] = p.position.x;
    y_[i] = p.position.y;
    z_[i] = p.position.z;
    vx_[i] = p.velocity.x;
    vy_[i] = p.velocity.y;
    vz_[i] = p.velocity.z;
    age_[i] = 0.0f;
    rate_[i] = 1.0f / std::max(p.lifeSeconds, kShortestLife);
    size_[i] = p.size;
    rotation_[i] = p.rotation;
    spin_[i] = p.spin;
    color_[i] = p.color;
    write(static_cast<int>(i));
    return true;
}

void ParticlePool::write(int index) {
    const auto i = static_cast<std::size_t>(index);
    const Rules r = rulesOf(*kind_, 0.0f);
    const float t = age_[i];
    const float alpha = std::min(1.0f, t * r.fadeIn) * std::min(1.0f, (1.0f - t) * r.fadeOut);
    const Color c = color_[i];
    const float s = t * r.shift;
    out_[i] = {{x_[i], y_[i], z_[i], size_[i] * (1.0f + r.grow * t)},
               {c.r + (r.end.x - c.r) * s, c.g + (r.end.y - c.g) * s, c.b + (r.end.z - c.b) * s,
                c.a * alpha},
               {vx_[i], vy_[i], vz_[i], rotation_[i]}};
}

void ParticlePool::advance(float seconds) {
    const float dt = std::max(seconds, 0.0f);
    const Rules r = rulesOf(*kind_, dt);
    const auto n = static_cast<std::size_t>(live_);
    // Every live particle moves and is written in one pass without a branch (which the
    // compiler turns into vector arithmetic); those whose life ends are retired after it.
    for (std::size_t k = 0; k < n; ++k) {
        const float t = std::min(age_[k] + rate_[k] * dt, 1.0f);
        age_[k] = t;
        const float vx = vx_[k] * r.keep;
        const float vy = vy_[k] * r.keep - r.fall;
        const float vz = vz_[k] * r.keep;
        vx_[k] = vx;
        vy_[k] = vy;
        vz_[k] = vz;
        const float x = x_[k] + vx * dt;
        const float y = y_[k] + vy * dt;
        const float z = z_[k] + vz * dt;
        x_[k] = x;
        y_[k] = y;
        z_[k] = z;
        const float turn = rotation_[k] + spin_[k] * dt;
        rotation_[k] = turn;
        const float alpha = std::min(1.0f, t * r.fadeIn) * std::min(1.0f, (1.0f - t) * r.fadeOut);
        const Color c = color_[k];
        const float s = t * r.shift;
        out_[k] = {{x, y, z, size_[k] * (1.0f + r.grow * t)},
                   {c.r + (r.end.x - c.r) * s, c.g + (r.end.y - c.g) * s, c.b + (r.end.z - c.b) * s,
                    c.a * alpha},
                   {vx, vy, vz, turn}};
    }
    retireEnded();
}

void ParticlePool::retireEnded() {
    std::size_t k = 0;
    while (k < static_cast<std::size_t>(live_)) {
        if (age_[k] < 1.0f) {
            ++k;
            continue;
        }
        // The last live particle takes the ended one's slot, and is looked at next.
        const auto last = static_cast<std::size_t>(--live_);
        x_[k] = x_[last];
        y_[k] = y_[last];
        z_[k] = z_[last];
        vx_[k] = vx_[last];
        vy_[k] = vy_[last];
        vz_[k] = vz_[last];
        age_[k] = age_[last];
        rate_[k] = rate_[last];
        size_[k] = size_[last];
        rotation_[k] = rotation_[last];
        spin_[k] = spin_[last];
        color_[k] = color_[last];
        out_[k] = out_[last];
    }
}

}  // namespace tw
