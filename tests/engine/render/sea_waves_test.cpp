// The sea's height sampled a lattice at a time against the same sum worked out point by point.
#include "engine/render/sea_waves.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw {
namespace {

// The waves' sum at one point in double precision: what both float versions approximate.
double exactHeight(const SeaWaves& sea, double x, double z, double t) {
    double h = sea.baseHeightMeters;
    for (const SeaWave& w : sea.waves) {
        if (w.amplitudeMeters == 0.0f || w.wavelengthMeters <= 0.0f) continue;
        const double length = std::hypot(double(w.direction.x), double(w.direction.y));
        if (length == 0.0) continue;
        const double k = 6.283185307179586 / w.wavelengthMeters;
        const double along = (w.direction.x * x + w.direction.y * z) / length;
        h += w.amplitudeMeters * std::sin(k * (along - w.speedMetersPerSecond * t));
    }
    return h;
}

TEST(SeaWaves, LatticeGivesEachPointsHeight) {
    struct Case {
        const char* name;
        Vec3 origin, stepI, stepJ, stepK;
        int ni, nj, nk;
    };
    // Lattices as floating things make them: a body's voxels (level or tilted, far out), a
    // footprint's columns, a single point and a long row.
    const Case cases[] = {
        {"voxels, level", {1.0f, 2.0f, -3.0f}, {0.4f, 0, 0}, {0, 0.27f, 0}, {0, 0, 0.4f}, 3, 3, 3},
        {"voxels, tilted, far out",
         {310.0f, 1.5f, -420.0f},
         {0.35f, 0.1f, 0.12f},
         {-0.05f, 0.25f, 0.08f},
         {-0.1f, 0.02f, 0.38f},
         3,
         3,
         3},
        {"footprint", {-52.0f, 0.0f, 17.0f}, {1.5f, 0, 0.3f}, {0, 0, 0}, {-0.5f, 0, 2.3f}, 2, 1, 3},
        {"one point", {7.0f, 0.0f, 9.0f}, {}, {}, {}, 1, 1, 1},
        {"long row", {-5.0f, 0.0f, 0.0f}, {0.7f, 0, -0.2f}, {}, {}, 12, 1, 1},
    };
    SeaWaves sea;
    sea.baseHeightMeters = 2.0f;
    for (const Case& c : cases) {
        for (float t : {0.0f, 13.37f, 458.6f, 5000.0f}) {
            std::vector<float> heights(static_cast<std::size_t>(c.ni * c.nj * c.nk), -1.0f);
            seaWaveHeightsOnLattice(seaWavesAt(sea, t), c.origin, c.stepI, c.stepJ, c.stepK, c.ni,
                                    c.nj, c.nk, heights.data());
            std::size_t index = 0;
            for (int i = 0; i < c.ni; ++i) {
                for (int j = 0; j < c.nj; ++j) {
                    for (int k = 0; k < c.nk; ++k, ++index) {
                        // The point in double precision, as the lattice sees it.
                        const glm::dvec3 p =
                            glm::dvec3(c.origin) + double(i) * glm::dvec3(c.stepI) +
                            double(j) * glm::dvec3(c.stepJ) + double(k) * glm::dvec3(c.stepK);
                        // Within a few micrometres of the exact sum, at any time of a game.
                        EXPECT_NEAR(heights[index], exactHeight(sea, p.x, p.z, t), 5e-6)
                            << c.name << " t " << t << " point " << index;
                        // And what seaWaveHeight gives, within its rounding of a long game's
                        // phase.
                        EXPECT_NEAR(heights[index], seaWaveHeight(sea, float(p.x), float(p.z), t),
                                    t < 1000.0f ? 1e-4f : 1e-3f)
                            << c.name << " t " << t << " point " << index;
                    }
                }
            }
        }
    }
}

TEST(SeaWaves, CalmSeaAndSkippedWavesLeaveTheStillLevel) {
    float heights[4] = {0, 0, 0, 0};
    seaWaveHeightsOnLattice(seaWavesAt(calmSea(1.5f), 100.0f), {3, 0, 4}, {1, 0, 0}, {}, {0, 0, 1},
                            2, 1, 2, heights);
    for (float h : heights)
        EXPECT_EQ(h, 1.5f);

    SeaWaves some = calmSea();
    some.waves[1] = {{0.0f, 0.0f}, 0.5f, 10.0f, 1.0f};  // no direction: skipped
    some.waves[2] = {{1.0f, 0.0f}, 0.5f, 0.0f, 1.0f};   // no wavelength: skipped
    EXPECT_EQ(seaWavesAt(some, 10.0f).count, 0);
    some.waves[0] = {{3.0f, 4.0f}, 0.25f, 8.0f, 2.0f};  // a direction of any length
    const SeaWavesNow now = seaWavesAt(some, 10.0f);
    ASSERT_EQ(now.count, 1);
    float h = 0.0f;
    seaWaveHeightsOnLattice(now, {1.0f, 0.0f, 2.0f}, {}, {}, {}, 1, 1, 1, &h);
    EXPECT_NEAR(h, seaWaveHeight(some, 1.0f, 2.0f, 10.0f), 1e-6f);
}

}  // namespace
}  // namespace tw
