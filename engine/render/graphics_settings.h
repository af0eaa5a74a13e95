// GraphicsSettings: how much drawing work a frame may take, chosen once for the device
// (`--graphics low|high`). High draws the sun's shadows, softened over several taps of the
// shadow map; low, for phones and the browser, draws no shadow pass at all. The render system
// holds the run's settings (RenderSystem::graphics) and hands them to the renderer with each
// frame, so anything that can be made cheaper reads them there: a new economy is a field here
// with its value for each level of quality. Low also sets off fewer particles per effect and
// draws a simpler sea and sky.
#pragma once

#include <optional>
#include <string_view>

namespace tw {

enum class GraphicsQuality { Low = 0, High = 1 };

struct GraphicsSettings {
    GraphicsQuality quality = GraphicsQuality::High;
    bool shadows = true;  // the shadow pass: the sun's shadow map drawn each frame
    // Shadow-map lookups a shaded pixel averages to soften a shadow's edge: 1, or 9 (a 3 x 3
    // square of texels). Not read while shadows is false.
    int shadowTaps = 9;
    // Share of an effect's particles that are set off (ParticleSystem::share): 1 all of them,
    // less on a slower device (never none of an effect).
    float particleShare = 1.0f;
    // The sea drawn plainly: a coarser grid of waves and no glint or bright rim on the water.
    // What floats on it rides the same waves either way.
    bool simpleSea = false;
    // The sky drawn plainly: its clouds as an even veil over the gradient instead of drifting
    // shapes (no noise worked out per pixel).
    bool simpleSky = false;
};

// The settings of a quality level.
GraphicsSettings graphicsSettings(GraphicsQuality quality);
// "low" or "high"; nothing for any other word.
std::optional<GraphicsQuality> parseGraphicsQuality(std::string_view word);
// "low" or "high".
const char* graphicsQualityName(GraphicsQuality quality);

}  // namespace tw
