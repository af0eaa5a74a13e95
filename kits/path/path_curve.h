// PathCurve: the way a PathFollower actually travels through a list of waypoints, measured by
// distance along it. With a corner radius of 0 it is the polyline itself; with a radius, each
// corner becomes a circular arc tangent to both legs, so the heading along the way changes
// smoothly. An arc never takes more than half of either leg beside it (a short leg or a wide
// radius makes that corner's radius smaller), so arcs never overlap and the curve still
// touches every leg, at its middle at the latest. When the last waypoint equals the first the list
// is a loop: the corner there is rounded too, and the curve starts and ends in the middle of its
// arc, so going round again has neither a jump in position nor a kink in heading.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace tw {

class PathCurve {
public:
    PathCurve() = default;
    // The curve through `waypoints` with corners rounded to `cornerRadius` (0 or less: sharp).
    // Waypoints that repeat the one before are skipped.
    PathCurve(const std::vector<Vec3>& waypoints, float cornerRadius);

    // True when there is no waypoint at all.
    bool empty() const { return start_.empty() && !single_; }
    // Total length in world units (0 for a single waypoint).
    float length() const { return length_; }
    // True when the curve is a loop (last waypoint equal to the first).
    bool loops() const { return loops_; }
    // The point at `distance` from the start (clamped to the curve); `direction`, when given,
    // gets the unit direction of travel there (zero for a single waypoint).
    Vec3 pointAt(float distance, Vec3* direction = nullptr) const;

private:
    // A piece of the curve: a straight line from `origin` along `axisA`, or an arc of `radius`
    // about `origin` at angles `phi0` + s / radius, where angle phi is at
    // origin + radius * (axisA cos phi + axisB sin phi).
    struct Piece {
        bool arc = false;
        Vec3 origin{0.0f};
        Vec3 axisA{0.0f};
        Vec3 axisB{0.0f};
        float radius = 0.0f;
        float phi0 = 0.0f;
        float length = 0.0f;
    };
    // The arc of `radius` rounding `corner`, where the path arrives along unit `in` and
    // leaves along unit `out`, turning by `turn` radians.
    static Piece cornerArc(Vec3 corner, Vec3 in, Vec3 out, float radius, float turn);
    // Appends `piece` unless it has no length.
    void add(const Piece& piece);

    std::vector<Piece> pieces_;
    std::vector<float> start_;  // distance from the start of the curve to each piece
    float length_ = 0.0f;
    bool loops_ = false;
    bool single_ = false;
    Vec3 only_{0.0f};  // the waypoint, when there is just one
};

}  // namespace tw
