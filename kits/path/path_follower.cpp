/*
 * Travels by distance instead of by waypoint index: rebuild caches the world points with their
 * running leg totals, update advances one distance, and pointAt turns it into a position and a leg
 * direction. The cache is a snapshot, so waypoints that move later are not noticed until setPath
 * runs again. Assigning a different path directly has the same effect as setPath, at the next
 * start or update.
 */
#include "kits/path/path_follower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace tw {

void PathFollower::setPath(PathContainer* newPath) {
    path = newPath;
    rebuild();
    if (points_.empty()) return;
    transform().setPosition(points_.front());
    Vec3 dir{0.0f};
    pointAt(0.0f, &dir);
    if (faceMotion && glm::length(dir) > 0.0f) transform().setRotation(lookRotation(dir));
}

void PathFollower::start() {
    if (path && built_ != path.get()) setPath(path.get());
}

void PathFollower::rebuild() {
    built_ = path.get();
    points_ = built_ ? built_->worldPoints() : std::vector<Vec3>{};
    cumulative_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        // Legs of 3 and 4 units give 0, 3, 7; the totals never decrease, which the binary search
        // in pointAt relies on.
        cumulative_[i] = cumulative_[i - 1] + glm::length(points_[i] - points_[i - 1]);
    }
    distance_ = 0.0f;
    finished_ = false;
}

// Needs at least one cached point; setPath and update return before calling it otherwise.
Vec3 PathFollower::pointAt(float distance, Vec3* direction) const {
    if (points_.size() == 1) return points_.front();
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    // The index is the end of the leg, held to 1 or more so that a start exists. With totals 0, 3,
    // 7, distance 5 gives index 2 and t 0.5; distance 7 runs off the end and is pulled back to
    // index 2.
    std::size_t i = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(
        it - cumulative_.begin(), 1, static_cast<std::ptrdiff_t>(points_.size()) - 1));
    const float legLength = cumulative_[i] - cumulative_[i - 1];
    const float t = legLength > 0.0f ? (distance - cumulative_[i - 1]) / legLength : 1.0f;
    if (direction) *direction = points_[i] - points_[i - 1];
    return points_[i - 1] + (points_[i] - points_[i - 1]) * clamp01(t);
}

void PathFollower::update() {
    if (!path) return;  // no path, or its container is gone: stay where we are
    if (built_ != path.get()) setPath(path.get());
    if (points_.size() < 2 || finished_ || speed <= 0.0f) return;
    const float total = cumulative_.back();
    distance_ += speed * time().deltaTime();
    if (distance_ >= total) {
        if (endOfPath == EndOfPath::Loop && total > 0.0f) {
            // Keeps the overshoot, so 7.5 on a path of 7 resumes at 0.5.
            distance_ = std::fmod(distance_, total);
        } else {
            distance_ = total;
            finished_ = true;
        }
    }
    Vec3 dir{0.0f};
    transform().setPosition(pointAt(distance_, &dir));
    if (!faceMotion || glm::length(dir) <= 0.0f) return;
    const Quat want = lookRotation(dir);
    if (turnDegreesPerSecond <= 0.0f) {
        transform().setRotation(want);
        return;
    }
    const float angle = angleBetween(transform().rotation(), want);
    const float step = turnDegreesPerSecond * time().deltaTime();
    transform().setRotation(angle <= step ? want
                                          : glm::slerp(transform().rotation(), want, step / angle));
}

}  // namespace tw
