#include "kits/path/path_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tw {

namespace {

constexpr float kSamePoint = 1e-5f;  // waypoints closer than this are one
constexpr float kStraight = 1e-4f;   // a turn of fewer radians than this is no corner
// A turn this close to straight back has no arc to sweep (the boat goes back the way it came).
constexpr float kReversal = std::numbers::pi_v<float> - 1e-3f;

}  // namespace

PathCurve::PathCurve(const std::vector<Vec3>& waypoints, float cornerRadius) {
    std::vector<Vec3> pts;
    for (const Vec3& p : waypoints) {
        if (pts.empty() || glm::length(p - pts.back()) > kSamePoint) pts.push_back(p);
    }
    if (pts.empty()) return;
    if (pts.size() == 1) {
        single_ = true;
        only_ = pts.front();
        return;
    }
    loops_ = pts.size() >= 3 && glm::length(pts.back() - pts.front()) <= kSamePoint;
    if (loops_) pts.pop_back();  // the ring's corners, each once
    const std::size_t n = pts.size();
    const std::size_t legs = loops_ ? n : n - 1;
    auto legDir = [&](std::size_t i) { return glm::normalize(pts[(i + 1) % n] - pts[i]); };
    auto legLength = [&](std::size_t i) { return glm::length(pts[(i + 1) % n] - pts[i]); };

    // Each waypoint's rounding: its radius, turn angle and how far along each leg the arc
    // starts and ends (0 where the corner stays sharp, as at the ends of an open path).
    std::vector<float> radius(n, 0.0f), turn(n, 0.0f), tangent(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        if (!loops_ && (i == 0 || i == n - 1)) continue;
        const std::size_t in = (i + n - 1) % n;
        const float cosTurn = std::clamp(glm::dot(legDir(in), legDir(i)), -1.0f, 1.0f);
        turn[i] = std::acos(cosTurn);
        if (cornerRadius <= 0.0f || turn[i] < kStraight || turn[i] > kReversal) continue;
        const float halfTan = std::tan(turn[i] * 0.5f);
        tangent[i] = std::min(cornerRadius * halfTan, 0.5f * std::min(legLength(in), legLength(i)));
        radius[i] = tangent[i] / halfTan;
    }

    auto arcAt = [&](std::size_t i) {
        return cornerArc(pts[i], legDir((i + n - 1) % n), legDir(i), radius[i], turn[i]);
    };
    if (loops_ && tangent[0] > 0.0f) {  // start halfway round the first corner
        Piece second = arcAt(0);
        second.length *= 0.5f;
        second.phi0 = turn[0] * 0.5f;
        add(second);
    }
    for (std::size_t i = 0; i < legs; ++i) {
        const std::size_t next = (i + 1) % n;
        const Vec3 dir = legDir(i);
        add(Piece{.origin = pts[i] + dir * tangent[i],
                  .axisA = dir,
                  .length = legLength(i) - tangent[i] - tangent[next]});
        if (tangent[next] <= 0.0f) continue;
        Piece arc = arcAt(next);
        if (next == 0) arc.length *= 0.5f;  // the loop's end: halfway round the first corner
        add(arc);
    }
}

PathCurve::Piece PathCurve::cornerArc(Vec3 corner, Vec3 in, Vec3 out, float radius, float turn) {
    // The arc leaves the incoming leg at its tangent point, heading along `in`, and bends
    // towards `inward`, the side the path turns to.
    const Vec3 inward = glm::normalize(out - in * glm::dot(in, out));
    const Vec3 enter = corner - in * (radius * std::tan(turn * 0.5f));
    return Piece{.arc = true,
                 .origin = enter + inward * radius,
                 .axisA = -inward,
                 .axisB = in,
                 .radius = radius,
                 .length = radius * turn};
}

void PathCurve::add(const Piece& piece) {
    if (piece.length <= kSamePoint) return;
    start_.push_back(length_);
    pieces_.push_back(piece);
    length_ += piece.length;
}

Vec3 PathCurve::pointAt(float distance, Vec3* direction) const {
    if (direction) *direction = Vec3{0.0f};
    if (single_) return only_;
    if (pieces_.empty()) return Vec3{0.0f};
    distance = std::clamp(distance, 0.0f, length_);
    const auto it = std::upper_bound(start_.begin(), start_.end(), distance);
    const std::size_t k =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - start_.begin(), 1)) - 1;
    const Piece& p = pieces_[k];
    const float s = std::clamp(distance - start_[k], 0.0f, p.length);
    if (!p.arc) {
        if (direction) *direction = p.axisA;
        return p.origin + p.axisA * s;
    }
    const float phi = p.phi0 + s / p.radius;
    if (direction) *direction = p.axisB * std::cos(phi) - p.axisA * std::sin(phi);
    return p.origin + (p.axisA * std::cos(phi) + p.axisB * std::sin(phi)) * p.radius;
}

}  // namespace tw
