#include "kits/joystick/joystick_look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tw {

namespace {

struct Rgba {
    float r, g, b, a;
};

float ramp(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A square picture of `size` pixels, each painted from its place about the centre: (x, y) in
// -1..1 with y up, and its distance from the centre in radii.
template <class Paint>
ui::SpriteRef paintRound(const char* name, int size, Paint colourAt) {
    auto pixels =
        std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(size * size * 4));
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(size) * 2 - 1;
            const float y = 1 - (static_cast<float>(row) + 0.5f) / static_cast<float>(size) * 2;
            const Rgba c = colourAt(x, y, std::hypot(x, y));
            const float channels[4] = {c.r, c.g, c.b, c.a};
            for (int k = 0; k < 4; ++k) {
                (*pixels)[static_cast<std::size_t>((row * size + column) * 4 + k)] =
                    static_cast<std::uint8_t>(
                        std::lround(std::clamp(channels[k], 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    return std::make_shared<const ui::Sprite>(ui::Sprite{name, size, size, std::move(pixels)});
}

}  // namespace

ui::SpriteRef joystickBaseSprite() {
    static const ui::SpriteRef made = paintRound("joystickBase", 192, [](float, float, float d) {
        // A faint disc with a bright ring just inside the rim; the edge soft over a pixel or
        // two, so the circle is smooth when scaled.
        const float inside = 1.0f - ramp(0.97f, 0.995f, d);
        const float ring = ramp(0.84f, 0.88f, d) * inside;
        const float alpha = 0.16f * inside + 0.5f * ring;
        return Rgba{1.0f, 1.0f, 1.0f, alpha};
    });
    return made;
}

ui::SpriteRef joystickKnobSprite() {
    static const ui::SpriteRef made = paintRound("joystickKnob", 96, [](float x, float y, float d) {
        // Lighter towards the top left, a grey rim round the edge.
        const float inside = 1.0f - ramp(0.94f, 0.99f, d);
        const float light = 0.82f + 0.18f * std::clamp(0.5f + 0.5f * (y - x) * 0.7f, 0.0f, 1.0f);
        const float rim = ramp(0.78f, 0.9f, d);
        const float shade = light * (1.0f - 0.3f * rim);
        return Rgba{shade, shade, shade, 0.9f * inside};
    });
    return made;
}

}  // namespace tw
