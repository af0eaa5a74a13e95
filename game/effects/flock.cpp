#include "game/effects/flock.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace tw {

namespace {

constexpr std::size_t kPack = 8;  // floats the neighbour pass takes at a time, at most
constexpr float kParked = 1e6f;   // x of the stand-ins that fill the last pack, metres

}  // namespace

Flock::Flock(const FlockDef& def) : def_(def) {
    count_ = std::max(def.count, 0);
    const auto n = static_cast<std::size_t>(count_);
    const std::size_t packed = (n + kPack - 1) / kPack * kPack;
    for (auto* v : {&px_, &py_, &pz_, &vx_, &vy_, &vz_, &ax_, &ay_, &az_})
        v->assign(packed, 0.0f);
    for (std::size_t i = n; i < packed; ++i)
        px_[i] = kParked;
    // Its own generator: decorations must not change what the game's random numbers do.
    std::mt19937 gen(def.seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float speed = 0.5f * (def.minSpeed + def.maxSpeed);
    const float firstHeading = 3.1415927f * unit(gen);
    const Vec3 reach = glm::min(Vec3{def.startRadius}, glm::abs(def.halfExtent));
    for (std::size_t i = 0; i < n; ++i) {
        px_[i] = def.center.x + reach.x * unit(gen);
        py_[i] = def.center.y + reach.y * unit(gen);
        pz_[i] = def.center.z + reach.z * unit(gen);
        const float heading = firstHeading + 0.8f * unit(gen);
        vx_[i] = speed * std::cos(heading);
        vz_[i] = speed * std::sin(heading);
    }
}

void Flock::setPosition(int i, Vec3 p) {
    px_[i] = p.x;
    py_[i] = p.y;
    pz_[i] = p.z;
}

void Flock::setVelocity(int i, Vec3 v) {
    vx_[i] = v.x;
    vy_[i] = v.y;
    vz_[i] = v.z;
}

namespace {

// What a bird sees of the others within its neighbourhood: their number, the sum of their
// velocities, the sum of their offsets from it, and the push away from those too close.
struct Neighbourhood {
    float count = 0.0f;
    float aliX = 0.0f, aliY = 0.0f, aliZ = 0.0f;
    float cohX = 0.0f, cohY = 0.0f, cohZ = 0.0f;
    float sepX = 0.0f, sepY = 0.0f, sepZ = 0.0f;
};

// One branch-free pass over all n birds for bird `self`, so that the compiler runs it over
// packed floats (the sums may be added in any order). The bird itself is counted in the pass
// (at distance 0 it adds no offset and no push) and taken out after it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
// Eight floats at a time where the processor has them, four elsewhere.
[[gnu::target_clones("avx2", "default")]]
#endif
Neighbourhood
lookAround(int self, int n, const float* px, const float* py, const float* pz, const float* vx,
           const float* vy, const float* vz, float nr2, float sr2) {
    const float x = px[self], y = py[self], z = pz[self];
    float count = 0, aliX = 0, aliY = 0, aliZ = 0, cohX = 0, cohY = 0, cohZ = 0;
    float sepX = 0, sepY = 0, sepZ = 0;
#pragma omp simd reduction(+ : count, aliX, aliY, aliZ, cohX, cohY, cohZ, sepX, sepY, sepZ)
    for (int j = 0; j < n; ++j) {
        const float dx = px[j] - x, dy = py[j] - y, dz = pz[j] - z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        const float in = d2 < nr2 ? 1.0f : 0.0f;
        count += in;
        aliX += in * vx[j];
        aliY += in * vy[j];
        aliZ += in * vz[j];
        cohX += in * dx;
        cohY += in * dy;
        cohZ += in * dz;
        // Pushed away the harder the closer; a bird on top of another still moves.
        const float push = 1.0f / (d2 > 1e-4f ? d2 : 1e-4f);
        const float w = d2 < sr2 ? push : 0.0f;
        sepX -= dx * w;
        sepY -= dy * w;
        sepZ -= dz * w;
    }
    return {count - 1.0f,
            aliX - vx[self],
            aliY - vy[self],
            aliZ - vz[self],
            cohX,
            cohY,
            cohZ,
            sepX,
            sepY,
            sepZ};
}

}  // namespace

void Flock::step(float seconds, std::span<const FlockObstacle> obstacles) {
    if (!(seconds > 0.0f)) return;
    const int n = count();
    const int packed = static_cast<int>(px_.size());
    const float nr2 = def_.neighbourRadius * def_.neighbourRadius;
    const float sr2 = def_.separationRadius * def_.separationRadius;
    const int groups = std::max(def_.steerGroups, 1);
    turn_ = (turn_ + 1) % groups;
    for (int i = turn_; i < n; i += groups) {
        const float x = px_[i], y = py_[i], z = pz_[i];
        const Neighbourhood near = lookAround(i, packed, px_.data(), py_.data(), pz_.data(),
                                              vx_.data(), vy_.data(), vz_.data(), nr2, sr2);
        float ax = def_.separationWeight * near.sepX;
        float ay = def_.separationWeight * near.sepY;
        float az = def_.separationWeight * near.sepZ;
        if (near.count > 0.0f) {
            const float inv = 1.0f / near.count;
            ax += def_.alignmentWeight * (near.aliX * inv - vx_[i]) +
                  def_.cohesionWeight * near.cohX * inv;
            ay += def_.alignmentWeight * (near.aliY * inv - vy_[i]) +
                  def_.cohesionWeight * near.cohY * inv;
            az += def_.alignmentWeight * (near.aliZ * inv - vz_[i]) +
                  def_.cohesionWeight * near.cohZ * inv;
        }
        // Back into the box, harder the farther out.
        const float ox = x - def_.center.x, oy = y - def_.center.y, oz = z - def_.center.z;
        if (ox > def_.halfExtent.x) ax -= def_.boundsWeight * (ox - def_.halfExtent.x);
        if (ox < -def_.halfExtent.x) ax -= def_.boundsWeight * (ox + def_.halfExtent.x);
        if (oy > def_.halfExtent.y) ay -= def_.boundsWeight * (oy - def_.halfExtent.y);
        if (oy < -def_.halfExtent.y) ay -= def_.boundsWeight * (oy + def_.halfExtent.y);
        if (oz > def_.halfExtent.z) az -= def_.boundsWeight * (oz - def_.halfExtent.z);
        if (oz < -def_.halfExtent.z) az -= def_.boundsWeight * (oz + def_.halfExtent.z);
        const float a2 = ax * ax + ay * ay + az * az;
        if (a2 > def_.maxSteer * def_.maxSteer) {
            const float k = def_.maxSteer / std::sqrt(a2);
            ax *= k;
            ay *= k;
            az *= k;
        }
        // Masts come first: a bird whose course over the next second passes too close to
        // one turns to the side it would pass on (or climbs over it near the top).
        for (const FlockObstacle& mast : obstacles) {
            if (y > mast.topY + def_.avoidMargin || y < mast.foot.y) continue;
            const float rx = x - mast.foot.x, rz = z - mast.foot.z;
            const float vx = vx_[i], vz = vz_[i];
            const float v2 = vx * vx + vz * vz;
            const float t = v2 > 1e-6f ? std::clamp(-(rx * vx + rz * vz) / v2, 0.0f, 1.0f) : 0.0f;
            float cx = rx + vx * t, cz = rz + vz * t;  // nearest the course comes to the pole
            const float clear = mast.radius + def_.avoidMargin;
            const float c2 = cx * cx + cz * cz;
            if (c2 >= clear * clear) continue;
            float c = std::sqrt(c2);
            if (c < 1e-3f) {  // straight at it: either side will do, so the right of its way
                cx = vz;
                cz = -vx;
                c = std::sqrt(std::max(v2, 1e-6f));
            }
            const float push = def_.avoidWeight * (clear - std::sqrt(c2)) / clear;
            ax += push * cx / c;
            az += push * cz / c;
            if (y > mast.topY - def_.avoidMargin) ay += push;
        }
        ax_[i] = ax;
        ay_[i] = ay;
        az_[i] = az;
    }
    // The birds that steered did so from the same snapshot; now all move, their speeds kept
    // between the limits (branch-free, so that this too runs over packed floats). A stalled
    // bird flies on along x.
    const float lo = def_.minSpeed, hi = def_.maxSpeed;
    float *px = px_.data(), *py = py_.data(), *pz = pz_.data();
    float *vx = vx_.data(), *vy = vy_.data(), *vz = vz_.data();
    const float *ax = ax_.data(), *ay = ay_.data(), *az = az_.data();
#pragma omp simd
    for (int i = 0; i < n; ++i) {
        const float wx = vx[i] + ax[i] * seconds;
        const float wy = vy[i] + ay[i] * seconds;
        const float wz = vz[i] + az[i] * seconds;
        const float s = std::sqrt(wx * wx + wy * wy + wz * wz);
        const bool stalled = s <= 1e-6f;
        const float over = 1.0f / (stalled ? 1.0f : s);
        const float k = s > hi ? hi * over : (s < lo && !stalled ? lo * over : 1.0f);
        vx[i] = stalled ? lo : wx * k;
        vy[i] = wy * k;
        vz[i] = wz * k;
        px[i] += vx[i] * seconds;
        py[i] += vy[i] * seconds;
        pz[i] += vz[i] * seconds;
    }
}

}  // namespace tw
