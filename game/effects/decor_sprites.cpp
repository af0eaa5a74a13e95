#include "game/effects/decor_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace tw {

namespace {

constexpr float kPi = 3.1415927f;

using Rgba = std::array<float, 4>;

// RGBA pixels, rows from the top, written by a function of the pixel's place in [0, 1]².
ui::SpriteRef paint(const char* name, int width, int height, Rgba (*colourAt)(float, float)) {
    auto pixels =
        std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            const Rgba c = colourAt(u, v);  // v = 0 at the top
            for (int k = 0; k < 4; ++k)
                (*pixels)[static_cast<std::size_t>((y * width + x) * 4 + k)] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        }
    }
    return std::make_shared<const ui::Sprite>(ui::Sprite{name, width, height, std::move(pixels)});
}

// Gives 0 up to edge0, 1 from edge1 on and an S-curve between them. edge0 must be below edge1,
// since equal edges would divide by zero. Callers use 1 - smooth(...) for a shape that is solid
// inside and fades outward.
float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How far inside the axis-aligned box [x0, x1] x [y0, y1] the point is (negative outside), so
// that smooth(-w, w, inside) gives an edge w wide.
float inside(float u, float v, float x0, float y0, float x1, float y1) {
    return std::min(std::min(u - x0, x1 - u), std::min(v - y0, y1 - v));
}

// The weapon icons' round tile: the button's blue with a lighter rim, clear outside the circle,
// and `symbol` (0..1 coverage) laid over it in `ink`.
Rgba onTile(float u, float v, float symbol, std::array<float, 3> ink) {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    const float alpha = 1.0f - smooth(0.47f, 0.49f, r);
    const float rim = smooth(0.40f, 0.43f, r);
    const std::array<float, 3> tile{0.15f + 0.25f * rim, 0.35f + 0.3f * rim, 0.6f + 0.3f * rim};
    Rgba c{0, 0, 0, alpha};
    for (int k = 0; k < 3; ++k)
        c[k] = tile[k] + (ink[k] - tile[k]) * symbol;
    return c;
}

// --- The painters, each a function of the pixel's place in [0, 1]², v = 0 at the top.

Rgba clouds(float u, float v) {
    // Three soft puffs; u wraps, so the picture tiles sideways.
    float a = 0.0f;
    for (float cx : {0.15f, 0.5f, 0.8f}) {
        float du = std::fabs(u - cx);
        du = std::min(du, 1.0f - du);
        const float d = std::hypot(du * 4.0f, (v - 0.55f) * 1.6f);
        a = std::max(a, 1.0f - smooth(0.25f, 0.45f, d));
    }
    return Rgba{1.0f, 1.0f, 1.0f, 0.9f * a};
}

Rgba waves(float u, float v) {
    const float crest = 0.3f + 0.08f * std::sin(u * 4.0f * 2.0f * kPi);
    const float body = smooth(crest - 0.03f, crest + 0.03f, v);
    const float foam = body * (1.0f - smooth(crest + 0.02f, crest + 0.08f, v));
    return Rgba{0.1f + 0.8f * foam, 0.45f + 0.5f * foam, 0.75f + 0.2f * foam, body};
}

Rgba gull(float u, float v) {
    // Two wing arcs meeting at the body: a flattened "m".
    const float x = u * 2.0f - 1.0f;
    const float wing = 0.55f - 0.45f * std::sin(std::fabs(x) * kPi);
    const float a = 1.0f - smooth(0.06f, 0.14f, std::fabs(v - wing));
    const float body = 1.0f - smooth(0.08f, 0.16f, std::hypot(x * 0.8f, v - 0.6f));
    const float alpha = std::max(a * (1.0f - smooth(0.85f, 1.0f, std::fabs(x))), body);
    return Rgba{1.0f, 1.0f, 1.0f, alpha};
}

Rgba crossHair(float u, float v) {
    // A ring open at top, bottom, left and right, and a centre dot, each white
    // inside a thin dark rim so that it reads over sky and sea alike.
    const float dx = u - 0.5f;
    const float dy = v - 0.5f;
    const float r = std::hypot(dx, dy);
    const float gap = smooth(0.05f, 0.08f, std::min(std::fabs(dx), std::fabs(dy)));
    const float ring = std::fabs(r - 0.36f);
    const float core =
        std::max((1.0f - smooth(0.025f, 0.04f, ring)) * gap, 1.0f - smooth(0.045f, 0.06f, r));
    const float rim =
        std::max((1.0f - smooth(0.05f, 0.065f, ring)) * gap, 1.0f - smooth(0.07f, 0.085f, r));
    const float white = rim > 0.0f ? core / rim : 0.0f;
    const float grey = 0.1f + 0.9f * white;
    return Rgba{grey, grey, grey, rim};
}

Rgba knob(float u, float v) {
    const float r = std::hypot(u - 0.5f, v - 0.5f);
    const float alpha = 1.0f - smooth(0.46f, 0.49f, r);
    const float face = 1.0f - smooth(0.38f, 0.41f, r);  // inside the rim
    const float shine = 0.15f * (1.0f - smooth(0.0f, 0.3f, std::hypot(u - 0.4f, v - 0.38f)));
    return Rgba{0.15f + face * (0.85f + shine), 0.12f + face * (0.68f + shine), 0.1f + face * 0.05f,
                alpha};
}

Rgba star(float u, float v) {
    const float dx = u - 0.5f;
    const float dy = v - 0.54f;
    const float r = std::hypot(dx, dy);
    // The distance from the centre to the star's straight edge in this direction:
    // on the line from a point (outer radius) to the next notch (inner radius),
    // folded into the first tenth of a turn; the first point straight up.
    const float step = kPi / 5.0f;
    float a = std::fabs(std::remainder(std::atan2(dx, -dy), 2.0f * step));
    const float outer = 0.47f;
    const float inner = 0.19f;
    const float px = outer, py = 0.0f;
    const float qx = inner * std::cos(step), qy = inner * std::sin(step);
    const float cross = px * qy - py * qx;
    const float edge = cross / (std::cos(a) * (qy - py) - std::sin(a) * (qx - px));
    const float alpha = 1.0f - smooth(edge - 0.02f, edge + 0.01f, r);
    const float face = 1.0f - smooth(edge - 0.08f, edge - 0.05f, r);
    const float shine = 0.2f * (1.0f - smooth(0.0f, 0.25f, std::hypot(dx + 0.08f, dy + 0.1f)));
    return Rgba{0.45f + face * (0.55f + shine), 0.28f + face * (0.52f + shine),
                0.05f + face * 0.12f, alpha};
}

Rgba machineGunIcon(float u, float v) {
    // Side view, muzzle to the right: a long barrel with a cooling jacket, the
    // body and grip, and the belt of rounds hanging below the body.
    float gun = smooth(-0.012f, 0.012f, inside(u, v, 0.45f, 0.43f, 0.86f, 0.47f));
    gun = std::max(gun, smooth(-0.012f, 0.012f, inside(u, v, 0.45f, 0.40f, 0.70f, 0.50f)));
    gun = std::max(gun, smooth(-0.012f, 0.012f, inside(u, v, 0.18f, 0.38f, 0.47f, 0.54f)));
    gun = std::max(gun, smooth(-0.012f, 0.012f, inside(u, v, 0.20f, 0.50f, 0.28f, 0.66f)));
    float belt = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const float x = 0.33f + 0.06f * static_cast<float>(k);
        const float y = 0.58f + 0.045f * static_cast<float>(k);
        belt = std::max(belt, smooth(-0.01f, 0.01f, inside(u, v, x, y, x + 0.04f, y + 0.09f)));
    }
    auto c = onTile(u, v, gun, {1.0f, 1.0f, 1.0f});
    const float g = belt * (1.0f - gun);
    const std::array<float, 3> gold{1.0f, 0.8f, 0.25f};
    for (std::size_t k = 0; k < 3; ++k)
        c[k] += (gold[k] - c[k]) * g;
    return c;
}

Rgba rocketIcon(float u, float v) {
    // Flying up and to the right: measured along (s) and across (t) its axis.
    const float dx = u - 0.5f;
    const float dy = v - 0.5f;
    const float s = (dx - dy) * 0.70710678f;  // towards the top right
    const float t = (dx + dy) * 0.70710678f;
    const float halfWidth = s > 0.12f ? 0.07f * (0.3f - s) / 0.18f : 0.07f;  // the nose
    float body =
        smooth(-0.012f, 0.012f, std::min(halfWidth - std::fabs(t), std::min(s + 0.16f, 0.3f - s)));
    // Two fins at the tail.
    const float fin =
        std::min(std::min(s + 0.2f, -0.06f - s), 0.15f - 0.55f * (s + 0.2f) - std::fabs(t));
    body = std::max(body, smooth(-0.012f, 0.012f, std::min(fin, std::fabs(t) - 0.02f)));
    // The flame behind the tail.
    const float flame = smooth(
        -0.015f, 0.015f,
        std::min(0.05f - std::fabs(t) - 0.25f * (-0.2f - s), std::min(-0.17f - s, s + 0.38f)));
    auto c = onTile(u, v, body, {1.0f, 1.0f, 1.0f});
    const float f = flame * (1.0f - body);
    const std::array<float, 3> orange{1.0f, 0.55f, 0.1f};
    for (std::size_t k = 0; k < 3; ++k)
        c[k] += (orange[k] - c[k]) * f;
    return c;
}

// The mute button's speaker: a box and a cone, with two sound arcs while sound is on and a
// red stroke across it while it is off.
Rgba speaker(float u, float v, bool off) {
    const float y = std::fabs(v - 0.5f);
    const bool box = u > 0.18f && u < 0.34f && y < 0.12f;
    const bool cone = u >= 0.34f && u < 0.55f && y < 0.12f + (u - 0.34f) * 1.3f;
    float a = box || cone ? 1.0f : 0.0f;
    if (!off) {  // two sound arcs
        const float r = std::hypot(u - 0.45f, v - 0.5f);
        for (float arc : {0.2f, 0.3f})
            if (u > 0.6f && std::fabs(r - arc) < 0.03f) a = 1.0f;
    } else if (std::fabs((u - 0.15f) - (v - 0.15f)) < 0.05f && u > 0.1f && u < 0.9f) {
        return Rgba{0.9f, 0.15f, 0.1f, 1.0f};  // the red stroke
    }
    return Rgba{1.0f, 1.0f, 1.0f, a};
}
Rgba soundOn(float u, float v) {
    return speaker(u, v, false);
}
Rgba soundOff(float u, float v) {
    return speaker(u, v, true);
}

Rgba sky(float, float v) {
    return Rgba{0.2f + 0.55f * v, 0.45f + 0.45f * v, 0.85f + 0.12f * v, 1.0f};
}

// One painter per picture, in the order of DecorSprite.
struct Painter {
    const char* name;
    int width;
    int height;
    Rgba (*colourAt)(float u, float v);  // v = 0 at the top
};
constexpr std::array<Painter, kDecorSpriteCount> kPainters{{
    {"sky", 4, 64, sky},  // DecorSprite::Sky
    {"clouds", 256, 64, clouds},
    {"waves", 256, 64, waves},
    {"gull", 48, 20, gull},
    {"soundOn", 64, 64, soundOn},
    {"soundOff", 64, 64, soundOff},
    {"crossHair", 64, 64, crossHair},
    {"knob", 64, 64, knob},
    {"star", 64, 64, star},
    {"machineGunIcon", 96, 96, machineGunIcon},
    {"rocketIcon", 96, 96, rocketIcon},
}};

}  // namespace

ui::SpriteRef decorSprite(DecorSprite which) {
    int index = static_cast<int>(which);
    if (index < 0 || index >= kDecorSpriteCount) index = 0;
    static std::array<ui::SpriteRef, kDecorSpriteCount> made;
    auto& sprite = made[static_cast<std::size_t>(index)];
    if (!sprite) {
        const Painter& p = kPainters[static_cast<std::size_t>(index)];
        sprite = paint(p.name, p.width, p.height, p.colourAt);
    }
    return sprite;
}

}  // namespace tw
