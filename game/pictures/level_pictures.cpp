/*
 * Paints a small scene for each game level and the frame round the chosen tile, and keeps the
 * results for later calls. levelPicture hands pictureAt to paint, which asks it for the colour of
 * one pixel at a time. For that pixel pictureAt starts from the backdrop and passes the colour
 * through the shape helpers, so a later shape covers an earlier one and the order of calls is the
 * order of depth. When the run draws no frames, both public functions return blank sprites held
 * apart from the painted ones.
 */
#include "game/pictures/level_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "game/pictures/picture_paint.h"

namespace tw {

namespace {

using namespace pictures;

constexpr int kWidth = 192;
constexpr int kHeight = 128;
// Distances are in u; v runs the picture's height, so shapes are laid out in (u, v × aspect).
constexpr float kAspect = static_cast<float>(kHeight) / static_cast<float>(kWidth);
// The soft edge is 1.3 pixels wide, about 0.0068 in u. It is measured against the width alone,
// which serves both directions because v is scaled by the aspect.
constexpr float kPixel = 1.3f / static_cast<float>(kWidth);

constexpr Color kOurs{0.16f, 0.45f, 0.9f, 1.0f};
constexpr Color kOurGreen{0.2f, 0.65f, 0.36f, 1.0f};
constexpr Color kTheirs{0.88f, 0.22f, 0.14f, 1.0f};
constexpr Color kMarker{1.0f, 0.82f, 0.12f, 1.0f};
constexpr Color kSand{0.95f, 0.85f, 0.6f, 1.0f};
constexpr Color kGrass{0.36f, 0.72f, 0.3f, 1.0f};
constexpr Color kSteel{0.6f, 0.63f, 0.67f, 1.0f};
constexpr Color kDark{0.15f, 0.15f, 0.18f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPink{1.0f, 0.45f, 0.8f, 1.0f};

struct Sky {
    Color top, horizon, sea, deep;
};

// Morning, noon, sunset and a grey stormy day, by level.
Sky skyOf(int level) {
    switch (level) {
        case 3:
        case 6:
            return {{0.95f, 0.55f, 0.35f, 1},
                    {1.0f, 0.85f, 0.6f, 1},
                    {0.2f, 0.45f, 0.7f, 1},
                    {0.1f, 0.25f, 0.5f, 1}};
        case 8:
            return {{0.45f, 0.5f, 0.58f, 1},
                    {0.75f, 0.78f, 0.8f, 1},
                    {0.2f, 0.38f, 0.5f, 1},
                    {0.1f, 0.22f, 0.32f, 1}};
        case 2:
        case 5:
            return {{0.3f, 0.6f, 0.95f, 1},
                    {0.8f, 0.92f, 1.0f, 1},
                    {0.15f, 0.55f, 0.85f, 1},
                    {0.05f, 0.3f, 0.6f, 1}};
        default:
            return {{0.45f, 0.7f, 0.98f, 1},
                    {0.9f, 0.95f, 1.0f, 1},
                    {0.2f, 0.6f, 0.85f, 1},
                    {0.08f, 0.35f, 0.62f, 1}};
    }
}

// Takes q already scaled by the aspect and divides that out again, so the horizon sits at 42% of
// the picture's height. Each side of it is its own blend.
Rgba backdrop(int level, Vec2 q) {
    const Sky s = skyOf(level);
    constexpr float kHorizon = 0.42f;
    const float v = q.y / kAspect;
    if (v < kHorizon) {
        // Runs from 0 at the top edge to 1 at the horizon: v = 0.21 gives 0.5, halfway between the
        // two sky colours.
        const float t = v / kHorizon;
        return {s.top.r + (s.horizon.r - s.top.r) * t, s.top.g + (s.horizon.g - s.top.g) * t,
                s.top.b + (s.horizon.b - s.top.b) * t, 1.0f};
    }
    // Starts again from 0 at the horizon and reaches 1 at the bottom edge: v = 0.71 gives 0.5.
    const float t = (v - kHorizon) / (1.0f - kHorizon);
    Rgba c{s.sea.r + (s.deep.r - s.sea.r) * t, s.sea.g + (s.deep.g - s.sea.g) * t,
           s.sea.b + (s.deep.b - s.sea.b) * t, 1.0f};
    // Soft white crests.
    const float crest = std::sin(q.x * 40.0f + v * 90.0f) * std::sin(q.x * 13.0f - v * 30.0f);
    // The product of the two sines stays within -1 and 1, and only values above 0.75 show, so the
    // crests are scattered patches. At their strongest they are a quarter white.
    return over(c, Color{1, 1, 1, 0.25f}, smooth(0.75f, 0.95f, crest));
}

// Shapes are laid out with v scaled by the aspect: y below is v × kAspect.
Rgba fill(const Rgba& c, float d, Color colour) {
    return over(c, colour, cover(d, kPixel));
}

// The dome's centre drops as its radius grows, so its top stays near 0.3 of the height at any
// width: 0.13 puts it at y = 0.194 and 0.2 at y = 0.19, with the horizon at 0.28.
float island(Vec2 q, float x, float width) {
    return std::min(circle(q, {x, 0.3f * kAspect + width * 0.55f}, width * 0.6f),
                    box(q, {x, 0.44f * kAspect}, {width, 0.03f}, 0.02f));
}

Rgba islands(Rgba c, Vec2 q, float x, float width) {
    c = fill(c, box(q, {x, 0.44f * kAspect}, {width * 1.1f, 0.025f}, 0.02f), kSand);
    // Taking the larger of two distances keeps only where both shapes overlap. Here that cuts the
    // green off at the horizon, so the sand painted before it still shows below as a beach.
    return fill(c, std::max(island(q, x, width), q.y - 0.42f * kAspect), kGrass);
}

// The shape is laid out for a boat of size 1 with its bow to the right; a boat facing left is had
// by mirroring the point, not the shape.
float boatShape(Vec2 q, Vec2 at, float size, bool facingRight) {
    Vec2 p = (q - at) / size;
    if (!facingRight) p.x = -p.x;
    const float hull = std::min(box(p, {-0.1f, 0.0f}, {0.5f, 0.12f}, 0.04f),
                                triangle(p, {0.38f, -0.12f}, {0.7f, -0.16f}, {0.38f, 0.12f}));
    const float cabin = box(p, {-0.15f, -0.2f}, {0.18f, 0.1f}, 0.03f);
    // Dividing the point by size also shrank the distance, so it is multiplied back into u.
    // Without this the soft edge and the dark rim would change width with the boat's size.
    return std::min(hull, cabin) * size;
}

Rgba boat(Rgba c, Vec2 q, Vec2 at, float size, Color hull, bool facingRight) {
    // Subtracting from a distance grows the shape, here by 0.006 all round. The hull painted next
    // covers all but that rim, so the dark pass has to come first.
    c = fill(c, boatShape(q, at, size, facingRight) - 0.006f, kDark);
    c = fill(c, boatShape(q, at, size, facingRight), hull);
    // White trim on ours, dark on theirs.
    const Color trim = hull.b > hull.r ? kWhite : kDark;
    return fill(c, box(q, at + Vec2(0, -0.02f * size / 0.15f), {size * 0.45f, size * 0.03f}), trim);
}

// Built upwards from `feet`, with y falling as it rises. `size` is a unit and not the full height:
// the top of the head is 1.45 × size above `feet`, so 0.145 for a size of 0.1.
Rgba figure(Rgba c, Vec2 q, Vec2 feet, float size, Color body, Color head) {
    const float b =
        box(q, feet + Vec2(0, -size * 0.55f), {size * 0.28f, size * 0.35f}, size * 0.1f);
    const float h = circle(q, feet + Vec2(0, -size * 1.15f), size * 0.3f);
    // Body and head are joined before the rim is painted, so one outline runs round both and no
    // dark line shows where they meet.
    c = fill(c, std::min(b, h) - 0.005f, kDark);
    c = fill(c, b, body);
    return fill(c, h, head);
}

// The tail runs to the right, so the machine faces left.
Rgba helicopter(Rgba c, Vec2 q, Vec2 at, float size) {
    const float body = circle(q, at, size * 0.5f);
    const float tail = segment(q, at, at + Vec2(size * 1.2f, -size * 0.15f), size * 0.12f);
    const float rotor = box(q, at + Vec2(0, -size * 0.75f), {size * 1.3f, size * 0.05f});
    c = fill(c, std::min(body, tail) - 0.005f, kDark);
    c = fill(c, std::min(body, tail), kTheirs);
    return fill(c, rotor, kDark);
}

// A tank from the side, its gun to the left: tracks, a hull and a turret with a long barrel.
Rgba tank(Rgba c, Vec2 q, Vec2 at, float size) {
    const float tracks =
        box(q, at + Vec2(0, size * 0.35f), {size * 0.9f, size * 0.22f}, size * 0.2f);
    const float hull = box(q, at, {size * 0.8f, size * 0.2f}, size * 0.05f);
    const float turret =
        box(q, at + Vec2(size * 0.1f, -size * 0.35f), {size * 0.38f, size * 0.2f}, size * 0.1f);
    const float barrel = box(q, at + Vec2(-size * 0.7f, -size * 0.4f), {size * 0.5f, size * 0.06f});
    const float all = std::min(std::min(tracks, hull), std::min(turret, barrel));
    const Color olive{0.45f, 0.5f, 0.25f, 1};
    c = fill(c, all - 0.005f, kDark);
    c = fill(c, std::min(std::min(hull, turret), barrel), olive);
    // The tracks overlap the lower part of the hull and are painted last so that they stay in
    // front of it.
    return fill(c, tracks, kDark);
}

Rgba sights(Rgba c, Vec2 q, Vec2 at, float r) {
    // The absolute value turns a disc's edge into a ring of radius r, 0.016 thick.
    const float ring = std::abs(glm::length(q - at) - r) - 0.008f;
    // True in a cross of two strips through the centre, which breaks the ring into four arcs. With
    // r = 0.09 each opening is 0.045 wide.
    const bool gap = std::abs(q.x - at.x) < r * 0.25f || std::abs(q.y - at.y) < r * 0.25f;
    // A distance of 1 is far more than the soft edge, so nothing is painted in the gaps.
    c = fill(c, gap ? 1.0f : ring, kWhite);
    return fill(c, circle(q, at, 0.012f), kWhite);
}

// `top` is the post's height: half of it is taken from the centre and half given to the box, so
// the foot stays at y = 0.353 whatever the height.
Rgba post(Rgba c, Vec2 q, float x, float top) {
    c = fill(c, box(q, {x, 0.5f * kAspect - top * 0.5f + 0.02f}, {0.012f, top * 0.5f}) - 0.004f,
             kDark);
    return fill(c, box(q, {x, 0.5f * kAspect - top * 0.5f + 0.02f}, {0.012f, top * 0.5f}), kMarker);
}

// Scales v by the aspect first, so circles come out round and sizes mean the same both ways. In
// these units the picture is 1 wide and about 0.667 high, and `sea` is the horizon at 0.28.
Rgba pictureAt(int level, Vec2 uv) {
    const Vec2 q{uv.x, uv.y * kAspect};
    Rgba c = backdrop(level, q);
    const float sea = 0.42f * kAspect;
    switch (level) {
        case 1: {  // the ship's deck, soldiers coming aboard, our gunner
            // Half a width of 0.55 about the middle runs the deck past both edges, so no end of it
            // shows.
            c = fill(c, box(q, {0.5f, sea + 0.1f}, {0.55f, 0.07f}), kSteel);
            c = fill(c, box(q, {0.5f, sea + 0.04f}, {0.55f, 0.012f}), Color{0.8f, 0.7f, 0.5f, 1});
            c = figure(c, q, {0.3f, sea + 0.03f}, 0.1f, kOurGreen, Color{0.3f, 0.75f, 1.0f, 1});
            for (float x : {0.62f, 0.75f, 0.88f})
                c = figure(c, q, {x, sea + 0.03f}, 0.085f, kTheirs, kDark);
            return c;
        }
        case 2: {  // our boat among islands, a patrol boat ahead
            c = islands(c, q, 0.2f, 0.13f);
            c = islands(c, q, 0.82f, 0.1f);
            c = boat(c, q, {0.62f, sea + 0.05f}, 0.09f, kTheirs, false);
            return boat(c, q, {0.38f, sea + 0.19f}, 0.17f, kOurGreen, true);
        }
        case 3: {  // the gun's sights on patrol boats
            c = boat(c, q, {0.3f, sea + 0.06f}, 0.1f, kTheirs, true);
            c = boat(c, q, {0.72f, sea + 0.04f}, 0.08f, kTheirs, false);
            return sights(c, q, {0.3f, sea + 0.03f}, 0.09f);
        }
        case 4: {  // the board on its course over the water, a barrier ahead
            // Two triangles sharing a diagonal make the course, 0.3 wide at the horizon and 0.8
            // near the viewer, so that it seems to run into the distance.
            c = fill(c, triangle(q, {0.35f, sea}, {0.65f, sea}, {0.9f, 0.62f}), kSand);
            c = fill(c, triangle(q, {0.35f, sea}, {0.1f, 0.62f}, {0.9f, 0.62f}), kSand);
            c = fill(c, box(q, {0.5f, sea + 0.04f}, {0.12f, 0.012f}), kTheirs);
            c = fill(c, box(q, {0.5f, 0.52f}, {0.09f, 0.02f}, 0.015f), kOurs);
            return figure(c, q, {0.5f, 0.5f}, 0.1f, kOurGreen, Color{0.3f, 0.75f, 1.0f, 1});
        }
        case 5: {  // gates between buoys, the boat heading through
            for (float x : {0.3f, 0.46f})
                c = post(c, q, x, 0.12f);
            // Shorter posts standing closer together than the first pair, so this gate looks
            // further off.
            for (float x : {0.66f, 0.76f})
                c = post(c, q, x, 0.07f);
            c = fill(c, std::abs(circle(q, {0.85f, sea + 0.15f}, 0.07f)) - 0.012f,
                     Color{0.05f, 0.2f, 0.4f, 1});
            return boat(c, q, {0.3f, sea + 0.2f}, 0.15f, kOurGreen, true);
        }
        case 6: {  // a tank on its island in the gun's sights, a helicopter over it
            c = islands(c, q, 0.42f, 0.2f);
            c = tank(c, q, {0.42f, sea - 0.08f}, 0.075f);
            c = helicopter(c, q, {0.78f, 0.16f * kAspect}, 0.045f);
            c = boat(c, q, {0.82f, sea + 0.07f}, 0.08f, kTheirs, false);
            // Comes last so that the sights lie over the tank they are aimed at.
            return sights(c, q, {0.42f, sea - 0.1f}, 0.09f);
        }
        case 7: {  // the harbour's quay, the one to protect in pink with a marker, raiders
            c = fill(c, box(q, {0.5f, sea + 0.12f}, {0.6f, 0.09f}), Color{0.74f, 0.73f, 0.7f, 1});
            c = fill(c, box(q, {0.78f, sea - 0.05f}, {0.1f, 0.08f}, 0.01f),
                     Color{0.66f, 0.45f, 0.25f, 1});
            c = figure(c, q, {0.45f, sea + 0.07f}, 0.11f, kPink, Color{1.0f, 0.8f, 0.6f, 1});
            c = fill(c,
                     triangle(q, {0.42f, sea - 0.13f}, {0.48f, sea - 0.13f}, {0.45f, sea - 0.09f}),
                     kMarker);
            c = figure(c, q, {0.28f, sea + 0.07f}, 0.1f, kOurGreen, Color{0.3f, 0.75f, 1.0f, 1});
            for (float x : {0.66f, 0.8f})
                c = figure(c, q, {x, sea + 0.07f}, 0.09f, kTheirs, kDark);
            return c;
        }
        default: {  // level 8: the fort on its island, our boat attacking
            c = islands(c, q, 0.68f, 0.18f);
            // Wall and two towers become one shape, so the rim goes round the whole fort.
            const float fort = std::min(box(q, {0.68f, sea - 0.06f}, {0.13f, 0.05f}),
                                        std::min(box(q, {0.57f, sea - 0.1f}, {0.025f, 0.06f}),
                                                 box(q, {0.79f, sea - 0.1f}, {0.025f, 0.06f})));
            c = fill(c, fort - 0.005f, kDark);
            c = fill(c, fort, Color{0.66f, 0.5f, 0.4f, 1});
            c = fill(c, box(q, {0.68f, sea - 0.18f}, {0.004f, 0.05f}), kDark);
            c = fill(c, box(q, {0.7f, sea - 0.21f}, {0.02f, 0.014f}), kTheirs);
            return boat(c, q, {0.3f, sea + 0.18f}, 0.16f, kOurGreen, true);
        }
    }
}

// False when there is no runtime, no render system, or a renderer that draws nothing. The order
// matters, as each step needs the one before it.
bool framesDrawn() {
    auto* render = Runtime::exists() ? runtime().findSystem<RenderSystem>() : nullptr;
    return render && render->renderer().drawsAnything();
}

}  // namespace

ui::SpriteRef chosenTileFrame() {
    static constexpr int kSide = 128;
    if (!framesDrawn()) {
        static const ui::SpriteRef blank =
            std::make_shared<const ui::Sprite>(ui::Sprite{"chosenTileFrame", 1, 1, nullptr});
        return blank;
    }
    static const ui::SpriteRef painted = paint("chosenTileFrame", kSide, kSide, [](Vec2 p) {
        constexpr float px = 1.3f / static_cast<float>(kSide);
        const float outer = box(p, {0.5f, 0.5f}, {0.49f, 0.49f}, 0.1f);
        const float inner = box(p, {0.5f, 0.5f}, {0.41f, 0.41f}, 0.05f);
        // Negating the inner box keeps what is outside it, so the larger distance leaves a band
        // between the two boxes, 0.08 of the side or about 10 pixels wide.
        const float ring = std::max(outer, -inner);
        // Starts from a fully clear colour, which is what keeps the middle see-through over the
        // tile.
        Rgba c = over({0, 0, 0, 0}, kDark, cover(ring - 0.012f, px));
        return over(c, Color{1.0f, 0.84f, 0.1f, 1.0f}, cover(ring, px));
    });
    return painted;
}

ui::SpriteRef levelPicture(int level) {
    // Must come before the index and the name are made: level 9 becomes 1, uses slot 0 and is
    // named level1Picture.
    if (level < 1 || level > 8) level = 1;
    const auto i = static_cast<std::size_t>(level - 1);
    const std::string name = "level" + std::to_string(level) + "Picture";
    if (!framesDrawn()) {
        static std::array<ui::SpriteRef, 8> blank;
        if (!blank[i])
            blank[i] = std::make_shared<const ui::Sprite>(ui::Sprite{name, 1, 1, nullptr});
        return blank[i];
    }
    static std::array<ui::SpriteRef, 8> painted;
    // An empty slot means not painted yet, so a level's picture costs its painting only when first
    // asked for.
    if (!painted[i])
        painted[i] = paint(name, kWidth, kHeight, [level](Vec2 p) { return pictureAt(level, p); });
    return painted[i];
}

}  // namespace tw
