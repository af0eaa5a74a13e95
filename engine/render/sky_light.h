// SkyLight: the light and sky a frame is drawn under — where the sun stands and its colour,
// the light that fills the shadows, the sky's colours, its clouds and the haze towards the
// horizon. A scene picks one with a Sky component (engine/render/sky.h); without one a frame
// is drawn under a clear noon. Colours as the screen shows them, each channel 0 to 1.
#pragma once

#include "engine/core/math.h"

namespace tw {

struct SkyLight {
    Vec3 sunDirection{0.45f, 0.8f, -0.4f};   // towards the sun (normalised on use)
    Vec3 sunColor{1.0f, 0.95f, 0.85f};       // the light on what faces the sun
    Vec3 skyAmbient{0.5f, 0.58f, 0.72f};     // the light on what faces up, out of the sun
    Vec3 groundAmbient{0.32f, 0.3f, 0.28f};  // ... and on what faces down
    Vec3 zenithColor{0.22f, 0.5f, 0.92f};    // the sky overhead
    Vec3 horizonColor{0.74f, 0.87f, 0.98f};  // the sky at the horizon, and the haze's colour
    Vec3 belowHorizonColor{0.16f, 0.42f, 0.62f};
    float fogStart = 70.0f;  // metres from the camera where the haze begins
    float fogEnd = 420.0f;   // ... and where it hides everything
    // Share of the sky the clouds cover: 0 clear, 1 overcast (the sun's disc is then hidden).
    float cloudCover = 0.0f;
    Vec3 cloudColor{1.0f, 1.0f, 1.0f};        // their sunlit tops
    Vec3 cloudShadeColor{0.7f, 0.74f, 0.8f};  // their thick middles
    float cloudSpeed = 4.0f;                  // metres per second they drift along +x
};

}  // namespace tw
