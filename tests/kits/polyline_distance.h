// The distance from a point to a polyline, for the path tests' "stays close to its waypoints".
#pragma once

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace tw::test {

// The shortest distance from `p` to any leg of `points` (taken in order).
inline float distanceToPolyline(Vec3 p, const std::vector<Vec3>& points) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec3 leg = points[i] - points[i - 1];
        const float t =
            std::clamp(glm::dot(p - points[i - 1], leg) / glm::dot(leg, leg), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (points[i - 1] + leg * t)));
    }
    return best;
}

}  // namespace tw::test
