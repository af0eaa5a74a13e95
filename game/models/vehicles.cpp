/*
 * Builds the toy-like meshes of the tank, car, rider's board, wheels and ball out of simple
 * solids. Each builder in the unnamed namespace fills a local MeshBuilder and returns the mesh it
 * makes, keeping no state between calls. The accessors at the end pass a builder's address, not
 * its result, to lazyModel and hold on to the handle they get back. Angles given to place are in
 * degrees. The tank and the board face +z and the car +x, while both wheel pairs have their axle
 * along y.
 */
#include "game/models/vehicles.h"

#include "game/models/model_kit.h"

namespace tw::models {

namespace {

using namespace paint;

constexpr Color kCarPaint{1.0f, 0.55f, 0.1f, 1.0f};

// Tracks and hull are side outlines in (z, y), given a width across x. A track 0.72 m wide centred
// at 1.64 spans 1.28 to 2.0, so it laps 2 cm into the hull, whose half width is 1.3, and brings
// the tank to 4 m.
std::shared_ptr<const Mesh> buildTankBody() {
    MeshBuilder b;
    const Vec2 track[] = {{-3.0f, -0.3f}, {-2.7f, -0.78f}, {2.7f, -0.78f},
                          {3.05f, -0.3f}, {2.75f, 0.1f},   {-2.75f, 0.1f}};
    for (float side : {-1.0f, 1.0f}) {
        sideView(b, track, 0.72f, kRubber, side * 1.64f);
        for (int i = 0; i < 5; ++i) {
            const float z = -2.2f + 1.1f * i;
            // The turn about z lays the wheel's axis across the tank. It spans 1.98 to 2.06 m, so
            // it starts inside the track and stands 6 cm out of it.
            b.cylinder(0.27f, 0.08f, 10, kSteel, place({side * 2.02f, -0.42f, z}, {0, 0, 90}));
            b.cylinder(0.1f, 0.1f, 8, kDarkSteel, place({side * 2.07f, -0.42f, z}, {0, 0, 90}));
        }
        b.box({0.86f, 0.08f, 6.2f}, kDarkTrim, place({side * 1.64f, 0.14f, 0}), 0.02f);
    }
    const Vec2 hullSide[] = {{-2.95f, -0.35f}, {2.4f, -0.35f}, {3.0f, -0.05f},
                             {2.2f, 0.75f},    {-2.7f, 0.75f}, {-3.0f, 0.45f}};
    sideView(b, hullSide, 2.6f, kTheirRed);
    for (int i = 0; i < 4; ++i)
        b.box({1.6f, 0.05f, 0.12f}, kDarkTrim, place({0, 0.77f, -2.4f + 0.3f * i}));
    for (float x : {-0.9f, 0.9f})
        b.cylinder(0.12f, 0.1f, 8, kMarker, place({x, 0.45f, 2.62f}, {90, 0, 0}));
    return b.build(toyFinish(0.4f));
}

std::shared_ptr<const Mesh> buildTankTurret() {
    // Made about the pivot, then moved back to the barrel's hold 1.5 m ahead of it.
    MeshBuilder turret;
    // Pairs of radius and height: the zero radius at both ends closes the shape on its axis.
    const Vec2 body[] = {
        {0.0f, -0.45f}, {1.3f, -0.45f}, {1.38f, -0.1f}, {1.1f, 0.36f}, {0.0f, 0.42f}};
    // Eight sides step by 45 degrees, so 22.5 turns the body by half a side. The ring below needs
    // the same turn and stretch to follow the body's facets.
    turret.revolve(body, 8, kTheirRed, place({0, 0, 0}, {0, 22.5f, 0}, {1, 1, 1.15f}));
    turret.tube(1.28f, 1.42f, 0.12f, 8, kDarkTrim,
                place({0, -0.38f, 0}, {0, 22.5f, 0}, {1, 1, 1.15f}));
    turret.box({1.6f, 0.6f, 0.8f}, kTheirRed, place({0, 0.0f, -1.45f}), 0.1f);
    turret.box({0.9f, 0.6f, 0.5f}, kDarkTrim, place({0, 0.0f, 1.35f}), 0.1f);
    rod(turret, {0, 0.02f, 1.5f}, {0, 0.02f, 4.4f}, 0.13f, 8, kGunMetal);
    turret.cylinder(0.2f, 0.4f, 8, kGunMetal, place({0, 0.02f, 4.35f}, {90, 0, 0}));
    turret.cylinder(0.34f, 0.3f, 10, kDarkTrim, place({0.5f, 0.55f, -0.3f}));
    turret.sphere(0.2f, 8, 4, kTheirOrange, place({0.5f, 0.72f, -0.3f}, {}, {1, 0.5f, 1}));
    rod(turret, {-0.8f, 0.3f, -0.9f}, {-0.8f, 2.0f, -1.0f}, 0.025f, 4, kDarkTrim);
    MeshBuilder b;
    // Takes the gun's near end from z 1.5 to 0 and its far end from 4.4 to 2.9. A part added
    // straight to b would miss this shift.
    b.add(turret, place({0, 0, -1.5f}));
    return b.build(toyFinish(0.35f));
}

std::shared_ptr<const Mesh> buildCarBody() {
    MeshBuilder b;
    b.box({3.4f, 0.45f, 1.6f}, kCarPaint, place({0, -0.16f, 0}), 0.12f);
    b.box({3.6f, 0.36f, 2.0f}, kCarPaint, place({0, 0.1f, 0}), 0.14f);
    const Vec2 cabin[] = {{-1.3f, 0.24f}, {0.9f, 0.24f}, {0.42f, 0.64f}, {-1.05f, 0.64f}};
    frontView(b, cabin, 1.6f, kWhite);
    // Windows a hair proud of the cabin, the windscreen leaning back with it.
    for (float side : {-1.0f, 1.0f})
        b.box({1.5f, 0.26f, 0.04f}, kGlass, place({-0.3f, 0.45f, side * 0.8f}), 0.02f);
    // The cabin's front edge runs from (0.9, 0.24) to (0.42, 0.64): its middle is at x 0.66 and it
    // leans by atan(0.48 / 0.4), about 50 degrees. The pane's place and angle follow from that, so
    // they must change with the outline.
    b.box({0.04f, 0.3f, 1.4f}, kGlass, place({0.67f, 0.44f, 0}, {0, 0, 50}), 0.01f);
    b.box({0.04f, 0.26f, 1.4f}, kGlass, place({-1.18f, 0.44f, 0}, {0, 0, -25}), 0.01f);
    // A white stripe over it, bumpers, headlights and tail lights.
    b.box({3.62f, 0.04f, 0.36f}, kWhite, place({0, 0.285f, 0}));
    b.box({0.16f, 0.2f, 2.02f}, kRubber, place({1.82f, -0.12f, 0}), 0.05f);
    b.box({0.16f, 0.2f, 2.02f}, kRubber, place({-1.82f, -0.12f, 0}), 0.05f);
    for (float z : {-0.7f, 0.7f}) {
        b.box({0.06f, 0.14f, 0.3f}, Color{1.0f, 0.98f, 0.75f, 1.0f}, place({1.81f, 0.12f, z}));
        b.box({0.06f, 0.12f, 0.28f}, kTheirRed, place({-1.81f, 0.12f, z}));
    }
    return b.build(toyFinish(0.35f));
}

std::shared_ptr<const Mesh> buildCarWheels() {
    MeshBuilder b;
    rod(b, {0, -0.9f, 0}, {0, 0.9f, 0}, 0.06f, 6, kDarkSteel);
    for (float y : {-0.92f, 0.92f}) {
        b.cylinder(0.4f, 0.32f, 14, kRubber, place({0, y, 0}));
        // The hub is 2 cm wider than the tyre and so shows by 1 cm on each face. The mark is wider
        // again and sits off the axis, so it circles as the wheel turns.
        b.cylinder(0.22f, 0.34f, 10, kWhite, place({0, y, 0}));
        // A mark on the hub, so a child sees the wheels turn.
        b.box({0.12f, 0.36f, 0.12f}, kTheirOrange, place({0.12f, y, 0}));
    }
    return b.build(toyFinish(0.15f));
}

std::shared_ptr<const Mesh> buildHoverBoard() {
    MeshBuilder b;
    // The deck's plan, round at both ends, laid in (x, -z) and stood up flat.
    std::vector<Vec2> plan;
    // One half circle round z 0.7, then one round -0.7, joined by straight sides: 0.7 + 0.4 gives
    // 1.1 m each way. The minus cancels the turn in extrude, which sends the outline's y to -z.
    for (int i = 0; i <= 8; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 8.0f;
        plan.push_back({0.4f * std::cos(a), -(0.7f + 0.4f * std::sin(a))});
    }
    for (int i = 0; i <= 8; ++i) {
        const float a = 3.14159265f * (1.0f + static_cast<float>(i) / 8.0f);
        plan.push_back({0.4f * std::cos(a), -(-0.7f + 0.4f * std::sin(a))});
    }
    b.extrude(plan, 0.1f, kOurBlue, place({0, 0, 0}, {-90, 0, 0}));
    b.box({0.14f, 0.02f, 1.9f}, kWhite, place({0, 0.055f, 0}));
    b.box({0.6f, 0.02f, 0.5f}, kOurGreen, place({0, 0.055f, -0.45f}));
    b.box({0.6f, 0.02f, 0.5f}, kOurGreen, place({0, 0.055f, 0.45f}));
    for (float z : {-0.8f, 0.8f})
        b.box({0.5f, 0.1f, 0.14f}, kSteel, place({0, -0.09f, z}), 0.02f);  // the trucks
    return b.build(toyFinish(0.2f));
}

std::shared_ptr<const Mesh> buildBoardWheels() {
    MeshBuilder b;
    rod(b, {0, -0.34f, 0}, {0, 0.34f, 0}, 0.03f, 6, kSteel);
    for (float y : {-0.36f, 0.36f}) {
        b.cylinder(0.15f, 0.13f, 12, kOurGreen, place({0, y, 0}));
        b.box({0.05f, 0.14f, 0.05f}, kWhite, place({0.08f, y, 0}));
    }
    return b.build(toyFinish(0.1f));
}

std::shared_ptr<const Mesh> buildRollingBall() {
    MeshBuilder b;
    b.sphere(0.5f, 12, 8, kWhite);
    // Six sectors of 60 degrees about y alternate. At -45 degrees floor gives -1, whose remainder
    // is -1 and still counts as true, so the pattern holds across zero: sectors -3, -1 and 1 turn
    // blue and the others stay white.
    b.paint([](Vec3 c, Vec3, Color now) {
        const float a = std::atan2(c.x, c.z);
        return static_cast<int>(std::floor(a / 1.0471976f)) % 2 ? kOurBlue : now;
    });
    return b.build({.smoothDegrees = 40.0f, .occlusion = 0.0f});
}

}  // namespace

// The local static is made on the first call, once even with several threads, and later calls
// return the same handle. The other accessors work alike.
const std::shared_ptr<const LazyMesh>& tankBody() {
    static const auto made = lazyModel(&buildTankBody);
    return made;
}
const std::shared_ptr<const LazyMesh>& tankTurret() {
    static const auto made = lazyModel(&buildTankTurret);
    return made;
}
const std::shared_ptr<const LazyMesh>& carBody() {
    static const auto made = lazyModel(&buildCarBody);
    return made;
}
const std::shared_ptr<const LazyMesh>& carWheels() {
    static const auto made = lazyModel(&buildCarWheels);
    return made;
}
const std::shared_ptr<const LazyMesh>& hoverBoard() {
    static const auto made = lazyModel(&buildHoverBoard);
    return made;
}
const std::shared_ptr<const LazyMesh>& boardWheels() {
    static const auto made = lazyModel(&buildBoardWheels);
    return made;
}
const std::shared_ptr<const LazyMesh>& rollingBall() {
    static const auto made = lazyModel(&buildRollingBall);
    return made;
}

}  // namespace tw::models
