/*
 * Turns a quality level into a full set of render settings, and converts levels to and from the
 * words that name them.
 */
#include "engine/render/graphics_settings.h"

namespace tw {

GraphicsSettings graphicsSettings(GraphicsQuality quality) {
    // The struct's defaults equal the High values, so a value matching neither case comes back as
    // High with its own `quality`.
    GraphicsSettings s;
    s.quality = quality;
    switch (quality) {
        case GraphicsQuality::Low:
            s.shadows = false;
            s.shadowTaps = 1;
            s.particleShare = 0.4f;
            s.simpleSea = true;
            s.simpleSky = true;
            break;
        case GraphicsQuality::High:
            s.shadows = true;
            s.shadowTaps = 9;
            s.particleShare = 1.0f;
            s.simpleSea = false;
            s.simpleSky = false;
            break;
    }
    return s;
}

std::optional<GraphicsQuality> parseGraphicsQuality(std::string_view word) {
    // The match is exact and case-sensitive: "Low" gives nullopt.
    if (word == "low") return GraphicsQuality::Low;
    if (word == "high") return GraphicsQuality::High;
    return std::nullopt;
}

const char* graphicsQualityName(GraphicsQuality quality) {
    return quality == GraphicsQuality::Low ? "low" : "high";
}

}  // namespace tw
