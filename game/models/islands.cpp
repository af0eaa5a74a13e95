/*
 * Models islands and what stands on them, mostly by stacking rings of points, lofting a skin over
 * them and then recolouring its faces by height, slope or noise. Every noise seed is fixed or
 * follows from the kind, so a model keeps its shape from run to run. The accessors at the end hand
 * out shared lazy models: one static per kind, and for sand banks a map by size behind a mutex.
 * The sand colour links onSand, the bank's mesh and sandBankTint, which have to agree.
 */
#include "game/models/islands.h"

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "game/models/model_kit.h"

namespace tw::models {

namespace {

using namespace paint;

constexpr float kTwoPi = 6.2831853f;
constexpr float kPlateau = 3.5f;  // the ground collider's top, metres
// Points in each ring of the ground. All rings have the same number at the same angles, so that
// point i of one lies outward from point i of the last.
constexpr int kAround = 48;

// The plateau's edge at angle `a`: a rounded square of half-width 0.7 (the collider's).
float plateauEdge(float a) {
    // The higher the power, the squarer the outline. At 0 degrees the edge is 0.7 out; at 45
    // degrees the sum is 0.25 and the edge 0.7 / 0.794 = 0.88, where a sharp corner would be at
    // 0.99. Sine and cosine are never both zero, so the division holds.
    constexpr float kPower = 6.0f;
    const float c = std::pow(std::abs(std::cos(a)), kPower);
    const float s = std::pow(std::abs(std::sin(a)), kPower);
    return 0.7f / std::pow(c + s, 1.0f / kPower);
}

std::shared_ptr<const Mesh> buildIslandGround(int kind) {
    const auto seed = static_cast<std::uint32_t>(11 + 7 * kind);
    // Rings from the middle outwards and down: out past the plateau's edge (in radii), their
    // height in metres, and how much the sea has worn the shore there.
    const struct {
        // The first five rings all lie on the plateau, at its middle, a quarter, half, three
        // quarters and its edge. They cut the flat top into faces small enough for the grass to be
        // coloured in patches.
        float out, y, wear;
    } rings[] = {{0.0f, kPlateau, 0.0f},   {-0.25f, kPlateau, 0.0f}, {-0.5f, kPlateau, 0.0f},
                 {-0.75f, kPlateau, 0.0f}, {0.0f, kPlateau, 0.0f},   {0.035f, 1.8f, 0.015f},
                 {0.09f, 0.9f, 0.03f},     {0.15f, 0.0f, 0.045f},    {0.22f, -1.2f, 0.045f},
                 {0.26f, -3.0f, 0.04f}};
    std::vector<std::vector<Vec3>> loops;
    for (std::size_t k = 0; k < std::size(rings); ++k) {
        const auto& r = rings[k];
        std::vector<Vec3> loop;
        for (int i = 0; i < kAround; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / kAround;
            const Vec3 dir{std::sin(a), 0.0f, std::cos(a)};
            // Noise is read at the direction, not the angle, so the shore closes without a seam.
            // All rings read the same values, so a bulge runs down the whole beach.
            const float wear = r.wear * valueNoise(dir * 2.5f, seed);
            // The first ring is the plateau's middle; a negative `out` is a share of the way
            // out to its edge.
            const float radius = k == 0         ? 0.0f
                                 : r.out < 0.0f ? -r.out * plateauEdge(a)
                                                : plateauEdge(a) + r.out + wear;
            // Only x and z carry the radius. The height stays in metres, because the drawing
            // scales the island across but not up.
            loop.push_back(dir * radius + Vec3{0.0f, r.y, 0.0f});
        }
        loops.push_back(std::move(loop));
    }
    MeshBuilder b;
    b.loft(loops, kSand);
    // The order of the tests matters: level faces at the top become grass first, then whatever is
    // left above 1.85 m is the steep bank. Below y 0 the sand is wet; the beach between keeps the
    // loft's colour.
    b.paint([seed](Vec3 c, Vec3 n, Color now) {
        if (c.y > kPlateau - 0.05f && n.y > 0.9f)
            return valueNoise(c * 3.0f, seed) > 0.25f ? kDarkGrass : kGrass;
        if (c.y > 1.85f) return kDarkGrass;
        if (c.y < 0.0f) return kWetSand;
        return now;
    });
    return b.build({.smoothDegrees = 30.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildIslandHill() {
    std::vector<std::vector<Vec3>> loops;
    constexpr int kRings = 5;
    for (int k = 0; k <= kRings; ++k) {
        const float t = static_cast<float>(k) / kRings;  // 0 at the top
        std::vector<Vec3> loop;
        for (int i = 0; i < 20; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / 20.0f;
            const Vec3 dir{std::sin(a), 0.0f, std::cos(a)};
            const float radius = k == 0 ? 0.0f : t * (1.0f + 0.15f * valueNoise(dir * 2.0f, 5));
            // A dome: 4.7 m at the top, where t is 0, and -0.3 m at the rim, which sinks the edge
            // into the ground so that no gap shows. The first ring shrinks to a point and closes
            // the top.
            loop.push_back(dir * radius + Vec3{0.0f, 5.0f * (1.0f - t * t) - 0.3f, 0.0f});
        }
        loops.push_back(std::move(loop));
    }
    MeshBuilder b;
    b.loft(loops, kGrass);
    b.paint(
        [](Vec3 c, Vec3, Color now) { return valueNoise(c * 3.0f, 9) > 0.35f ? kDarkGrass : now; });
    return b.build({.smoothDegrees = 40.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildPalmTree(int kind) {
    // Only kind 1 is the tall, straighter palm; other values give the low one that leans further.
    const float height = kind == 1 ? 7.5f : 6.0f;
    const float lean = kind == 1 ? 0.8f : 1.4f;
    MeshBuilder b;
    // The trunk, curving over in rings that alternate two browns.
    const auto spine = [&](float t) { return Vec3{lean * t * t, height * t, 0.0f}; };
    std::vector<std::vector<Vec3>> rings;
    constexpr int kRings = 9;
    for (int k = 0; k <= kRings; ++k) {
        const float t = static_cast<float>(k) / kRings;
        const float r = 0.24f - 0.1f * t;
        std::vector<Vec3> ring;
        for (int j = 0; j < 7; ++j) {
            const float a = kTwoPi * static_cast<float>(j) / 7.0f;
            // Rings stay level instead of tilting with the curve, so each lies at one height,
            // which the stripes below rely on.
            ring.push_back(spine(t) + Vec3{r * std::cos(a), 0.0f, r * std::sin(a)});
        }
        rings.push_back(std::move(ring));
    }
    // Marks where the trunk's triangles begin. The painting has to come before the fronds are
    // added, since it colours everything from this mark on.
    const int trunk = b.triangleCount();
    b.loft(rings, kWood);
    b.paint(
        [height](Vec3 c, Vec3, Color now) {
            // The trunk's height grows evenly with t, so this number is the section a face lies
            // in: on the 6 m palm a face at 1 m gives 1.5, section 1, which is dark.
            return static_cast<int>(c.y / height * kRings) % 2 ? kDarkWood : now;
        },
        trunk);
    const Vec3 top = spine(1.0f);
    // Fronds: each a leaf lofted out along a drooping curve to its tip.
    constexpr int kFronds = 7;
    for (int f = 0; f < kFronds; ++f) {
        // Seven fronds evenly round the top; kind 1 turns them by 0.3 of a gap, so that the two
        // palms do not match.
        const float a = kTwoPi * (static_cast<float>(f) + 0.3f * kind) / kFronds;
        const Vec3 out{std::cos(a), 0.0f, std::sin(a)};
        const Vec3 across{-out.z, 0.0f, out.x};
        const float length = 2.4f + 0.3f * std::sin(3.0f * a);
        std::vector<std::vector<Vec3>> leaf;
        for (int k = 0; k <= 4; ++k) {
            const float t = static_cast<float>(k) / 4.0f;
            // The frond lifts slightly near the trunk and then droops, to 1 m below the top at its
            // tip.
            const Vec3 at = top + out * (length * t) + Vec3{0, 0.5f * t - 1.5f * t * t, 0};
            // Half the leaf's width: 0.2 m at the stem, widest near the middle. At the tip width
            // and thickness are set to zero outright, so that the leaf ends in a point.
            const float w = k == 4 ? 0.0f : 0.45f * std::sin(3.14159f * (0.15f + 0.85f * t));
            const float thick = k == 4 ? 0.0f : 0.05f;
            leaf.push_back(
                {at - across * w, at + Vec3{0, thick, 0}, at + across * w, at - Vec3{0, thick, 0}});
        }
        b.loft(leaf, f % 2 ? kLeaf : kGrass);
    }
    for (int i = 0; i < 3; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / 3.0f;
        b.sphere(0.16f, 6, 4, kDarkWood,
                 place(top + Vec3{0.22f * std::cos(a), -0.25f, 0.22f * std::sin(a)}));
    }
    return b.build(toyFinish(0.4f));
}

std::shared_ptr<const Mesh> buildRock(int kind) {
    MeshBuilder b;
    // The centre is 0.35 m up, less than the rock's half height (0.65 or 0.8), so its underside is
    // sunk in the ground.
    b.sphere(1.0f, 7, 5, kRock,
             place({0, 0.35f, 0}, {0, 30.0f * kind, 0},
                   kind ? Vec3{1.1f, 0.8f, 0.8f} : Vec3{1.0f, 0.65f, 1.2f}));
    // Roughening comes before painting, because the paint picks the lighter top by the slope of
    // the finished faces.
    b.roughen(0.28f, 0.7f, static_cast<std::uint32_t>(3 + kind));
    b.paint([](Vec3, Vec3 n, Color now) {
        return n.y > 0.65f ? Color{0.68f, 0.66f, 0.62f, 1.0f} : now;
    });
    return b.build({.smoothDegrees = 0.0f, .occlusion = 0.0f});
}

std::shared_ptr<const Mesh> buildHut() {
    MeshBuilder b;
    // The stilts start 0.2 m below ground and end inside the floor, whose underside is at 0.55 m.
    for (float x : {-1.2f, 1.2f}) {
        for (float z : {-1.0f, 1.0f})
            rod(b, {x, -0.2f, z}, {x, 0.6f, z}, 0.1f, 6, kDarkWood);
    }
    b.box({2.8f, 0.2f, 2.4f}, kDarkWood, place({0, 0.65f, 0}), 0.04f);
    b.box({2.5f, 1.8f, 2.1f}, kWood, place({0, 1.65f, 0}), 0.06f);
    b.box({0.7f, 1.3f, 0.06f}, kDarkWood, place({0.4f, 1.4f, 1.06f}));
    b.box({0.5f, 0.45f, 0.06f}, kGlass, place({-0.6f, 1.8f, 1.06f}));
    // The thatch in two layers, its eaves well out over the walls.
    b.cone(2.4f, 0.0f, 1.6f, 4, kStraw, place({0, 3.3f, 0}, {0, 45, 0}, {1.0f, 1.0f, 0.85f}));
    // The upper layer begins at 3.15 m, inside the lower one's height but wider than it is there,
    // so its eaves show as a step. Both take the same turn and squeeze to keep their sides
    // parallel.
    b.cone(2.0f, 0.0f, 1.2f, 4, Color{0.78f, 0.62f, 0.32f, 1.0f},
           place({0, 3.75f, 0}, {0, 45, 0}, {1.0f, 1.0f, 0.85f}));
    b.box({0.9f, 0.12f, 1.2f}, kDarkWood, place({0.4f, 0.55f, 1.75f}, {-20, 0, 0}));  // steps
    return b.build(toyFinish(0.5f));
}

constexpr Color kSandTint{0.85f, 0.78f, 0.55f, 1.0f};  // the bank's material (see the scene)

// A colour as it shows on a material of sand: divided by the sand it will be multiplied by.
Color onSand(Color c) {
    // A grey of 0.5 becomes 0.59, 0.64, 0.91, and the material brings it back to 0.5. A channel
    // brighter than the sand's would need more than 1 and is capped, so it shows as the sand's
    // own.
    return glm::min(Color{c.r / kSandTint.r, c.g / kSandTint.g, c.b / kSandTint.b, 1.0f},
                    Color{1.0f});
}

// Only x and z of `size` count; the height is fixed at 1 m, from -0.5 to 0.5.
std::shared_ptr<const Mesh> buildSandBank(Vec3 size) {
    const float hx = 0.5f * size.x, hz = 0.5f * size.z;
    // A rounded slab whose top rises a little in the middle, its rim worn uneven.
    const struct {
        float out, y;
    } rings[] = {{0.0f, 0.5f}, {0.6f, 0.5f}, {0.85f, 0.42f}, {1.0f, 0.0f}, {1.0f, -0.5f}};
    std::vector<std::vector<Vec3>> loops;
    for (const auto& r : rings) {
        std::vector<Vec3> loop;
        for (int i = 0; i < 24; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / 24.0f;
            const float c = std::cos(a), s = std::sin(a);
            // Pushes the circle out towards a rounded rectangle: 1 on the axes and 1.19 at 45
            // degrees, which puts that point at 0.84 of both half sizes.
            const float square =
                1.0f / std::pow(std::pow(std::abs(c), 4.0f) + std::pow(std::abs(s), 4.0f), 0.25f);
            const float wear = 1.0f + 0.06f * valueNoise({c * 2.0f, 0.0f, s * 2.0f}, 21);
            const float k = r.out * square * wear;
            loop.push_back({hx * k * c, r.y, hz * k * s});
        }
        loops.push_back(std::move(loop));
    }
    MeshBuilder b;
    // White, so that the material's sand colour comes through unchanged.
    b.loft(loops, kColorWhite);
    // Two rocks breaking the surface, so that a child sees the shallows.
    for (int i = 0; i < 2; ++i) {
        // The rocks' places scale with the bank but their size does not. Their tops, before
        // roughening, are at about 1.26 m, over a water surface at 0.7.
        const Vec3 at{(i ? 0.25f : -0.2f) * hx, 0.45f, (i ? -0.2f : 0.3f) * hz};
        // Limits the roughening to this rock; without it the sand and the first rock would be
        // roughened again.
        const int from = b.triangleCount();
        b.sphere(0.9f, 6, 4, onSand(kRock), place(at, {0, 40.0f * i, 0}, {1.2f, 0.9f, 1.0f}));
        b.roughen(0.2f, 0.6f, static_cast<std::uint32_t>(30 + i), from);
    }
    return b.build({.smoothDegrees = 25.0f, .occlusion = 0.0f});
}

}  // namespace

const std::shared_ptr<const LazyMesh>& islandGround(int kind) {
    // One entry for each kind: if kIslandKinds grows without a new entry here, the extra places
    // hold null pointers.
    static const std::shared_ptr<const LazyMesh> made[kIslandKinds] = {
        lazyModel([] { return buildIslandGround(0); }),
        lazyModel([] { return buildIslandGround(1); })};
    // The added kIslandKinds brings negative kinds into range: -1 gives -1 + 2 = 1.
    return made[static_cast<std::size_t>(((kind % kIslandKinds) + kIslandKinds) % kIslandKinds)];
}
const std::shared_ptr<const LazyMesh>& islandHill() {
    static const auto made = lazyModel(&buildIslandHill);
    return made;
}
const std::shared_ptr<const LazyMesh>& palmTree(int kind) {
    static const auto low = lazyModel([] { return buildPalmTree(0); });
    static const auto tall = lazyModel([] { return buildPalmTree(1); });
    return kind == 1 ? tall : low;
}
const std::shared_ptr<const LazyMesh>& rock(int kind) {
    static const auto round = lazyModel([] { return buildRock(0); });
    static const auto flat = lazyModel([] { return buildRock(1); });
    return kind == 1 ? flat : round;
}
const std::shared_ptr<const LazyMesh>& hut() {
    static const auto made = lazyModel(&buildHut);
    return made;
}
const std::shared_ptr<const LazyMesh>& sandBank(Vec3 size) {
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::shared_ptr<const LazyMesh>> made;
    // Sizes are told apart to 10 cm: banks of 30.01 and 30.04 m share the model of whichever was
    // asked for first.
    const std::pair<int, int> key{static_cast<int>(std::lround(size.x * 10.0f)),
                                  static_cast<int>(std::lround(size.z * 10.0f))};
    std::lock_guard lock(mutex);
    // A std::map leaves its entries in place as others are added, and none is erased here, so the
    // reference stays good after the lock is released.
    auto& model = made[key];
    // The size is captured by value, since the builder may run after this call has returned.
    if (!model) model = lazyModel([size] { return buildSandBank(size); });
    return model;
}
// The material must use this very colour, or the rocks' colours, divided by it in onSand, come out
// wrong.
Vec4 sandBankTint() {
    return kSandTint;
}

}  // namespace tw::models
