// The moving sea's surface as a sum of a few travelling sine waves. One definition serves
// the renderer's wave shader (which moves the sea's grid with the same numbers) and
// everything that floats, so a boat rides exactly the waves a player sees.
#pragma once

#include <array>
#include <cmath>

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

}  // namespace tw
