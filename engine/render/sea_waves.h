// The moving sea's surface as a sum of a few travelling sine waves. One definition serves
// the renderer's wave shader (which moves the sea's grid with the same numbers) and
// everything that floats, so a boat rides exactly the waves a player sees.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include "engine/core/math.h"

namespace tw {

struct SeaWave {
    Vec2 direction{1.0f, 0.0f};  // travel direction on the xz plane (normalised on use)
    float amplitudeMeters = 0.0f;
    float wavelengthMeters = 10.0f;
    float speedMetersPerSecond = 2.0f;
};

// The waves of one sea. A calm sea has every amplitude 0.
struct SeaWaves {
    float baseHeightMeters = 0.0f;  // world y of the still water
    std::array<SeaWave, 3> waves{{
        {{1.0f, 0.2f}, 0.35f, 14.0f, 2.5f},
        {{-0.4f, 1.0f}, 0.2f, 7.0f, 1.8f},
        {{0.7f, -0.7f}, 0.1f, 3.5f, 1.2f},
    }};
};

// A calm sea at the given height: no waves at all.
inline SeaWaves calmSea(float baseHeightMeters = 0.0f) {
    SeaWaves sea;
    sea.baseHeightMeters = baseHeightMeters;
    for (SeaWave& wave : sea.waves)
        wave.amplitudeMeters = 0.0f;
    return sea;
}

// World y of the water surface above (x, z) at a time in seconds.
inline float seaWaveHeight(const SeaWaves& sea, float x, float z, float timeSeconds) {
    float height = sea.baseHeightMeters;
    for (const SeaWave& wave : sea.waves) {
        if (wave.amplitudeMeters == 0.0f || wave.wavelengthMeters <= 0.0f) continue;
        float length =
            std::sqrt(wave.direction.x * wave.direction.x + wave.direction.y * wave.direction.y);
        if (length == 0.0f) continue;
        float k = 6.2831853f / wave.wavelengthMeters;
        float along = (wave.direction.x * x + wave.direction.y * z) / length;
        height +=
            wave.amplitudeMeters * std::sin(k * (along - wave.speedMetersPerSecond * timeSeconds));
    }
    return height;
}

// The waves of a sea at one moment, worked out once for many samples: each wave's
// wavenumber along world x and z and its phase at that moment (in double precision, kept
// within one turn, so that late in a long game the phase loses nothing to rounding).
struct SeaWavesNow {
    struct Term {
        float amplitude = 0.0f;
        double kx = 0.0, kz = 0.0;  // radians per metre along x and z
        double phase = 0.0;         // radians at the world origin, in [-π, π]
    };
    float baseHeightMeters = 0.0f;
    int count = 0;  // waves that move the water (amplitude and wavelength > 0)
    std::array<Term, 3> terms{};
};

namespace detail {
constexpr double kTurn = 6.283185307179586;
// The same angle within half a turn of 0.
inline double withinHalfTurn(double radians) {
    return radians - kTurn * std::nearbyint(radians * (1.0 / kTurn));
}
}  // namespace detail

// The waves of `sea` at a time in seconds, as seaWaveHeight adds them up.
inline SeaWavesNow seaWavesAt(const SeaWaves& sea, float timeSeconds) {
    SeaWavesNow now;
    now.baseHeightMeters = sea.baseHeightMeters;
    for (const SeaWave& wave : sea.waves) {
        if (wave.amplitudeMeters == 0.0f || wave.wavelengthMeters <= 0.0f) continue;
        const double dx = wave.direction.x, dz = wave.direction.y;
        const double length = std::sqrt(dx * dx + dz * dz);
        if (length == 0.0) continue;
        const double k = detail::kTurn / wave.wavelengthMeters;
        SeaWavesNow::Term& term = now.terms[static_cast<std::size_t>(now.count++)];
        term.amplitude = wave.amplitudeMeters;
        term.kx = k * dx / length;
        term.kz = k * dz / length;
        term.phase = detail::withinHalfTurn(-k * static_cast<double>(wave.speedMetersPerSecond) *
                                            static_cast<double>(timeSeconds));
    }
    return now;
}

// Water heights (world y) at the points origin + i·stepI + j·stepJ + k·stepK of a lattice
// of ni × nj × nk points (each count >= 1), written to out[(i · nj + j) · nk + k]; `out`
// holds ni · nj · nk floats. The heights seaWaveHeight gives point by point (within its
// float rounding) for the cost of a few sines a wave: along the lattice each wave's phase
// grows by a fixed angle a step, so each point's sine follows from its neighbour's by one
// turn (the angle-addition formulas).
inline void seaWaveHeightsOnLattice(const SeaWavesNow& now, Vec3 origin, Vec3 stepI, Vec3 stepJ,
                                    Vec3 stepK, int ni, int nj, int nk, float* out) {
    const int n = ni * nj * nk;
    for (int i = 0; i < n; ++i)
        out[i] = now.baseHeightMeters;
    struct Turn {
        float c = 1.0f, s = 0.0f;
        Turn operator*(const Turn& o) const { return {c * o.c - s * o.s, s * o.c + c * o.s}; }
    };
    // A step's turn; none where the lattice has one point that way.
    const auto turnOf = [](double radians, int points) {
        Turn t;
        if (points > 1) {
            const float a = static_cast<float>(detail::withinHalfTurn(radians));
            t = {std::cos(a), std::sin(a)};
        }
        return t;
    };
    for (int w = 0; w < now.count; ++w) {
        const SeaWavesNow::Term& t = now.terms[static_cast<std::size_t>(w)];
        const auto phaseOf = [&](Vec3 v) {
            return t.kx * static_cast<double>(v.x) + t.kz * static_cast<double>(v.z);
        };
        const Turn di = turnOf(phaseOf(stepI), ni), dj = turnOf(phaseOf(stepJ), nj),
                   dk = turnOf(phaseOf(stepK), nk);
        Turn ti = turnOf(phaseOf(origin) + t.phase, 2);
        int index = 0;
        for (int i = 0; i < ni; ++i, ti = ti * di) {
            Turn tj = ti;
            for (int j = 0; j < nj; ++j, tj = tj * dj) {
                Turn tk = tj;
                for (int k = 0; k < nk; ++k, tk = tk * dk, ++index)
                    out[index] += t.amplitude * tk.s;
            }
        }
    }
}

}  // namespace tw
