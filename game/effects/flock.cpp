#include "game/effects/flock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace tw {

namespace {

constexpr float kParked = 1e6f;  // where the stand-ins that fill the last pack wait, metres

}  // namespace

Flock::Flock(const FlockDef& def) : def_(def) {
    count_ = std::max(def.count, 0);
    const auto n = static_cast<std::size_t>(count_);
    for (auto* v : {&px_, &py_, &pz_, &vx_, &vy_, &vz_, &ax_, &ay_, &az_})
        v->assign(n, 0.0f);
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

// Steering birds taken together by the neighbour pass, one per lane of a pack of floats.
constexpr int kLanes = 8;
using Lanes = float __attribute__((vector_size(kLanes * sizeof(float))));
using LaneBits = std::int32_t __attribute__((vector_size(kLanes * sizeof(float))));
// (A cast between these two keeps the bits: masks select floats with &.)

// The sums a bird gathers over the others within its neighbourhood, in this order, each an
// array of one float per lane: their number, their velocities, their offsets from it, and the
// push away from those too close.
enum Sum { kCount, kAliX, kAliY, kAliZ, kCohX, kCohY, kCohZ, kSepX, kSepY, kSepZ, kSums };

// For `lanes` steering birds at (sx, sy, sz) (a whole number of packs), one pass over the n
// birds each: a pack of steering birds meets one bird at a time, so the sums stay in registers
// and need no adding up across lanes at the end, and each lane adds in the same order on every
// processor. Branch-free; a steering bird meets itself (at distance 0 it adds its velocity,
// no offset and no push) and is taken out by the caller. sums holds kSums × lanes floats.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
// Eight floats at a time where the processor has them, two halves of four elsewhere.
[[gnu::target_clones("avx2", "default")]]
#endif
void sumNeighbourhoods(int lanes, const float* sx, const float* sy, const float* sz, int n,
                       const float* px, const float* py, const float* pz, const float* vx,
                       const float* vy, const float* vz, float nr2, float sr2, float* sums) {
    const LaneBits one = (LaneBits)(Lanes{} + 1.0f);
    const Lanes nearest = Lanes{} + 1e-4f;
    for (int b = 0; b < lanes; b += kLanes) {
        Lanes x, y, z;
        std::memcpy(&x, sx + b, sizeof x);
        std::memcpy(&y, sy + b, sizeof y);
        std::memcpy(&z, sz + b, sizeof z);
        Lanes count{}, aliX{}, aliY{}, aliZ{}, cohX{}, cohY{}, cohZ{}, sepX{}, sepY{}, sepZ{};
        for (int j = 0; j < n; ++j) {
            const Lanes dx = px[j] - x, dy = py[j] - y, dz = pz[j] - z;
            const Lanes d2 = dx * dx + dy * dy + dz * dz;
            const LaneBits in = d2 < nr2;
            count += (Lanes)(in & one);
            // (v - 0 fills every lane with v, keeping even a -0: a plain broadcast.)
            aliX += (Lanes)(in & (LaneBits)(vx[j] - Lanes{}));
            aliY += (Lanes)(in & (LaneBits)(vy[j] - Lanes{}));
            aliZ += (Lanes)(in & (LaneBits)(vz[j] - Lanes{}));
            cohX += (Lanes)(in & (LaneBits)(dx));
            cohY += (Lanes)(in & (LaneBits)(dy));
            cohZ += (Lanes)(in & (LaneBits)(dz));
            // Pushed away the harder the closer; a bird on top of another still moves. (Skipping
            // the division where no lane is that close costs more in mispredicted branches.)
            const LaneBits close = d2 < sr2;
            const LaneBits apart = d2 > nearest;
            const Lanes kept = (Lanes)((apart & (LaneBits)(d2)) | (~apart & (LaneBits)(nearest)));
            const Lanes w = (Lanes)(close & (LaneBits)(1.0f / kept));
            sepX -= dx * w;
            sepY -= dy * w;
            sepZ -= dz * w;
        }
        const Lanes* totals[kSums] = {&count, &aliX, &aliY, &aliZ, &cohX,
                                      &cohY,  &cohZ, &sepX, &sepY, &sepZ};
        for (int sum = 0; sum < kSums; ++sum)
            std::memcpy(sums + sum * lanes + b, totals[sum], sizeof(Lanes));
    }
}

// Moves n birds on by `seconds` with the steering each holds, their speeds kept between lo
// and hi (branch-free, so that this too runs over packed floats). A stalled bird flies on
// along x.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void moveAll(int n, float seconds, float lo, float hi, float* px, float* py, float* pz,
             float* vx, float* vy, float* vz, const float* ax, const float* ay,
             const float* az) {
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

}  // namespace

void Flock::step(float seconds, std::span<const FlockObstacle> obstacles) {
    if (!(seconds > 0.0f)) return;
    const int n = count();
    const float nr2 = def_.neighbourRadius * def_.neighbourRadius;
    const float sr2 = def_.separationRadius * def_.separationRadius;
    const int groups = std::max(def_.steerGroups, 1);
    turn_ = (turn_ + 1) % groups;
    // This step's steering birds side by side, the last pack filled with parked stand-ins.
    const int steering = n > turn_ ? (n - turn_ + groups - 1) / groups : 0;
    const int lanes = (steering + kLanes - 1) / kLanes * kLanes;
    for (auto* v : {&sx_, &sy_, &sz_})
        v->assign(static_cast<std::size_t>(lanes), kParked);
    sums_.resize(static_cast<std::size_t>(kSums * lanes));
    for (int k = 0, i = turn_; k < steering; ++k, i += groups) {
        sx_[k] = px_[i];
        sy_[k] = py_[i];
        sz_[k] = pz_[i];
    }
    sumNeighbourhoods(lanes, sx_.data(), sy_.data(), sz_.data(), n, px_.data(), py_.data(),
                      pz_.data(), vx_.data(), vy_.data(), vz_.data(), nr2, sr2, sums_.data());
    const float* sum = sums_.data();
    for (int lane = 0, i = turn_; lane < steering; ++lane, i += groups) {
        const float x = px_[i], y = py_[i], z = pz_[i];
        const auto seen = [&](Sum what) { return sum[what * lanes + lane]; };
        float ax = def_.separationWeight * seen(kSepX);
        float ay = def_.separationWeight * seen(kSepY);
        float az = def_.separationWeight * seen(kSepZ);
        const float others = seen(kCount) - 1.0f;  // itself left out
        if (others > 0.0f) {
            const float inv = 1.0f / others;
            ax += def_.alignmentWeight * ((seen(kAliX) - vx_[i]) * inv - vx_[i]) +
                  def_.cohesionWeight * seen(kCohX) * inv;
            ay += def_.alignmentWeight * ((seen(kAliY) - vy_[i]) * inv - vy_[i]) +
                  def_.cohesionWeight * seen(kCohY) * inv;
            az += def_.alignmentWeight * ((seen(kAliZ) - vz_[i]) * inv - vz_[i]) +
                  def_.cohesionWeight * seen(kCohZ) * inv;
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
    // The birds that steered did so from the same snapshot; now all move.
    moveAll(n, seconds, def_.minSpeed, def_.maxSpeed, px_.data(), py_.data(), pz_.data(),
            vx_.data(), vy_.data(), vz_.data(), ax_.data(), ay_.data(), az_.data());
}

}  // namespace tw
