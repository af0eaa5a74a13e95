/*
 * Builds the small props out of revolved profiles, boxes, rods and spheres, and hands them out as
 * shared lazy models. Each public function keeps its handle in a static, or in the cache of bySize
 * where a size is part of the request, and gives lazyModel a build function to run later. A build
 * function fills a MeshBuilder of its own and ends with a finish, so the builders share no state.
 * Revolved profiles are (radius, y) pairs that start and end on the axis, which closes the shape.
 */
#include "game/models/props.h"

#include <cmath>
#include <map>
#include <mutex>

#include "game/models/model_kit.h"

namespace tw::models {

namespace {

using namespace paint;

// Models that depend on a size, made once for each size asked for.
template <class Make>
const std::shared_ptr<const LazyMesh>& bySize(float size, int kind, Make make) {
    // These statics exist once per type of `make`, not once per model. gatePost and latticeMast
    // both pass a plain function pointer of the same type, so they share this map and only `kind`
    // keeps a 5 m post apart from a 5 m mast.
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::shared_ptr<const LazyMesh>> made;
    // Sizes are matched to the centimetre, as floats make poor keys: 6.0 and 6.004 both become 600
    // and share the model made for whichever was asked for first.
    const std::pair<int, int> key{kind, static_cast<int>(std::lround(size * 100.0f))};
    std::lock_guard lock(mutex);
    auto& model = made[key];
    // The lock covers making the handle only; the mesh is built later, from the size and the
    // function copied into this lambda.
    if (!model) model = lazyModel([size, make] { return make(size); });
    // The reference outlives the lock: a std::map never moves its nodes when others are added, and
    // no entry is erased or replaced.
    return model;
}

std::shared_ptr<const Mesh> buildBuoy() {
    MeshBuilder b;
    const Vec2 body[] = {{0.0f, -0.8f},  {0.7f, -0.8f}, {0.86f, -0.5f}, {0.86f, -0.3f},
                         {0.86f, 0.02f}, {0.76f, 0.1f}, {0.5f, 0.36f},  {0.2f, 0.55f},
                         {0.2f, 0.85f},  {0.0f, 0.86f}};
    b.revolve(body, 12, kTheirOrange);
    // The white band's limits, -0.3 and 0.1, are heights of points in the profile, so the colour
    // changes along real edges.
    b.paint([](Vec3 c, Vec3, Color now) { return c.y > -0.3f && c.y < 0.1f ? kWhite : now; });
    for (int i = 0; i < 4; ++i) {
        // Quarter turns started at 45°, which puts the four legs of the cage on the diagonals, at
        // x and z of about 0.21 either way.
        const float a = 1.5707963f * static_cast<float>(i) + 0.785f;
        const Vec3 at{0.3f * std::sin(a), 0.0f, 0.3f * std::cos(a)};
        rod(b, at + Vec3{0, 0.85f, 0}, at + Vec3{0, 1.42f, 0}, 0.03f, 4, kDarkSteel);
    }
    b.cylinder(0.36f, 0.06f, 10, kDarkSteel, place({0, 1.44f, 0}));
    return b.build(toyFinish(0.3f));
}

std::shared_ptr<const Mesh> buildSeaEdgeFloat() {
    MeshBuilder b;
    const Vec2 body[] = {{0.0f, -1.2f}, {0.8f, -1.2f}, {0.95f, -0.9f}, {0.95f, 0.3f},
                         {0.6f, 0.6f},  {0.15f, 0.7f}, {0.15f, 1.05f}, {0.0f, 1.06f}};
    b.revolve(body, 10, kMarker);
    b.paint([](Vec3 c, Vec3, Color now) { return c.y > -0.45f && c.y < -0.1f ? kDarkTrim : now; });
    for (float turn : {45.0f, -45.0f})
        b.box({0.9f, 0.16f, 0.12f}, kMarker, place({0, 1.35f, 0}, {0, 0, turn}), 0.03f);
    return b.build(toyFinish(0.3f));
}

std::shared_ptr<const Mesh> buildGatePost(float height) {
    MeshBuilder b;
    const float h = 0.5f * height;
    const int pole = b.triangleCount();
    // The pole in bands, so the stripes are edges of its own.
    const float band = 0.6f;
    // Rounding to whole bands stretches them a little so they fill the pole exactly: a 6 m post
    // has 5.3 m of pole, 8.83 bands, so 9 of about 0.59 m. At least two keeps the divisions below
    // sound.
    const int bands = std::max(2, static_cast<int>(std::round((height - 0.7f) / band)));
    std::vector<Vec2> profile{{0.0f, -h + 0.3f}};
    for (int i = 0; i <= bands; ++i)
        profile.push_back({0.2f, -h + 0.3f + (height - 0.7f) * static_cast<float>(i) / bands});
    profile.push_back({0.0f, h - 0.4f});
    b.revolve(profile, 8, kWhite);
    const float step = (height - 0.7f) / static_cast<float>(bands);
    // Odd bands turn yellow, counted from the pole's foot. This must run before the float, ball
    // and pennant are added, or they would be striped too.
    b.paint(
        [h, step](Vec3 c, Vec3, Color now) {
            return static_cast<int>(std::floor((c.y + h - 0.3f) / step)) % 2 ? kMarker : now;
        },
        pole);
    b.cylinder(0.45f, 0.5f, 12, kTheirOrange, place({0, -h + 0.25f, 0}));
    b.sphere(0.32f, 10, 6, kMarker, place({0, h - 0.3f, 0}));
    const Vec2 pennant[] = {{0.0f, 0.0f}, {0.0f, 0.5f}, {0.8f, 0.25f}};
    b.extrude(pennant, 0.04f, kTheirOrange, place({0.18f, h - 1.2f, 0}));
    return b.build(toyFinish(0.3f));
}

std::shared_ptr<const Mesh> buildGateBanner(float width, bool finish) {
    MeshBuilder b;
    const float w = std::max(width - 0.5f, 1.0f);
    // The squares are resized to fit the span: a 10.2 m gate leaves 9.7 m, which rounds to 19
    // squares of about 0.51 m. `side` is also their height, so they stay square.
    const int squares = std::max(2, static_cast<int>(std::round(w / 0.5f)));
    const float side = w / static_cast<float>(squares);
    const Color a = finish ? kDarkTrim : kMarker;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < squares; ++i) {
            const Color c = (i + row) % 2 ? a : kWhite;
            b.box({side, side, 0.06f}, c,
                  place({-0.5f * w + side * (static_cast<float>(i) + 0.5f),
                         (static_cast<float>(row) - 0.5f) * side, 0}));
        }
    }
    return b.build({.smoothDegrees = 0.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildCrate() {
    MeshBuilder b;
    const Vec3 size{1.2f, 0.8f, 1.2f};
    // The body is 6 cm smaller than the crate, so the battens, flush with the full size, stand 3
    // cm proud of it.
    b.box(size - Vec3{0.06f}, kWood, place({0, 0, 0}), 0.02f);
    // Battens along the twelve edges, and a plank line round the middle.
    const Vec3 h = size * 0.5f - Vec3{0.05f};
    // `axis` is the way a batten runs, and the two signs pick one of the four edges parallel to
    // it. For axis 1 the batten is 0.8 m tall and stands at x and z of ±0.55.
    for (int axis = 0; axis < 3; ++axis) {
        for (float s1 : {-1.0f, 1.0f}) {
            for (float s2 : {-1.0f, 1.0f}) {
                Vec3 at{0.0f}, extent{0.1f};
                at[(axis + 1) % 3] = s1 * h[(axis + 1) % 3];
                at[(axis + 2) % 3] = s2 * h[(axis + 2) % 3];
                extent[axis] = size[axis];
                b.box(extent, kDarkWood, place(at));
            }
        }
    }
    b.box({1.2f, 0.05f, 1.2f}, kDarkWood, place({0, 0, 0}));
    b.box({0.5f, 0.02f, 0.12f}, kDarkTrim, place({0, 0.395f, 0}, {0, 45, 0}));
    b.box({0.5f, 0.02f, 0.12f}, kDarkTrim, place({0, 0.395f, 0}, {0, -45, 0}));
    return b.build(toyFinish(0.25f));
}

std::shared_ptr<const Mesh> buildBarrel(bool wooden) {
    MeshBuilder b;
    const Vec2 body[] = {{0.0f, -0.5f}, {0.34f, -0.5f}, {0.38f, -0.4f}, {0.41f, 0.0f},
                         {0.38f, 0.4f}, {0.34f, 0.5f},  {0.0f, 0.5f}};
    const Color paint = wooden ? kWood : kOurBlue;
    const Color hoop = wooden ? kDarkTrim : kDarkSteel;
    b.revolve(body, 12, paint);
    // The body's radius is about 0.39 at these heights, so a hoop's inner face at 0.38 is buried
    // in it and no gap shows.
    for (float y : {-0.3f, 0.3f})
        b.tube(0.38f, 0.415f, 0.07f, 12, hoop, place({0, y, 0}));
    if (!wooden) b.cylinder(0.07f, 0.04f, 8, kDarkSteel, place({0.18f, 0.51f, 0}));
    return b.build(toyFinish(0.2f));
}

std::shared_ptr<const Mesh> buildBoardingRope() {
    MeshBuilder b;
    rod(b, {0, -3.0f, 0}, {0, 2.9f, 0}, 0.06f, 6, kStraw);
    for (int i = 0; i < 9; ++i)
        b.sphere(0.1f, 6, 4, kStraw, place({0, -2.6f + 0.6f * i, 0}));
    b.cylinder(0.05f, 0.4f, 6, kDarkSteel, place({0, 3.1f, 0}));
    // Each prong is two rods sharing an end: out from the shank to 0.35 m, then steeply up, which
    // makes the bend of the hook.
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0943951f * static_cast<float>(i);
        const Vec3 out{0.35f * std::sin(a), 0.0f, 0.35f * std::cos(a)};
        rod(b, {0, 3.0f, 0}, out + Vec3{0, 3.25f, 0}, 0.04f, 5, kDarkSteel);
        rod(b, out + Vec3{0, 3.25f, 0}, out * 1.1f + Vec3{0, 3.5f, 0}, 0.04f, 5, kDarkSteel);
    }
    return b.build(toyFinish(0.2f));
}

std::shared_ptr<const Mesh> buildRadarAntenna() {
    MeshBuilder b;
    b.cylinder(0.35f, 0.5f, 10, kDarkSteel, place({0, -0.25f, 0}));
    b.box({5.0f, 0.3f, 0.25f}, kSteel, place({0, 0.1f, 0}), 0.06f);
    for (int i = 0; i < 9; ++i)
        b.box({0.12f, 0.6f, 0.1f}, kWhite, place({-2.2f + 0.55f * i, 0.4f, 0.08f}));
    return b.build(toyFinish(0.3f));
}

std::shared_ptr<const Mesh> buildLatticeMast(float height) {
    MeshBuilder b;
    const float foot = 1.0f, top = 0.45f;
    const int levels = std::max(2, static_cast<int>(std::round(height / 1.5f)));
    // Leg i at height y. The distance from the axis shrinks evenly from 1 m to 0.45 m, so halfway
    // up it is 0.725 m, and braces that take their ends from here meet the legs.
    const auto corner = [&](int i, float y) {
        const float r = foot + (top - foot) * y / height;
        const float a = 1.5707963f * static_cast<float>(i) + 0.785f;
        return Vec3{r * std::sin(a), y, r * std::cos(a)};
    };
    for (int i = 0; i < 4; ++i) {
        rod(b, corner(i, 0), corner(i, height), 0.07f, 5, kTheirRed);
        // Each level gives each face a bar along its top and one diagonal; `% 4` closes the last
        // face back to the first leg. A mast of 8.5 m gets 6 levels.
        for (int l = 0; l < levels; ++l) {
            const float y0 = height * static_cast<float>(l) / levels;
            const float y1 = height * static_cast<float>(l + 1) / levels;
            rod(b, corner(i, y1), corner((i + 1) % 4, y1), 0.04f, 4, kWhite);
            rod(b, corner(i, y0), corner((i + 1) % 4, y1), 0.035f, 4, kWhite);
        }
    }
    b.box({1.3f, 0.12f, 1.3f}, kDarkSteel, place({0, height, 0}), 0.03f);
    return b.build(toyFinish(0.3f));
}

std::shared_ptr<const Mesh> buildWhirlpool() {
    MeshBuilder b;
    const Vec2 dish[] = {{0.0f, 0.02f}, {9.0f, -0.1f}, {9.2f, 0.1f},
                         {6.5f, 0.2f},  {3.0f, 0.15f}, {0.0f, 0.06f}};
    b.revolve(dish, 32, Color{0.05f, 0.2f, 0.42f, 1.0f});
    // Downward and steep faces keep the base colour. On top, rings 1.5 m wide alternate: at 4 m
    // out the count is 2 and the colour stays, at 5 m it is 3 and turns lighter. The foam comes
    // after this, so it stays white.
    b.paint([](Vec3 c, Vec3 n, Color now) {
        if (n.y < 0.5f) return now;
        const float r = std::sqrt(c.x * c.x + c.z * c.z);
        if (r < 1.6f) return Color{0.02f, 0.07f, 0.18f, 1.0f};
        return static_cast<int>(r / 1.5f) % 2 ? Color{0.09f, 0.32f, 0.58f, 1.0f} : now;
    });
    // Three arms of foam winding in to the middle.
    for (int arm = 0; arm < 3; ++arm) {
        Vec3 last{0.0f};
        // Seventeen points make sixteen rods; the first point only sets `last`, as a rod needs two
        // different ends. From 1.2 m to 8.8 m out an arm sweeps 4 radians and thickens from 0.12
        // to 0.3 m in radius.
        for (int i = 0; i <= 16; ++i) {
            const float t = static_cast<float>(i) / 16.0f;
            const float r = 1.2f + 7.6f * t;
            const float a = 2.0943951f * static_cast<float>(arm) + 4.0f * t;
            const float y = 0.18f + 0.08f * std::sin(3.14159f * t);
            const Vec3 at{r * std::sin(a), y, r * std::cos(a)};
            if (i > 0) rod(b, last, at, 0.12f + 0.18f * t, 5, kWhite);
            last = at;
        }
    }
    return b.build({.smoothDegrees = 30.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildProtectMarker() {
    MeshBuilder b;
    // An arrow pointing down at the person: a fat cone under a short shaft, a white rim
    // round its widest part so it reads against sea and sky alike.
    b.cone(0.0f, 0.5f, 0.6f, 12, kProtectPink, place({0, 0.3f, 0}));
    b.tube(0.44f, 0.56f, 0.1f, 12, kWhite, place({0, 0.62f, 0}));
    b.cylinder(0.2f, 0.5f, 10, kProtectPink, place({0, 0.92f, 0}));
    return b.build({.smoothDegrees = 0.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildGull() {
    MeshBuilder b;
    b.sphere(0.12f, 8, 5, kWhite, place({0, 0, 0}, {}, {0.9f, 0.8f, 2.2f}));
    b.sphere(0.08f, 6, 4, kWhite, place({0, 0.05f, 0.25f}));
    b.cone(0.03f, 0.0f, 0.1f, 5, kTheirOrange, place({0, 0.04f, 0.36f}, {90, 0, 0}));
    // Each wing in two pieces laid flat and bent: up at the shoulder, down at the wrist, grey
    // at its tip; the left wing is the right one mirrored.
    const Mat4 flat = place({}, {90, 0, 0});
    const Vec2 inner[] = {{0.0f, 0.12f}, {0.28f, 0.08f}, {0.28f, -0.12f}, {0.0f, -0.1f}};
    const Vec2 outer[] = {{0.0f, 0.08f}, {0.26f, 0.0f}, {0.24f, -0.1f}, {0.0f, -0.12f}};
    MeshBuilder wing;
    // `flat` acts first, laying the outline down, and then the piece is tilted about z. The inner
    // piece ends near x 0.30, y 0.09, where the outer one starts, so moving or tilting one means
    // moving the other.
    wing.extrude(inner, 0.025f, kWhite, place({0.03f, 0.02f, 0}, {0, 0, 15}) * flat);
    wing.extrude(outer, 0.02f, Color{0.5f, 0.52f, 0.56f, 1.0f},
                 place({0.29f, 0.09f, 0}, {0, 0, -12}) * flat);
    b.add(wing);
    b.add(wing, place({}, {}, {-1, 1, 1}));
    return b.build({.smoothDegrees = 30.0f, .occlusion = 0.0f});
}

}  // namespace

const std::shared_ptr<const LazyMesh>& buoy() {
    static const auto made = lazyModel(&buildBuoy);
    return made;
}
const std::shared_ptr<const LazyMesh>& seaEdgeFloat() {
    static const auto made = lazyModel(&buildSeaEdgeFloat);
    return made;
}
const std::shared_ptr<const LazyMesh>& gatePost(float height) {
    return bySize(height, 0, &buildGatePost);
}
const std::shared_ptr<const LazyMesh>& gateBanner(float width, bool finish) {
    // The finish is part of the key as well as of the lambda; without it a checkpoint and a finish
    // of equal width would share one banner.
    return bySize(width, finish ? 2 : 1, [finish](float w) { return buildGateBanner(w, finish); });
}
const std::shared_ptr<const LazyMesh>& crate() {
    static const auto made = lazyModel(&buildCrate);
    return made;
}
const std::shared_ptr<const LazyMesh>& barrel(bool wooden) {
    // Both handles are made on the first call, whichever barrel is asked for.
    static const auto wood = lazyModel([] { return buildBarrel(true); });
    static const auto steel = lazyModel([] { return buildBarrel(false); });
    return wooden ? wood : steel;
}
const std::shared_ptr<const LazyMesh>& boardingRope() {
    static const auto made = lazyModel(&buildBoardingRope);
    return made;
}
const std::shared_ptr<const LazyMesh>& radarAntenna() {
    static const auto made = lazyModel(&buildRadarAntenna);
    return made;
}
const std::shared_ptr<const LazyMesh>& latticeMast(float height) {
    return bySize(height, 3, &buildLatticeMast);
}
const std::shared_ptr<const LazyMesh>& whirlpool() {
    static const auto made = lazyModel(&buildWhirlpool);
    return made;
}
const std::shared_ptr<const LazyMesh>& protectMarker() {
    static const auto made = lazyModel(&buildProtectMarker);
    return made;
}
const std::shared_ptr<const LazyMesh>& gull() {
    static const auto made = lazyModel(&buildGull);
    return made;
}

}  // namespace tw::models
