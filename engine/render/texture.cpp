/*
 * Builds pictures texel by texel in a byte vector and draws the foam and flag patterns from noise
 * and sine waves. Both patterns work out a colour at u = x / size, v = y / size and store it
 * through setTexel, which converts it to bytes and takes a new revision from a process-wide
 * counter. They are handed out as pointers to const, so callers can read but not set their texels.
 * Reads wrap around the edges, while writes must stay inside.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/base/assert.h"

namespace tw {

namespace {

constexpr float kTau = 6.2831853f;

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A repeatable pseudo-random value in [0, 1) for a lattice point.
float hash(int x, int y) {
    // Unsigned arithmetic, so large products wrap around instead of overflowing as signed ints
    // would.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Sixteen bits over 65536 give at most 65535 / 65536, so the result stays below 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

// Smooth value noise on a lattice of `period` cells that repeats across [0, 1).
float tiledNoise(float u, float v, int period) {
    const float x = u * static_cast<float>(period);
    const float y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // Wrapping the lattice index makes the last cell blend into the first: with period 4, i = 4
    // reads column 0. Adding the period lifts a negative remainder into range.
    const auto at = [period](int i, int j) {
        return hash(((i % period) + period) % period, ((j % period) + period) % period);
    };
    // A weight with zero slope at both ends of a cell, which softens the lattice lines; fx = 0.25
    // gives 0.15625.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace

std::uint64_t Texture::nextRevision() {
    // Atomic, so textures changed on different threads still get distinct numbers.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

Texture::Texture(int width, int height, Color fill) : width_(width), height_(height) {
    TW_ASSERT(width > 0 && height > 0, "a texture needs a positive size");
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            setTexel(x, y, fill);
    }
    revision_ = nextRevision();
}

Color Texture::texel(int x, int y) const {
    // A C++ remainder keeps the sign of its left side, so x = -1 in a width of 64 becomes -1 + 64
    // = 63.
    x = ((x % width_) + width_) % width_;
    y = ((y % height_) + height_) % height_;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    return Color{pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]} / 255.0f;
}

void Texture::setTexel(int x, int y, Color color) {
    TW_ASSERT(x >= 0 && x < width_ && y >= 0 && y < height_, "texel outside the texture");
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    pixels_[i] = toByte(color.r);
    pixels_[i + 1] = toByte(color.g);
    pixels_[i + 2] = toByte(color.b);
    pixels_[i + 3] = toByte(color.a);
    revision_ = nextRevision();
}

std::shared_ptr<const Texture> Texture::foam(int size) {
    auto t = std::make_shared<Texture>(size, size, kColorClear);
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / n;
            const float v = static_cast<float>(y) / n;
            // Thin ridges of noise make streaks rather than spots; a coarser noise leaves
            // wide stretches of clear water between patches of them.
            const float ridge = 1.0f - std::abs(2.0f * tiledNoise(u, v, 4) - 1.0f);
            const float detail = tiledNoise(u, v, 16);
            const float patches = std::clamp((tiledNoise(u, v, 2) - 0.3f) / 0.3f, 0.0f, 1.0f);
            // Sums up to 0.72 stay clear and those from 0.86 are full strength: ridge 0.95 with
            // detail 0.5 gives 0.86.
            const float streak =
                std::clamp((ridge * 0.8f + detail * 0.2f - 0.72f) / 0.14f, 0.0f, 1.0f) * patches;
            t->setTexel(x, y, Color{0.96f, 0.98f, 1.0f, 0.75f * streak});
        }
    }
    return t;
}

std::shared_ptr<const Texture> Texture::flag(Color a, Color b, int stripes, int size) {
    TW_ASSERT(stripes > 0, "a flag needs at least one stripe");
    auto t = std::make_shared<Texture>(size, size);
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / n;
            const float v = static_cast<float>(y) / n;
            const float wave = 0.06f * std::sin(kTau * u);
            // The upper limit keeps the stripe index at most stripes - 1: with 3 stripes, v + wave
            // = 1.04 gives 3.12, held at 2.999, so stripe 2 goes on instead of a fourth starting.
            const float band = std::clamp((v + wave) * static_cast<float>(stripes), 0.0f,
                                          static_cast<float>(stripes) - 0.001f);
            // A soft shade moving with the wave, as folds of cloth catching the light.
            const float shade = 0.88f + 0.12f * std::cos(kTau * u);
            Color c = static_cast<int>(band) % 2 == 0 ? a : b;
            c = Color{Vec3(c) * shade, 1.0f};
            t->setTexel(x, y, c);
        }
    }
    return t;
}

}  // namespace tw
