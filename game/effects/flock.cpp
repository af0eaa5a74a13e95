#include "game/effects/flock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>

namespace tw {

namespace {

constexpr float kParked = 1e6f;  // where the stand-ins that fill the last pack wait, metres

// Steering birds taken together by the neighbour pass, one per lane of a pack of floats.
constexpr int kLanes = 8;
using Lanes = float __attribute__((vector_size(kLanes * sizeof(float))));
using LaneBits = std::int32_t __attribute__((vector_size(kLanes * sizeof(float))));
// (A cast between these two keeps the bits: masks select floats with &.)

// Lanes for `birds` steering birds: whole packs.
int lanesFor(int birds) {
    return (birds + kLanes - 1) / kLanes * kLanes;
}

// Alignment and cohesion both pull a bird by a weighted mean over its neighbours: towards
// their velocity by alignmentWeight, towards their place by cohesionWeight. Both means have
// the same divisor, so the neighbour pass adds up one pull per neighbour,
//   pull_j = alignmentWeight × v_j + cohesionWeight × (p_j − center),
// and the steering takes the bird's own place back out: the mean of the pulls less
// cohesionWeight × (p − center) is the two rules' steering plus alignmentWeight × v.
// (Places are taken from the box's center to keep the sums small.)

// The sums a bird gathers over the others within its neighbourhood, in this order, each an
// array of one float per lane: their number, their pulls, and the push away from those too
// close.
enum Sum { kCount, kPullX, kPullY, kPullZ, kSepX, kSepY, kSepZ, kSums };

// Whether any lane of a mask is set. (Taken by reference: passed by value, a pack of eight
// floats would be handed over differently with AVX on and off, which the compilers warn of.)
inline bool anyLane(const LaneBits& mask) {
    std::uint64_t words[sizeof mask / sizeof(std::uint64_t)];
    std::memcpy(words, &mask, sizeof mask);
    std::uint64_t any = 0;
    for (std::uint64_t w : words)
        any |= w;
    return any != 0;
}

// For `lanes` steering birds at (sx, sy, sz) (a whole number of packs), a pass over the n
// birds each: a pack of steering birds meets one bird at a time, so the sums stay in registers
// and need no adding up across lanes at the end, and each lane adds in the same order on every
// processor. A steering bird meets itself (at distance 0 it adds its own pull and no push) and
// is taken out by the caller. sums holds kSums × lanes floats; close is room for n indices.
//
// The push away from those too close wants a division, as dear as the rest of the meeting put
// together, and few birds are that close to any of a pack: the first pass only notes them (in
// `close`, without a branch), and a second pass over just those works out the push.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
// Eight floats at a time where the processor has them, two halves of four elsewhere.
[[gnu::target_clones("avx2", "default")]]
#endif
void sumNeighbourhoods(int lanes, const float* sx, const float* sy, const float* sz, int n,
                       const float* px, const float* py, const float* pz, const float* ux,
                       const float* uy, const float* uz, float nr2, float sr2, float* sums,
                       int* close) {
    const Lanes none{};
    for (int b = 0; b < lanes; b += kLanes) {
        Lanes x, y, z;
        std::memcpy(&x, sx + b, sizeof x);
        std::memcpy(&y, sy + b, sizeof y);
        std::memcpy(&z, sz + b, sizeof z);
        LaneBits seen{};  // minus the number within reach: a true compare is -1 in each lane
        Lanes pullX{}, pullY{}, pullZ{}, sepX{}, sepY{}, sepZ{};
        int closeCount = 0;
        for (int j = 0; j < n; ++j) {
            const Lanes dx = px[j] - x, dy = py[j] - y, dz = pz[j] - z;
            const Lanes d2 = dx * dx + dy * dy + dz * dz;
            const LaneBits in = d2 < nr2;
            seen += in;
            // (u - 0 fills every lane with u, keeping even a -0: a plain broadcast.)
            pullX += (Lanes)(in & (LaneBits)(ux[j] - none));
            pullY += (Lanes)(in & (LaneBits)(uy[j] - none));
            pullZ += (Lanes)(in & (LaneBits)(uz[j] - none));
            close[closeCount] = j;
            closeCount += anyLane(d2 < sr2);
        }
        for (int k = 0; k < closeCount; ++k) {
            const int j = close[k];
            const Lanes dx = px[j] - x, dy = py[j] - y, dz = pz[j] - z;
            const Lanes d2 = dx * dx + dy * dy + dz * dz;
            // Pushed away the harder the closer, by 1 / d². A bird at its own place divides
            // by zero and keeps none of it. (Two birds on one place push each other nowhere,
            // as they did before, until their courses part.)
            const LaneBits near = (d2 < sr2) & (d2 > none);
            const Lanes w = (Lanes)(near & (LaneBits)(1.0f / d2));
            sepX -= dx * w;
            sepY -= dy * w;
            sepZ -= dz * w;
        }
        const Lanes count = __builtin_convertvector(-seen, Lanes);
        const Lanes* totals[kSums] = {&count, &pullX, &pullY, &pullZ, &sepX, &sepY, &sepZ};
        for (int sum = 0; sum < kSums; ++sum)
            std::memcpy(sums + sum * lanes + b, totals[sum], sizeof(Lanes));
    }
}

// Each bird's pull (see above), n of them.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void pullsOf(int n, const FlockDef& def, const float* px, const float* py, const float* pz,
             const float* vx, const float* vy, const float* vz, float* ux, float* uy,
             float* uz) {
    const float align = def.alignmentWeight, cohere = def.cohesionWeight;
    const float cx = def.center.x, cy = def.center.y, cz = def.center.z;
#pragma omp simd
    for (int i = 0; i < n; ++i) {
        ux[i] = align * vx[i] + cohere * (px[i] - cx);
        uy[i] = align * vy[i] + cohere * (py[i] - cy);
        uz[i] = align * vz[i] + cohere * (pz[i] - cz);
    }
}

// The steering birds side by side, one per lane: where they are, how they fly, their pulls,
// what their neighbourhoods hold (kSums × lanes) and, once worked out, the steering each
// takes (m/s²).
struct SteeringLanes {
    int lanes;
    const float *x, *y, *z, *vx, *vy, *vz, *ux, *uy, *uz, *sums;
    float *ax, *ay, *az;
};

// The three rules and the box for every lane, branch-free so that it runs over packed floats,
// then held to maxSteer.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void steerLanes(const SteeringLanes& s, const FlockDef& def) {
    const int lanes = s.lanes;
    const float* sum = s.sums;
    const Vec3 c = def.center, h = def.halfExtent;
    const float sw = def.separationWeight, aw = def.alignmentWeight, cw = def.cohesionWeight;
    const float bw = def.boundsWeight, maxSteer = def.maxSteer;
    const float maxSteer2 = maxSteer * maxSteer;
    // (Copied out, so that the compiler need not fear the writes change them.)
    const float *px = s.x, *py = s.y, *pz = s.z, *pvx = s.vx, *pvy = s.vy, *pvz = s.vz;
    const float *pux = s.ux, *puy = s.uy, *puz = s.uz;
    float *pax = s.ax, *pay = s.ay, *paz = s.az;
#pragma omp simd
    for (int k = 0; k < lanes; ++k) {
        const float others = sum[kCount * lanes + k] - 1.0f;  // itself left out
        const bool any = others > 0.0f;
        const float inv = any ? 1.0f / (any ? others : 1.0f) : 0.0f;
        // With none in reach, neither alignment nor cohesion.
        const float align = any ? aw : 0.0f, cohere = any ? cw : 0.0f;
        const float ox = px[k] - c.x, oy = py[k] - c.y, oz = pz[k] - c.z;
        // Its neighbours' mean pull, less its own place's share and its own velocity.
        float ax = sw * sum[kSepX * lanes + k] + (sum[kPullX * lanes + k] - pux[k]) * inv -
                   cohere * ox - align * pvx[k];
        float ay = sw * sum[kSepY * lanes + k] + (sum[kPullY * lanes + k] - puy[k]) * inv -
                   cohere * oy - align * pvy[k];
        float az = sw * sum[kSepZ * lanes + k] + (sum[kPullZ * lanes + k] - puz[k]) * inv -
                   cohere * oz - align * pvz[k];
        // Back into the box, harder the farther out.
        ax -= bw * (std::max(ox - h.x, 0.0f) + std::min(ox + h.x, 0.0f));
        ay -= bw * (std::max(oy - h.y, 0.0f) + std::min(oy + h.y, 0.0f));
        az -= bw * (std::max(oz - h.z, 0.0f) + std::min(oz + h.z, 0.0f));
        const float a2 = ax * ax + ay * ay + az * az;
        const float keep = a2 > maxSteer2 ? maxSteer / std::sqrt(a2) : 1.0f;
        pax[k] = ax * keep;
        pay[k] = ay * keep;
        paz[k] = az * keep;
    }
}

// Masts come after the cap on steering, so that they always win: a bird whose course over the
// next second passes too close to one turns to the side it would pass on (or climbs over it
// near the top). Every lane works it out; those that pass clear add nothing.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
[[gnu::target_clones("avx2", "default")]]
#endif
void avoidMast(const SteeringLanes& s, const FlockObstacle& mast, const FlockDef& def) {
    const float clear = mast.radius + def.avoidMargin;
    const float above = mast.topY + def.avoidMargin, nearTop = mast.topY - def.avoidMargin;
    const float footX = mast.foot.x, footY = mast.foot.y, footZ = mast.foot.z;
    const float weight = def.avoidWeight / clear;
    // (Copied out, so that the compiler need not fear the writes change them.)
    const float *px = s.x, *py = s.y, *pz = s.z, *pvx = s.vx, *pvz = s.vz;
    float *ax = s.ax, *ay = s.ay, *az = s.az;
    const int lanes = s.lanes;
#pragma omp simd
    for (int k = 0; k < lanes; ++k) {
        const float y = py[k];
        const float rx = px[k] - footX, rz = pz[k] - footZ;
        const float vx = pvx[k], vz = pvz[k];
        const float v2 = vx * vx + vz * vz;
        const bool moving = v2 > 1e-6f;
        const float along =
            std::min(std::max(-(rx * vx + rz * vz) / (moving ? v2 : 1.0f), 0.0f), 1.0f);
        const float t = moving ? along : 0.0f;
        const float cx = rx + vx * t, cz = rz + vz * t;  // nearest the course comes to the pole
        const float c2 = cx * cx + cz * cz;
        const float c = std::sqrt(c2);
        const bool close = (c2 < clear * clear) & (y <= above) & (y >= footY);
        // Straight at it: either side will do, so the right of its way.
        const bool straight = c < 1e-3f;
        const float speed = std::sqrt(std::max(v2, 1e-6f));
        const float sideX = straight ? vz : cx, sideZ = straight ? -vx : cz;
        const float side = straight ? speed : c;
        const float push = close ? weight * (clear - c) : 0.0f;
        const float across = push / side;
        ax[k] += across * sideX;
        az[k] += across * sideZ;
        ay[k] += y > nearTop ? push : 0.0f;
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

Flock::Flock(const FlockDef& def) : def_(def) {
    count_ = std::max(def.count, 0);
    steering_ = steeringEachStep(count_, def.steerGroups);
    // The steering birds' lanes: those past the last steering bird stay parked stand-ins.
    const auto lanes = static_cast<std::size_t>(lanesFor(steering_));
    for (auto* v : {&sx_, &sy_, &sz_})
        v->assign(lanes, kParked);
    for (auto* v : {&svx_, &svy_, &svz_, &sux_, &suy_, &suz_, &sax_, &say_, &saz_})
        v->assign(lanes, 0.0f);
    sums_.assign(static_cast<std::size_t>(kSums) * lanes, 0.0f);
    const auto n = static_cast<std::size_t>(count_);
    for (auto* v : {&px_, &py_, &pz_, &vx_, &vy_, &vz_, &ax_, &ay_, &az_, &ux_, &uy_, &uz_})
        v->assign(n, 0.0f);
    close_.assign(n, 0);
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

int Flock::steeringEachStep(int count, int steerGroups) {
    // About count / steerGroups, in whole packs (the neighbour pass takes eight at a time).
    const int groups = std::max(steerGroups, 1);
    const int packs = std::max((count + groups * kLanes / 2) / (groups * kLanes), 1);
    return std::min(packs * kLanes, count);
}

bool Flock::steeredLast(int i) const {
    const int after = i - firstSteered_;
    return (after >= 0 ? after : after + count_) < steering_;
}

void Flock::step(float seconds, std::span<const FlockObstacle> obstacles) {
    if (!(seconds > 0.0f)) return;
    const int n = count();
    if (n == 0) return;
    firstSteered_ = nextSteered_;
    nextSteered_ = (nextSteered_ + steering_) % n;
    const float nr2 = def_.neighbourRadius * def_.neighbourRadius;
    const float sr2 = def_.separationRadius * def_.separationRadius;
    const int lanes = lanesFor(steering_);
    pullsOf(n, def_, px_.data(), py_.data(), pz_.data(), vx_.data(), vy_.data(), vz_.data(),
            ux_.data(), uy_.data(), uz_.data());
    // The steering birds run from firstSteered_ on, wrapping past the last to the first: at
    // most two runs of neighbours in the arrays, copied into their lanes and back.
    const int firstRun = std::min(steering_, n - firstSteered_);
    const auto inTurn = [&](auto&& copy) {
        copy(0, firstSteered_, firstRun);
        copy(firstRun, 0, steering_ - firstRun);
    };
    inTurn([&](int lane, int bird, int birds) {
        for (auto [to, from] : {std::pair{&sx_, &px_},
                                {&sy_, &py_},
                                {&sz_, &pz_},
                                {&svx_, &vx_},
                                {&svy_, &vy_},
                                {&svz_, &vz_},
                                {&sux_, &ux_},
                                {&suy_, &uy_},
                                {&suz_, &uz_}})
            std::copy_n(from->begin() + bird, birds, to->begin() + lane);
    });
    sumNeighbourhoods(lanes, sx_.data(), sy_.data(), sz_.data(), n, px_.data(), py_.data(),
                      pz_.data(), ux_.data(), uy_.data(), uz_.data(), nr2, sr2, sums_.data(),
                      close_.data());
    const SteeringLanes steering{lanes,        sx_.data(),  sy_.data(),  sz_.data(),  svx_.data(),
                                 svy_.data(),  svz_.data(), sux_.data(), suy_.data(), suz_.data(),
                                 sums_.data(), sax_.data(), say_.data(), saz_.data()};
    steerLanes(steering, def_);
    for (const FlockObstacle& mast : obstacles)
        avoidMast(steering, mast, def_);
    inTurn([&](int lane, int bird, int birds) {
        for (auto [from, to] : {std::pair{&sax_, &ax_}, {&say_, &ay_}, {&saz_, &az_}})
            std::copy_n(from->begin() + lane, birds, to->begin() + bird);
    });
    // The birds that steered did so from the same snapshot; now all move.
    moveAll(n, seconds, def_.minSpeed, def_.maxSpeed, px_.data(), py_.data(), pz_.data(),
            vx_.data(), vy_.data(), vz_.data(), ax_.data(), ay_.data(), az_.data());
}

}  // namespace tw
