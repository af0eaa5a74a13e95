/*
 * Shared helpers that add parts to a caller's MeshBuilder: rods between two points, extruded
 * outlines, and boat hulls with their rails. They keep no state, so the order of calls matters
 * only for the triangles already in the builder. A hull is described by stations along z, which
 * `hull` lofts and which stationAt interpolates for both its paint and hullRails.
 */
#include "game/models/model_kit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace tw::models {

std::shared_ptr<const LazyMesh> lazyModel(std::function<std::shared_ptr<const Mesh>()> make) {
    return std::make_shared<const LazyMesh>(std::move(make));
}

MeshFinish toyFinish(float occlusionRadius) {
    return {.smoothDegrees = 35.0f, .occlusion = 0.55f, .occlusionRadius = occlusionRadius};
}

void rod(MeshBuilder& b, Vec3 from, Vec3 to, float radius, int segments, Color color) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    // A rod without length has no direction, and dividing by zero would spoil the mesh, so nothing
    // is added.
    if (length <= 1e-5f) return;
    const Vec3 dir = d / length;
    // The turn that stands the upright cylinder along the rod.
    Quat turn = kQuatIdentity;
    const float up = glm::dot(kVecUp, dir);
    // Straight up or down, the cross product below is nearly zero and gives no axis to turn about.
    // Down gets a half turn about x, up needs no turn.
    if (up < -0.9999f) {
        turn = glm::angleAxis(glm::pi<float>(), kVecRight);
    } else if (up < 0.9999f) {
        turn = glm::angleAxis(std::acos(up), glm::normalize(glm::cross(kVecUp, dir)));
    }
    const Mat4 at = glm::translate(Mat4{1.0f}, (from + to) * 0.5f) * glm::mat4_cast(turn);
    b.cylinder(radius, length, segments, color, at);
}

void sideView(MeshBuilder& b, std::span<const Vec2> zy, float width, Color color, float x) {
    // Turned a quarter about y, the outline's x runs along z and its depth across x.
    b.extrude(zy, width, color, place({x, 0.0f, 0.0f}, {0.0f, -90.0f, 0.0f}));
}

void frontView(MeshBuilder& b, std::span<const Vec2> xy, float depth, Color color, float z) {
    b.extrude(xy, depth, color, place({0.0f, 0.0f, z}));
}

// Needs at least one station, in order of rising z. Beyond the ends it returns the end station.
// Between z 0 and 4 with half beams 1 and 2, z 1 gives t 0.25 and a half beam of 1.25.
HullStation stationAt(std::span<const HullStation> stations, float z) {
    if (z <= stations.front().z) return stations.front();
    for (std::size_t i = 1; i < stations.size(); ++i) {
        const HullStation& a = stations[i - 1];
        const HullStation& c = stations[i];
        if (z <= c.z) {
            const float t = (z - a.z) / std::max(c.z - a.z, 1e-5f);
            return {z, a.halfBeam + (c.halfBeam - a.halfBeam) * t, a.deck + (c.deck - a.deck) * t,
                    a.keel + (c.keel - a.keel) * t};
        }
    }
    return stations.back();
}

void hull(MeshBuilder& b, std::span<const HullStation> stations, const HullPaint& colours) {
    std::vector<std::vector<Vec3>> rings;
    for (const HullStation& s : stations) {
        const float depth = s.deck - s.keel;
        // The trim takes at most 40% of the depth, so that it stays above the chine on a shallow
        // hull: at 0.5 m deep, a trim of 0.3 becomes 0.2.
        const float trim = s.deck - std::min(colours.trimDepth, 0.4f * depth);
        const float chine = s.keel + colours.chine * depth;
        const float w = s.halfBeam;
        // Round the section: deck edge, under the trim, the chine, the keel, and back up.
        rings.push_back({{-w, s.deck, s.z},
                         {-w * 0.98f, trim, s.z},
                         {-w * 0.84f, chine, s.z},
                         {0.0f, s.keel, s.z},
                         {w * 0.84f, chine, s.z},
                         {w * 0.98f, trim, s.z},
                         {w, s.deck, s.z}});
    }
    // Remembers where the hull starts, so that painting leaves parts already in the builder alone.
    const int first = b.triangleCount();
    b.loft(rings, colours.side);
    b.paint(
        [&](Vec3 c, Vec3 n, Color now) {
            const HullStation s = stationAt(stations, c.z);
            const float depth = std::max(s.deck - s.keel, 1e-3f);
            const float t = (c.y - s.keel) / depth;
            // First match wins: deck, transom, trim, then bottom. The 0.01 margins below catch
            // faces lying right on a border.
            if (n.y > 0.6f && t > 0.9f) return colours.deck;
            if (std::abs(n.z) > 0.95f) return colours.side;  // the transom
            if (t > 1.0f - std::min(colours.trimDepth, 0.4f * depth) / depth - 0.01f)
                return colours.trim;
            if (t < colours.chine + 0.01f) return colours.bottom;
            return now;
        },
        first);
}

void hullRails(MeshBuilder& b, std::span<const HullStation> stations, float height,
               float postSpacing, float fromZ, float toZ, Color color) {
    // At least two posts, as the spacing below divides by posts - 1. A 10 m rail at 2 m gets 6.
    const int posts = std::max(2, static_cast<int>(std::round((toZ - fromZ) / postSpacing)) + 1);
    for (float side : {-1.0f, 1.0f}) {
        Vec3 last{0.0f};
        for (int i = 0; i < posts; ++i) {
            const float z = fromZ + (toZ - fromZ) * static_cast<float>(i) / (posts - 1);
            const HullStation s = stationAt(stations, z);
            // Posts follow the hull's own width and deck height, 6 cm in from the edge.
            const Vec3 foot{side * (s.halfBeam - 0.06f), s.deck, z};
            const Vec3 top = foot + Vec3{0.0f, height, 0.0f};
            rod(b, foot, top, 0.035f, 5, color);
            if (i > 0) rod(b, last, top, 0.045f, 5, color);
            last = top;
        }
    }
}

}  // namespace tw::models
