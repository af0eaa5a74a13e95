/*
 * Models a helicopter as two meshes, body and main rotor, so that the rotor can turn while the
 * body keeps still. Each builder adds its shapes one after another to a single MeshBuilder, so the
 * hull is repainted before the parts that must keep their own colours are added. The two public
 * functions pass the builders to lazyModel once and return the same shared object on every call.
 */
#include "game/models/aircraft.h"

#include <cmath>
#include <vector>

#include "game/models/model_kit.h"

namespace tw::models {

namespace {

using namespace paint;

std::shared_ptr<const Mesh> buildHelicopterBody() {
    MeshBuilder b;
    // The cabin and tail boom through oval stations, tail to nose.
    const struct {
        // Here w is half the width at z. The last station has no width and equal heights, so its
        // whole ring falls on one point and closes the nose.
        float z, w, top, bottom;
    } stations[] = {{-4.6f, 0.12f, 0.55f, 0.25f}, {-4.2f, 0.2f, 0.5f, 0.15f},
                    {-2.0f, 0.36f, 0.6f, 0.0f},   {-1.3f, 0.9f, 0.92f, -0.8f},
                    {0.0f, 1.15f, 1.05f, -1.05f}, {2.0f, 1.05f, 0.95f, -1.05f},
                    {3.0f, 0.6f, 0.35f, -0.75f},  {3.45f, 0.0f, -0.2f, -0.2f}};
    std::vector<std::vector<Vec3>> rings;
    for (const auto& s : stations) {
        const float mid = 0.5f * (s.top + s.bottom), half = 0.5f * (s.top - s.bottom);
        std::vector<Vec3> ring;
        for (int j = 0; j < 12; ++j) {
            // Angle 0 is the oval's top and a quarter turn is +x: at z = 0, j = 0 gives (0, 1.05,
            // 0) and j = 3 gives (1.15, 0, 0). Every ring keeps this order, so equal j line up
            // from ring to ring.
            const float a = 6.2831853f * static_cast<float>(j) / 12.0f;
            ring.push_back({s.w * std::sin(a), mid + half * std::cos(a), s.z});
        }
        rings.push_back(std::move(ring));
    }
    const int cabin = b.triangleCount();
    b.loft(rings, kTheirRed);
    b.paint(
        [](Vec3 c, Vec3 n, Color now) {
            if (c.z > 1.7f && c.y > -0.15f) return kGlass;  // the canopy over the nose
            if (c.z > 0.2f && c.z < 1.5f && c.y > 0.15f && c.y < 0.7f && std::abs(n.x) > 0.7f)
                return kGlass;                   // side windows
            if (c.y < -0.62f) return kDarkTrim;  // the belly
            // Bands repeat every 0.9 m along the boom: |z| = 2.0 leaves 0.2 and turns orange, 2.5
            // leaves 0.7 and stays red.
            if (c.z < -1.6f && std::fmod(std::abs(c.z), 0.9f) < 0.3f) return kTheirOrange;
            return now;
        },
        cabin);
    // The engine on top, the rotor's shaft, the fin, the tailplane and the tail rotor.
    b.box({1.2f, 0.5f, 2.3f}, kDarkTrim, place({0, 1.15f, -0.3f}), 0.15f);
    rod(b, {0, 1.2f, 0}, {0, 1.45f, 0}, 0.14f, 8, kDarkSteel);
    const Vec2 fin[] = {{-4.65f, 0.3f}, {-3.9f, 0.55f}, {-4.3f, 1.7f}, {-4.7f, 1.7f}};
    sideView(b, fin, 0.1f, kTheirRed);
    b.box({1.8f, 0.08f, 0.5f}, kDarkTrim, place({0, 0.55f, -3.5f}), 0.03f);
    b.cylinder(0.1f, 0.2f, 8, kDarkSteel, place({-0.12f, 1.2f, -4.4f}, {0, 0, 90}));
    for (float turn : {0.0f, 90.0f})
        b.box({0.05f, 1.4f, 0.16f}, kDarkSteel, place({-0.22f, 1.2f, -4.4f}, {turn, 0, 0}), 0.02f);
    // Skids on struts.
    for (float x : {-0.85f, 0.85f}) {
        rod(b, {x, -1.45f, -1.4f}, {x, -1.45f, 1.5f}, 0.07f, 6, kDarkSteel);
        rod(b, {x, -1.45f, 1.5f}, {x, -1.25f, 1.9f}, 0.07f, 6, kDarkSteel);
        for (float z : {-0.8f, 0.9f})
            rod(b, {x * 0.7f, -0.85f, z}, {x, -1.45f, z}, 0.06f, 6, kDarkSteel);
    }
    // Stub wings with a rocket pod under each end.
    b.box({3.0f, 0.12f, 0.7f}, kDarkTrim, place({0, -0.35f, 0.2f}), 0.04f);
    for (float x : {-1.35f, 1.35f}) {
        // The pod's top, -0.58 + 0.17 = -0.41, meets the wing's underside, -0.35 - 0.06. Its front
        // end at z = 0.7 is where the nose cone begins.
        b.cylinder(0.17f, 1.0f, 8, kDarkSteel, place({x, -0.58f, 0.2f}, {90, 0, 0}));
        b.cone(0.17f, 0.0f, 0.3f, 8, kTheirOrange, place({x, -0.58f, 0.85f}, {90, 0, 0}));
    }
    // The chin gun.
    b.sphere(0.28f, 8, 5, kDarkSteel, place({0, -1.15f, 2.5f}));
    rod(b, {0, -1.25f, 2.6f}, {0, -1.25f, 3.5f}, 0.06f, 6, kGunMetal);
    return b.build(toyFinish(0.4f));
}

std::shared_ptr<const Mesh> buildHelicopterRotor() {
    MeshBuilder b;
    b.cylinder(0.28f, 0.28f, 10, kDarkSteel, place({0, 0, 0}));
    b.cone(0.12f, 0.0f, 0.2f, 8, kTheirOrange, place({0, 0.24f, 0}));
    for (float turn : {0.0f, 90.0f}) {
        b.box({9.0f, 0.07f, 0.42f}, kDarkTrim, place({0, 0.05f, 0}, {0, turn, 0}), 0.02f);
        // Bright tips, so the turning blades draw a ring a child can see.
        for (float end : {-4.2f, 4.2f}) {
            // The offset is turned by its blade's angle, with w = 1 as for any point, so the tip
            // stays on the blade. It covers 3.9 to 4.5 m from the hub, ending flush with the 9 m
            // blade.
            const Vec3 tip = Vec3(place({0, 0, 0}, {0, turn, 0}) * Vec4(end, 0.06f, 0, 1));
            b.box({0.6f, 0.08f, 0.44f}, kTheirOrange, place(tip, {0, turn, 0}));
        }
    }
    return b.build(toyFinish(0.2f));
}

}  // namespace

const std::shared_ptr<const LazyMesh>& helicopterBody() {
    static const auto made = lazyModel(&buildHelicopterBody);
    return made;
}
const std::shared_ptr<const LazyMesh>& helicopterRotor() {
    static const auto made = lazyModel(&buildHelicopterRotor);
    return made;
}

}  // namespace tw::models
