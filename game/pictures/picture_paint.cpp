/*
 * Turns a colour function into a sprite and supplies the shapes and blending that such functions
 * use. A shape function gives a signed distance, cover turns it into a share of the pixel, and
 * over mixes a colour in by that share. Nothing here keeps state between calls.
 */
#include "game/pictures/picture_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tw::pictures {

ui::SpriteRef paint(const std::string& name, int width, int height,
                    const std::function<Rgba(Vec2)>& colourAt) {
    // A negative size counts as 0 here, as it would otherwise become a huge unsigned number.
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    const auto h = static_cast<std::size_t>(std::max(height, 0));
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(w * h * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples at the pixel's centre: a width of 4 gives 0.125, 0.375, 0.625 and 0.875.
            const Vec2 p{(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                         (static_cast<float>(y) + 0.5f) / static_cast<float>(height)};
            const Rgba c = colourAt(p);
            const std::size_t at =
                (static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 4;
            for (std::size_t k = 0; k < 4; ++k)
                (*pixels)[at + k] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        }
    }
    return std::make_shared<const ui::Sprite>(ui::Sprite{name, width, height, std::move(pixels)});
}

float circle(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// `half` includes the rounded corners, so `round` should not exceed its smaller side.
float box(Vec2 p, Vec2 centre, Vec2 half, float round) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(round);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    // The floor on the divisor lets a and b coincide, which gives a plain circle.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const Vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    const auto towards = [](Vec2 v, Vec2 e) {
        return v - e * std::clamp(glm::dot(v, e) / glm::dot(e, e), 0.0f, 1.0f);
    };
    const Vec2 pq0 = towards(v0, e0), pq1 = towards(v1, e1), pq2 = towards(v2, e2);
    // Takes the sign of the winding, so the corners may come in either order.
    const float s = (e0.x * e2.y - e0.y * e2.x) > 0.0f ? 1.0f : -1.0f;
    // Keeps the smallest squared distance in x and the smallest side test in y; y is above 0 only
    // when the point is inside all three edges.
    const Vec2 d = glm::min(glm::min(Vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                     Vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                            Vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y > 0.0f ? 1.0f : -1.0f);
}

// With v down, positive degrees go clockwise on screen: (1, 0) turned by 90 about the origin
// becomes (0, 1).
Vec2 turned(Vec2 p, Vec2 pivot, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    const Vec2 q = p - pivot;
    return pivot + Vec2(c * q.x - s * q.y, s * q.x + c * q.y);
}

float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Half covered at d = 0, full half a pixel inside, none half a pixel outside.
float cover(float d, float pixel) {
    return std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
}

Rgba over(const Rgba& under, Color top, float amount) {
    const float a = std::clamp(top.a * amount, 0.0f, 1.0f);
    const float out = a + under[3] * (1.0f - a);
    // Avoids dividing by zero where both layers are clear.
    if (out <= 1e-6f) return {0, 0, 0, 0};
    Rgba c{};
    for (int k = 0; k < 3; ++k)
        c[static_cast<std::size_t>(k)] =
            (top[k] * a + under[static_cast<std::size_t>(k)] * under[3] * (1.0f - a)) / out;
    c[3] = out;
    return c;
}

Rgba inked(const Rgba& under, float d, float pixel, Color ink, float outline) {
    // The outline lies under the ink, so only the part beyond the shape shows.
    const Rgba rim = over(under, Color{0.08f, 0.1f, 0.14f, 0.9f}, cover(d - outline, pixel));
    return over(rim, ink, cover(d, pixel));
}

}  // namespace tw::pictures
