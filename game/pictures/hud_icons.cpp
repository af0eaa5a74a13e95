/*
 * Paints the HUD's icons in code and hands them out as shared sprites. hudIcon picks a cache, and
 * on the first request for an icon runs iconAt over the picture's points. Each shape helper
 * returns a signed distance, negative inside, so min joins shapes and max intersects them; iconAt
 * layers the results from back to front. Points run from 0 to 1 across the picture, with y growing
 * downwards.
 */
#include "game/pictures/hud_icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "game/pictures/picture_paint.h"

namespace tw {

namespace {

using namespace pictures;

constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;
// The soft edge in picture units: 1.4 pixels of 128, about 0.011.
constexpr float kPixel = 1.4f / static_cast<float>(kSize);
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGreen{0.35f, 0.9f, 0.4f, 1.0f};
constexpr Color kRed{1.0f, 0.3f, 0.25f, 1.0f};
constexpr Color kYellow{1.0f, 0.82f, 0.2f, 1.0f};
constexpr Rgba kClear{0, 0, 0, 0};

// A thick arrow from `tail` to `tip`.
float arrow(Vec2 p, Vec2 tail, Vec2 tip, float thickness) {
    // Tail and tip must differ, since a zero vector cannot be normalized.
    const Vec2 d = glm::normalize(tip - tail);
    const Vec2 side(-d.y, d.x);
    // The head takes its length from the thickness, not from the arrow: at 0.17 it is 0.442 long
    // and reaches 0.376 to either side.
    const float head = thickness * 2.6f;
    const Vec2 neck = tip - d * head;
    const float shaft = segment(p, tail, neck, thickness * 0.5f);
    const float point = triangle(p, tip, neck + side * head * 0.85f, neck - side * head * 0.85f);
    return std::min(shaft, point);
}

float boat(Vec2 p) {
    // A side view, bow to the right: a hull tapering to a raised bow, a cabin on it.
    const float hull = std::min(box(p, {0.45f, 0.6f}, {0.25f, 0.07f}, 0.02f),
                                triangle(p, {0.68f, 0.53f}, {0.86f, 0.5f}, {0.68f, 0.67f}));
    const float cabin = box(p, {0.4f, 0.47f}, {0.1f, 0.07f}, 0.02f);
    return std::min(hull, cabin);
}

float lever(Vec2 p, Vec2 knob) {
    return segment(p, {0.42f, 0.8f}, knob, 0.035f);
}

Rgba iconAt(HudIcon which, Vec2 p) {
    switch (which) {
        case HudIcon::SteerLeft:
            return inked(kClear, arrow(p, {0.82f, 0.5f}, {0.16f, 0.5f}, 0.17f), kPixel, kWhite);
        case HudIcon::SteerRight:
            return inked(kClear, arrow(p, {0.18f, 0.5f}, {0.84f, 0.5f}, 0.17f), kPixel, kWhite);
        case HudIcon::Go:
        case HudIcon::Stop: {
            const bool go = which == HudIcon::Go;
            // The lever's end and the coloured ball both use this point, so they stay joined: high
            // on the slot for Go, low for Stop.
            const Vec2 knob = go ? Vec2{0.55f, 0.24f} : Vec2{0.29f, 0.64f};
            Rgba c = inked(kClear, box(p, {0.42f, 0.52f}, {0.06f, 0.32f}, 0.05f), kPixel,
                           Color{0.55f, 0.6f, 0.65f, 1.0f});
            c = inked(c, lever(p, knob), kPixel, kWhite);
            c = inked(c, circle(p, knob, 0.11f), kPixel, go ? kGreen : kRed);
            // Arrows beside the slot: ahead for Go, back for Stop.
            const float way = go ? arrow(p, {0.76f, 0.6f}, {0.76f, 0.22f}, 0.09f)
                                 : arrow(p, {0.76f, 0.4f}, {0.76f, 0.78f}, 0.09f);
            return inked(c, way, kPixel, go ? kGreen : kRed);
        }
        case HudIcon::BowUp:
        case HudIcon::BowDown: {
            const bool up = which == HudIcon::BowUp;
            // The sample point is turned, not the boat, so the boat's own shape stays written
            // level.
            const Vec2 q = up ? turned(p, {0.22f, 0.66f}, 16.0f) : p;
            // Adding to the sample point moves the drawing the other way: with 0.1 the hull
            // centred at 0.6 appears at 0.5, higher up.
            Rgba c = inked(kClear, boat(q + Vec2(0.0f, up ? 0.06f : 0.1f)), kPixel, kWhite);
            // The water line under it.
            c = inked(c, box(p, {0.5f, 0.82f}, {0.4f, 0.025f}, 0.02f), kPixel,
                      Color{0.4f, 0.75f, 1.0f, 1.0f}, 0.02f);
            const float way = up ? arrow(p, {0.8f, 0.42f}, {0.8f, 0.08f}, 0.08f)
                                 : arrow(p, {0.8f, 0.08f}, {0.8f, 0.4f}, 0.08f);
            return inked(c, way, kPixel, kYellow);
        }
        case HudIcon::Fire: {
            // An eight-pointed burst round a white-hot middle.
            const Vec2 q = p - Vec2(0.5f);
            const float a = std::atan2(q.y, q.x);
            const float r = glm::length(q);
            // The cosine peaks eight times in a full turn, so the rim swings between radius 0.25
            // and 0.38; the cube narrows the spikes.
            const float spikes = 0.25f + 0.13f * std::pow(std::abs(std::cos(a * 4.0f)), 3.0f);
            Rgba c = inked(kClear, r - spikes, kPixel, Color{1.0f, 0.55f, 0.1f, 1.0f});
            c = over(c, kYellow, cover(r - spikes * 0.65f, kPixel));
            return over(c, kWhite, cover(circle(p, {0.5f, 0.5f}, 0.09f), kPixel));
        }
        case HudIcon::Jump: {
            // An arc from the ground up and over, with its arrow head at the top right.
            const Vec2 q = p - Vec2(0.5f, 0.78f);
            const float r = glm::length(q);
            // A ring of radius 0.36 and half-thickness 0.06, so it covers 0.30 to 0.42 from the
            // centre.
            const float arc = std::abs(r - 0.36f) - 0.06f;
            // Keeps the part above the ground and left of x = 0.7, where the arrow head takes
            // over; 1.0 is a distance far outside, so nothing is drawn there.
            const float upper = q.y < -0.02f && q.x < 0.2f ? arc : 1.0f;
            Rgba c = inked(kClear, box(p, {0.5f, 0.84f}, {0.38f, 0.03f}, 0.02f), kPixel,
                           Color{0.4f, 0.75f, 1.0f, 1.0f}, 0.02f);
            c = inked(c, upper, kPixel, kWhite);
            return inked(c, triangle(p, {0.86f, 0.62f}, {0.62f, 0.52f}, {0.86f, 0.38f}), kPixel,
                         kWhite);
        }
        case HudIcon::Look: {
            // An almond eye with its pupil, and small arrows to either side.
            const float upperLid = circle(p, {0.5f, 0.78f}, 0.42f);
            const float lowerLid = circle(p, {0.5f, 0.22f}, 0.42f);
            // Only the overlap of the two circles is kept, a lens from y = 0.36 to 0.64 with its
            // corners at about x = 0.19 and 0.81.
            const float eye = std::max(upperLid, lowerLid);
            Rgba c = inked(kClear, eye, kPixel, kWhite);
            c = over(c, Color{0.15f, 0.35f, 0.7f, 1.0f},
                     cover(circle(p, {0.5f, 0.5f}, 0.1f), kPixel));
            // At thickness 0.06 the head is 0.156 long, nearly the whole 0.16 of the arrow, so it
            // reads as a pointer.
            c = inked(c, arrow(p, {0.2f, 0.5f}, {0.04f, 0.5f}, 0.06f), kPixel, kWhite, 0.025f);
            return inked(c, arrow(p, {0.8f, 0.5f}, {0.96f, 0.5f}, 0.06f), kPixel, kWhite, 0.025f);
        }
        case HudIcon::HurtEdge: {
            const float edge = std::min(std::min(p.x, 1.0f - p.x), std::min(p.y, 1.0f - p.y));
            // Strongest at the border and gone 0.2 of the way in, which leaves the middle of the
            // screen clear.
            const float a = 1.0f - smooth(0.0f, 0.2f, edge);
            return {0.9f, 0.05f, 0.04f, 0.85f * a};
        }
        case HudIcon::MapGoal: {
            // A fat five-pointed star.
            const Vec2 q = p - Vec2(0.5f, 0.53f);
            // Measured from straight up, so that angle 0 is the star's top point.
            const float a = std::atan2(q.x, -q.y);
            // The angle within one fifth of a turn, from -pi/5 to pi/5. The added 10.2 pi keeps
            // fmod's input positive and centres the sector: straight up gives 0.
            const float sector = std::fmod(a + 10.2f * kPi, 2.0f * kPi / 5.0f) - kPi / 5.0f;
            // At a sector's middle the cosine is 1 and the rim 0.4, a point; at its ends it is 0
            // and the rim 0.2, a notch.
            const float rim = 0.2f + 0.2f * std::pow(std::cos(sector * 2.5f), 2.0f);
            return inked(kClear, glm::length(q) - rim, kPixel, kYellow, 0.07f);
        }
        case HudIcon::MapWard: {
            // A heart: two lobes over a point.
            const float lobes =
                std::min(circle(p, {0.34f, 0.38f}, 0.19f), circle(p, {0.66f, 0.38f}, 0.19f));
            const float point = triangle(p, {0.16f, 0.45f}, {0.84f, 0.45f}, {0.5f, 0.86f});
            return inked(kClear, std::min(lobes, point), kPixel, Color{1.0f, 0.35f, 0.75f, 1.0f},
                         0.07f);
        }
    }
    return kClear;
}

const char* nameOf(HudIcon which) {
    // Looked up by the enum's number, so the order must follow HudIcon; a new icon needs a name
    // here and a case in iconAt.
    static constexpr std::array<const char*, kHudIconCount> names = {
        "steerLeftIcon", "steerRightIcon", "goIcon",   "stopIcon", "bowUpIcon",   "bowDownIcon",
        "fireIcon",      "jumpIcon",       "lookIcon", "hurtEdge", "mapGoalIcon", "mapWardIcon"};
    return names[static_cast<std::size_t>(which)];
}

bool framesDrawn() {
    if (!Runtime::exists()) return false;
    auto* render = runtime().findSystem<RenderSystem>();
    return render && render->renderer().drawsAnything();
}

}  // namespace

ui::SpriteRef hudIcon(HudIcon which) {
    int index = static_cast<int>(which);
    // A number outside the enum falls back to the first icon, which keeps both array lookups in
    // range.
    if (index < 0 || index >= kHudIconCount) index = 0;
    const auto icon = static_cast<HudIcon>(index);
    // With nothing drawn, painting would be wasted work, so a 1 by 1 sprite with the right name
    // and no texture stands in. It has its own cache, so an early request does not keep the real
    // picture from being painted once a drawing renderer exists.
    if (!framesDrawn()) {
        static std::array<ui::SpriteRef, kHudIconCount> blank;
        auto& b = blank[static_cast<std::size_t>(index)];
        if (!b) b = std::make_shared<const ui::Sprite>(ui::Sprite{nameOf(icon), 1, 1, nullptr});
        return b;
    }
    static std::array<ui::SpriteRef, kHudIconCount> painted;
    auto& made = painted[static_cast<std::size_t>(index)];
    if (!made) {
        // The edge glow is a wide fade without outlines, so half the size is enough.
        const int size = icon == HudIcon::HurtEdge ? 64 : kSize;
        // Runs once per icon; the static array then holds the sprite for the rest of the program,
        // and later calls share it.
        made = paint(nameOf(icon), size, size, [icon](Vec2 p) { return iconAt(icon, p); });
    }
    return made;
}

}  // namespace tw
