/*
 * Models the harbour, the board course and the fort out of boxes, cylinders, cones and rods. A
 * builder function fills a MeshBuilder of its own, placing each part by its centre in metres, and
 * bakes the result with a finish that sets how edges and creases are shaded. The accessors at the
 * end each keep one lazyModel wrapping their builder in a static, so callers share a single model.
 * Builders share only constants and the small part helpers, and none depends on another having
 * run. Many details stand a centimetre or so proud of the surface beneath, so that the two do not
 * flicker in the same plane.
 */
#include "game/models/harbour.h"

#include <cmath>

#include "game/models/model_kit.h"

namespace tw::models {

namespace {

using namespace paint;

constexpr Color kStone{0.74f, 0.7f, 0.62f, 1.0f};
constexpr Color kDarkStone{0.52f, 0.49f, 0.45f, 1.0f};
constexpr Color kAsphalt{0.22f, 0.22f, 0.24f, 1.0f};

// A bar of `size` about `centre` in bands along axis `axis` (0 x, 1 y, 2 z), each about
// `band` long, alternating two colours.
void banded(MeshBuilder& b, Vec3 size, int axis, float band, Color first, Color second, float bevel,
            Vec3 centre = Vec3{0.0f}) {
    // At least one band, so that a size shorter than half a band still gives a piece and the
    // division below never meets zero.
    const int count = std::max(1, static_cast<int>(std::round(size[axis] / band)));
    // The length is divided again by the rounded count, so the bands fill `size` exactly: 1 m in
    // bands of 0.3 gives 3 pieces of 0.333 m, not 3 of 0.3 with a gap.
    const float step = size[axis] / static_cast<float>(count);
    Vec3 piece = size;
    piece[axis] = step;
    for (int i = 0; i < count; ++i) {
        Vec3 at = centre;
        // Centre of band i, counted from the low end: a 32 m kerb in 32 bands has its first at
        // -15.5 and its last at 15.5.
        at[axis] += -0.5f * size[axis] + step * (static_cast<float>(i) + 0.5f);
        b.box(piece, i % 2 ? second : first, place(at), bevel);
    }
}

// A small crate (a bevelled box with a dark band) or a steel drum, standing at `foot`.
void smallCrate(MeshBuilder& b, Vec3 foot, float size, float turn) {
    b.box(Vec3{size}, kWood, place(foot + Vec3{0, 0.5f * size, 0}, {0, turn, 0}), 0.05f);
    // The band is 2 cm wider than the crate, so it shows 1 cm on every side. It takes the same
    // turn, or its corners would cut through the crate's.
    b.box({size + 0.02f, 0.08f, size + 0.02f}, kDarkWood,
          place(foot + Vec3{0, 0.5f * size, 0}, {0, turn, 0}));
}
// `foot` is where the drum stands, hence the lift by half its 0.95 m height. The two hoops start
// inside the body's radius (0.37 against 0.38), which leaves no gap behind them.
void drum(MeshBuilder& b, Vec3 foot, Color colour) {
    b.cylinder(0.38f, 0.95f, 10, colour, place(foot + Vec3{0, 0.475f, 0}));
    for (float y : {0.25f, 0.7f})
        b.tube(0.37f, 0.4f, 0.06f, 10, kDarkSteel, place(foot + Vec3{0, y, 0}));
}

// The deck's top comes out at 0.32 + 0.18 = 0.5 m, the height every bollard, lamp, crate and drum
// below is stood on. Change one and the others have to follow.
std::shared_ptr<const Mesh> buildPier() {
    MeshBuilder b;
    b.box({30.0f, 0.36f, 60.0f}, kDeckWood, place({0, 0.32f, 0}), 0.05f);
    // Plank joints are thin raised strips, not grooves: 50 of them, 1.2 m apart, from z -29.4 to
    // 29.4, their tops 1.5 cm above the deck.
    for (int i = 0; i < 50; ++i)
        b.box({29.8f, 0.02f, 0.06f}, kDarkWood, place({0, 0.505f, -29.4f + 1.2f * i}));
    // A stone edge along the sea side and both ends, piles under it.
    b.box({0.8f, 1.2f, 60.4f}, kStone, place({14.8f, 0.0f, 0}), 0.08f);
    for (float z : {-30.0f, 30.0f})
        b.box({30.0f, 1.2f, 0.8f}, kStone, place({0, 0.0f, z}), 0.08f);
    // 13 piles, one every 5 m from end to end. Their tops, at -0.1 m, end inside the stone edge,
    // which reaches from -0.6 to 0.6 m, so they are not seen.
    for (int i = 0; i <= 12; ++i) {
        const float z = -30.0f + 5.0f * i;
        b.cylinder(0.35f, 5.0f, 8, kDarkWood, place({14.6f, -2.6f, z}));
    }
    // Bollards and lamps along the sea side.
    for (int i = 0; i < 6; ++i) {
        const Vec3 at{13.9f, 0.5f, -25.0f + 10.0f * i};
        b.cylinder(0.22f, 0.5f, 8, kDarkSteel, place(at + Vec3{0, 0.25f, 0}));
        b.cylinder(0.3f, 0.08f, 8, kDarkSteel, place(at + Vec3{0, 0.52f, 0}));
    }
    // The added 5 m puts the lamps at z -15, 5 and 25, each 0.4 m inboard of a bollard. The lamp's
    // head reaches down over the top of its pole.
    for (float z : {-20.0f, 0.0f, 20.0f}) {
        rod(b, {13.5f, 0.5f, z + 5.0f}, {13.5f, 4.5f, z + 5.0f}, 0.09f, 6, kDarkSteel);
        b.box({0.5f, 0.35f, 0.5f}, kMarker, place({13.5f, 4.6f, z + 5.0f}), 0.06f);
    }
    // Cargo waiting at the east side.
    smallCrate(b, {12.2f, 0.5f, 8.0f}, 1.2f, 10.0f);
    smallCrate(b, {12.3f, 0.5f, 9.5f}, 1.2f, -5.0f);
    // Stands at 0.5 + 1.2 = 1.7 m, on top of the two lower crates, and its z of 8.7 bridges the
    // gap between them. It has to move with them.
    smallCrate(b, {12.25f, 1.7f, 8.7f}, 1.0f, 20.0f);
    drum(b, {12.4f, 0.5f, 11.3f}, kOurBlue);
    drum(b, {12.2f, 0.5f, 12.2f}, kTheirRed);
    drum(b, {13.1f, 0.5f, 11.8f}, kOurBlue);
    return b.build(toyFinish(0.8f));
}

// Built about its middle, so the ground is at y -1.5. Posts stand every 2 m, including one at each
// end.
std::shared_ptr<const Mesh> buildPrisonFence() {
    MeshBuilder b;
    for (int i = 0; i <= 6; ++i) {
        const float x = -6.0f + 2.0f * i;
        rod(b, {x, -1.5f, 0}, {x, 1.7f, 0}, 0.1f, 6, kDarkSteel);
    }
    for (float y : {-1.2f, 1.35f})
        rod(b, {-6.0f, y, 0}, {6.0f, y, 0}, 0.06f, 6, kDarkSteel);
    // 40 bars, 0.3 m apart, from -5.85 to 5.85. The half gap of 0.15 m left at either end keeps
    // the spacing even where two sections meet.
    for (int i = 0; i < 40; ++i) {
        const float x = -5.85f + 0.3f * i;
        rod(b, {x, -1.45f, 0}, {x, 1.4f, 0}, 0.03f, 4, kSteel);
    }
    // Barbed wire along the top, in a zigzag.
    Vec3 last{-6.0f, 1.55f, 0};
    // Each strand starts where the last one ended, so the wire has no breaks; 24 steps of 0.5 m
    // carry it from -6 to 6. Odd points are high and to one side of the fence, even ones low and
    // to the other.
    for (int i = 1; i <= 24; ++i) {
        const Vec3 at{-6.0f + 0.5f * i, i % 2 ? 1.78f : 1.55f, i % 2 ? 0.12f : -0.12f};
        rod(b, last, at, 0.025f, 4, kDarkSteel);
        last = at;
    }
    // The sign hangs on both faces of the fence. Its stripes are 0.06 m thick against the board's
    // 0.05, so they show in front of it.
    for (float side : {-1.0f, 1.0f}) {
        b.box({1.6f, 0.7f, 0.05f}, kMarker, place({0, 0.3f, side * 0.12f}), 0.02f);
        for (int i = 0; i < 4; ++i)
            b.box({0.16f, 0.7f, 0.06f}, kDarkTrim,
                  place({-0.6f + 0.4f * i, 0.3f, side * 0.12f}, {0, 0, 35}));
    }
    return b.build(toyFinish(0.3f));
}

// Unlike the fence, this one has y 0 at the ground. The posts' inner faces are at 5.3 - 0.25 =
// 5.05 m, which leaves a little over 10 m clear between them.
std::shared_ptr<const Mesh> buildPrisonGateFrame() {
    MeshBuilder b;
    for (float x : {-5.3f, 5.3f}) {
        b.box({0.5f, 4.4f, 0.5f}, kDarkSteel, place({x, 2.2f, 0}), 0.06f);
        b.box({0.7f, 0.3f, 0.7f}, kDarkSteel, place({x, 0.15f, 0}), 0.06f);
    }
    b.box({11.2f, 0.45f, 0.45f}, kDarkSteel, place({0, 4.3f, 0}), 0.06f);
    b.box({3.4f, 0.9f, 0.12f}, kTheirOrange, place({0, 5.0f, 0}), 0.04f);
    // Both dark bars are 2 cm thicker than the sign, so they read from either side.
    b.box({3.0f, 0.12f, 0.14f}, kDarkTrim, place({0, 5.15f, 0}));
    b.box({3.0f, 0.12f, 0.14f}, kDarkTrim, place({0, 4.85f, 0}));
    return b.build(toyFinish(0.4f));
}

std::shared_ptr<const Mesh> buildCourseTrack() {
    MeshBuilder b;
    b.box({16.0f, 0.3f, 32.0f}, kDeckWood, place({0, 0.35f, 0}), 0.04f);
    // 40 joints, 0.8 m apart, from -15.6 to 15.6. The 0.4 m left at each end is half a plank gap,
    // so stretches laid end to end keep their rhythm.
    for (int i = 0; i < 40; ++i)
        b.box({15.8f, 0.02f, 0.05f}, kDarkWood, place({0, 0.505f, -15.6f + 0.8f * i}));
    for (float x : {-7.85f, 7.85f})
        b.box({0.3f, 0.5f, 32.0f}, kDarkWood, place({x, 0.1f, 0}), 0.04f);
    for (float x : {-6.5f, 6.5f}) {
        for (float z : {-12.0f, 0.0f, 12.0f})
            b.cylinder(0.3f, 4.5f, 8, kDarkWood, place({x, -2.3f, z}));
    }
    return b.build(toyFinish(0.6f));
}

std::shared_ptr<const Mesh> buildCourseKerb() {
    MeshBuilder b;
    // 32 bands of 1 m. The count is even, so a stretch begins yellow and ends dark, and the next
    // one carries the pattern on.
    banded(b, {0.4f, 0.9f, 32.0f}, 2, 1.0f, kMarker, kDarkTrim, 0.0f);
    return b.build(toyFinish(0.2f));
}

std::shared_ptr<const Mesh> buildCourseBuffer() {
    MeshBuilder b;
    // 16.8 m is the track's 16 m plus a 0.4 m kerb on either side; in bands of 1.05 m that makes
    // exactly 16.
    banded(b, {16.8f, 0.6f, 0.4f}, 0, 1.05f, kMarker, kDarkTrim, 0.0f);
    return b.build(toyFinish(0.2f));
}

std::shared_ptr<const Mesh> buildFallingPlank() {
    MeshBuilder b;
    const Color pale{0.93f, 0.82f, 0.6f, 1.0f};
    // The pale middle is 14.4 m, and with a 0.8 m banded end on each side the plank makes up its
    // full 16 m. The ends are 2 cm thicker, so they stand slightly proud.
    b.box({14.4f, 0.4f, 3.0f}, pale, place({0, 0, 0}), 0.05f);
    for (float x : {-7.6f, 7.6f})
        banded(b, {0.8f, 0.42f, 3.0f}, 2, 0.5f, kTheirOrange, kWhite, 0.0f, {x, 0, 0});
    // Cracks across it: a zigzag of dark lines.
    Vec3 last{-5.0f, 0.205f, -1.3f};
    // The rods lie half sunk in the plank's top at 0.2 m. Eight steps of 1.4 m end at x 6.2, short
    // of the banded ends that begin at 7.2.
    for (int i = 1; i <= 8; ++i) {
        const Vec3 at{-5.0f + 1.4f * i, 0.205f, i % 2 ? 0.9f : -0.8f};
        rod(b, last, at, 0.04f, 4, kDarkWood);
        last = at;
    }
    return b.build(toyFinish(0.3f));
}

std::shared_ptr<const Mesh> buildCarPad() {
    MeshBuilder b;
    b.box({4.6f, 1.0f, 5.0f}, kConcrete, place({0, 0, 0}), 0.06f);
    for (float z : {-2.35f, 2.35f})
        b.box({4.4f, 0.02f, 0.2f}, kMarker, place({0, 0.505f, z}));
    for (float x : {-2.15f, 2.15f})
        b.box({0.2f, 0.02f, 4.6f}, kMarker, place({x, 0.505f, 0}));
    return b.build(toyFinish(0.3f));
}

std::shared_ptr<const Mesh> buildCarLane() {
    // All layers are centred on y 0 and differ only in thickness: the stripes, 3 cm against the
    // asphalt's 2, show 5 mm above it. So thin a sheet has no creases to darken, hence the plain
    // finish without occlusion.
    MeshBuilder b;
    b.box({16.0f, 0.02f, 4.0f}, kAsphalt, place({0, 0, 0}));
    for (int i = 0; i < 6; ++i)
        b.box({1.4f, 0.03f, 0.25f}, kWhite, place({-6.5f + 2.6f * i, 0.0f, 0}));
    for (float z : {-1.85f, 1.85f})
        b.box({16.0f, 0.03f, 0.18f}, kMarker, place({0, 0.0f, z}));
    return b.build({.smoothDegrees = 0.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildBarrierPost() {
    MeshBuilder b;
    // Four bands from y -0.8 to 0.8. The steel head and foot overlap the shaft's ends and hide
    // where the bands stop.
    banded(b, {0.36f, 1.6f, 0.36f}, 1, 0.4f, kWhite, kTheirRed, 0.0f);
    b.box({0.5f, 0.3f, 0.5f}, kDarkSteel, place({0, 0.9f, 0}), 0.06f);
    b.box({0.6f, 0.15f, 0.6f}, kDarkSteel, place({0, -0.85f, 0}), 0.04f);
    return b.build(toyFinish(0.2f));
}

std::shared_ptr<const Mesh> buildBarrierArm() {
    MeshBuilder b;
    // Ten bands, red at the -x end and white at the other. The yellow plate below caps the -x end.
    banded(b, {7.0f, 0.3f, 0.3f}, 0, 0.7f, kTheirRed, kWhite, 0.0f);
    b.box({0.1f, 0.34f, 0.34f}, kMarker, place({-3.52f, 0, 0}));
    return b.build(toyFinish(0.2f));
}

// A wall of the fort from `a` to `b` on the plateau (y is the wall's foot), with merlons.
void fortWall(MeshBuilder& m, Vec3 a, Vec3 b, float height) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    // The wall's box is long in z, and this is the turn about y that points +z along `d`: a wall
    // running towards -x has d = (-30, 0, 0), which gives -90 degrees.
    const float turn = glm::degrees(std::atan2(d.x, d.z));
    const Vec3 mid = (a + b) * 0.5f;
    m.box({1.6f, height, length}, kStone, place(mid + Vec3{0, 0.5f * height, 0}, {0, turn, 0}),
          0.1f);
    m.box({1.8f, 0.8f, length + 0.2f}, kDarkStone, place(mid + Vec3{0, 0.4f, 0}, {0, turn, 0}),
          0.1f);
    // Slots of about 1.6 m, of which every second one gets a merlon: a 30 m wall has 18 slots and
    // 9 merlons, an 11.5 m one 7 and 4. A wall under 1.6 m has no slots, so the loop, with its
    // division by `merlons`, does not run.
    const int merlons = static_cast<int>(length / 1.6f);
    for (int i = 0; i < merlons; i += 1) {
        if (i % 2) continue;
        const float t = (static_cast<float>(i) + 0.5f) / merlons;
        m.box({1.7f, 0.8f, 0.8f}, kStone,
              place(a + d * t + Vec3{0, height + 0.4f, 0}, {0, turn, 0}), 0.08f);
    }
}

// Heights count from `foot`. The roof's base rests on the wall's top and its point is 3 m higher;
// the flagpole starts 0.2 m below that point, so no gap shows between them.
void fortTower(MeshBuilder& m, Vec3 foot, float radius, float height) {
    m.cylinder(radius, height, 12, kStone, place(foot + Vec3{0, 0.5f * height, 0}));
    m.tube(radius - 0.05f, radius + 0.25f, 0.6f, 12, kDarkStone,
           place(foot + Vec3{0, height - 0.3f, 0}));
    m.cone(radius + 0.6f, 0.0f, 3.0f, 12, kTheirRed, place(foot + Vec3{0, height + 1.5f, 0}));
    rod(m, foot + Vec3{0, height + 2.8f, 0}, foot + Vec3{0, height + 5.0f, 0}, 0.07f, 5, kDarkTrim);
    m.box({1.4f, 0.9f, 0.06f}, kTheirRed, place(foot + Vec3{0.72f, height + 4.45f, 0}));
    m.box({0.5f, 0.9f, 0.07f}, kDarkTrim, place(foot + Vec3{0.3f, height + 4.45f, 0}));
    for (int i = 0; i < 3; ++i) {
        // 2.0943951 is a third of a turn in radians. The same angle places the window on the wall
        // and turns it to face outwards, so sine goes with x and cosine with z.
        const float a = 2.0943951f * static_cast<float>(i) + 0.5f;
        m.box({0.5f, 0.9f, 0.2f}, kGlass,
              place(foot + Vec3{(radius - 0.05f) * std::sin(a), 0.6f * height,
                                (radius - 0.05f) * std::cos(a)},
                    {0, glm::degrees(a), 0}));
    }
}

std::shared_ptr<const Mesh> buildFort() {
    constexpr float kGround = 3.5f;  // the plateau
    constexpr float kHalf = 15.0f;
    constexpr float kWallHeight = 5.0f;
    MeshBuilder b;
    b.box({31.0f, 0.1f, 31.0f}, kSand, place({0, kGround + 0.02f, 0}));  // the yard
    // The corners run round the yard in order, so neighbours in the array are joined by a wall.
    // South is -z.
    const Vec3 corners[4] = {{-kHalf, kGround, -kHalf},
                             {kHalf, kGround, -kHalf},
                             {kHalf, kGround, kHalf},
                             {-kHalf, kGround, kHalf}};
    // Three whole walls; the south one leaves room for the gatehouse in its middle.
    fortWall(b, corners[1], corners[2], kWallHeight);
    fortWall(b, corners[2], corners[3], kWallHeight);
    fortWall(b, corners[3], corners[0], kWallHeight);
    // Both halves of the south wall stop 3.5 m from the middle, while the gatehouse reaches 3.75
    // m, so their ends are buried in it.
    fortWall(b, corners[0], {-3.5f, kGround, -kHalf}, kWallHeight);
    fortWall(b, {3.5f, kGround, -kHalf}, corners[1], kWallHeight);
    for (const Vec3& c : corners)
        fortTower(b, c, 2.8f, 8.0f);
    // The gatehouse with its dark gate and a flag either side.
    b.box({7.5f, 7.0f, 3.0f}, kStone, place({0, kGround + 3.5f, -kHalf}), 0.15f);
    // The gate is a solid dark block standing 10 cm out of the front, not an opening: nothing can
    // be seen through it.
    b.box({3.2f, 4.0f, 3.1f}, kDarkTrim, place({0, kGround + 2.0f, -kHalf - 0.05f}), 0.1f);
    b.box({8.0f, 0.6f, 3.4f}, kDarkStone, place({0, kGround + 7.1f, -kHalf}), 0.1f);
    for (float x : {-2.8f, 2.8f}) {
        b.box({1.0f, 0.8f, 1.0f}, kStone, place({x, kGround + 7.8f, -kHalf - 1.0f}), 0.08f);
        b.box({0.9f, 2.2f, 0.06f}, kTheirRed, place({x, kGround + 4.6f, -kHalf - 1.56f}));
    }
    // Cannons over the walls, looking out to sea.
    for (float x : {-9.0f, 9.0f}) {
        rod(b, {x, kGround + kWallHeight + 0.5f, -kHalf + 0.5f},
            {x, kGround + kWallHeight + 0.7f, -kHalf - 2.2f}, 0.28f, 8, kGunMetal);
    }
    for (float z : {-6.0f, 6.0f}) {
        for (float side : {-1.0f, 1.0f}) {
            // `side` mirrors the barrel to the east and west walls. It starts 0.5 m inside the
            // wall's line and rises 0.2 m towards the muzzle.
            rod(b, {side * (kHalf - 0.5f), kGround + kWallHeight + 0.5f, z},
                {side * (kHalf + 2.2f), kGround + kWallHeight + 0.7f, z}, 0.28f, 8, kGunMetal);
        }
    }
    // The keep, its roof 9.6 m up under the beacon, a flag on its pole.
    b.box({7.0f, 9.6f - kGround, 7.0f}, kStone, place({0, 0.5f * (9.6f + kGround), 0}), 0.15f);
    // The slab's top is at 9.35 + 0.25 = 9.6 m, level with the keep's own, so the roof is flat and
    // only its rim juts out, by 0.3 m.
    b.box({7.6f, 0.5f, 7.6f}, kDarkStone, place({0, 9.35f, 0}), 0.1f);
    for (float side : {-1.0f, 1.0f}) {
        b.box({0.6f, 1.2f, 0.1f}, kGlass, place({side * 1.8f, 7.0f, -3.52f}));
        b.box({0.1f, 1.2f, 0.6f}, kGlass, place({side * 3.52f, 7.0f, 0.0f}));
    }
    b.box({1.6f, 2.4f, 0.1f}, kDarkTrim, place({0, kGround + 1.2f, -3.52f}));
    // The pole stands near a corner of the roof, which leaves the middle free.
    rod(b, {2.8f, 9.6f, 2.8f}, {2.8f, 14.0f, 2.8f}, 0.08f, 5, kDarkTrim);
    b.box({2.0f, 1.2f, 0.06f}, kTheirRed, place({3.8f, 13.3f, 2.8f}));
    b.box({0.6f, 1.2f, 0.07f}, kDarkTrim, place({3.1f, 13.3f, 2.8f}));
    return b.build(toyFinish(1.0f));
}

}  // namespace

// The static is set up once, on the first call and safely across threads, and then lives to the
// program's end, so the returned reference may be kept. The accessors below work the same way.
const std::shared_ptr<const LazyMesh>& pier() {
    static const auto made = lazyModel(&buildPier);
    return made;
}
const std::shared_ptr<const LazyMesh>& prisonFence() {
    static const auto made = lazyModel(&buildPrisonFence);
    return made;
}
const std::shared_ptr<const LazyMesh>& prisonGateFrame() {
    static const auto made = lazyModel(&buildPrisonGateFrame);
    return made;
}
const std::shared_ptr<const LazyMesh>& courseTrack() {
    static const auto made = lazyModel(&buildCourseTrack);
    return made;
}
const std::shared_ptr<const LazyMesh>& courseKerb() {
    static const auto made = lazyModel(&buildCourseKerb);
    return made;
}
const std::shared_ptr<const LazyMesh>& courseBuffer() {
    static const auto made = lazyModel(&buildCourseBuffer);
    return made;
}
const std::shared_ptr<const LazyMesh>& fallingPlank() {
    static const auto made = lazyModel(&buildFallingPlank);
    return made;
}
const std::shared_ptr<const LazyMesh>& carPad() {
    static const auto made = lazyModel(&buildCarPad);
    return made;
}
const std::shared_ptr<const LazyMesh>& carLane() {
    static const auto made = lazyModel(&buildCarLane);
    return made;
}
const std::shared_ptr<const LazyMesh>& barrierPost() {
    static const auto made = lazyModel(&buildBarrierPost);
    return made;
}
const std::shared_ptr<const LazyMesh>& barrierArm() {
    static const auto made = lazyModel(&buildBarrierArm);
    return made;
}
// The whole fort is one mesh: its walls, towers, gate and keep cannot be moved or hidden
// separately.
const std::shared_ptr<const LazyMesh>& fort() {
    static const auto made = lazyModel(&buildFort);
    return made;
}

}  // namespace tw::models
