/*
 * Carries an object along a curve built once from its container's waypoints and kept until the
 * path changes. Each update adds speed times scaled time to the distance travelled, then reads
 * position and heading back from the curve. Waypoints or a corner radius changed later have no
 * effect until setPath runs again.
 */
#include "kits/path/path_follower.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace tw {

void PathFollower::setPath(PathContainer* newPath) {
    path = newPath;
    rebuild();
    if (curve_.empty()) return;
    Vec3 dir{0.0f};
    transform().setPosition(curve_.pointAt(0.0f, &dir));
    if (faceMotion && glm::length(dir) > 0.0f) transform().setRotation(lookRotation(dir));
}

void PathFollower::start() {
    if (path && built_ != path.get()) setPath(path.get());
}

void PathFollower::rebuild() {
    built_ = path.get();
    curve_ = built_ ? PathCurve(built_->worldPoints(), cornerRadius) : PathCurve{};
    distance_ = 0.0f;
    finished_ = false;
}

void PathFollower::update() {
    if (!path) return;  // no path, or its container is gone: stay where we are
    // Catches a path assigned directly to the field, which restarts the distance at 0.
    if (built_ != path.get()) setPath(path.get());
    const float total = curve_.length();
    if (total <= 0.0f || finished_ || speed <= 0.0f) return;
    distance_ += speed * time().deltaTime();
    if (distance_ >= total) {
        if (endOfPath == EndOfPath::Loop) {
            // Keeps the overshoot: at 10.3 on a path of 10 the object lands at 0.3.
            distance_ = std::fmod(distance_, total);
        } else {
            distance_ = total;
            finished_ = true;
        }
    }
    Vec3 dir{0.0f};
    transform().setPosition(curve_.pointAt(distance_, &dir));
    if (!faceMotion || glm::length(dir) <= 0.0f) return;
    const Quat want = lookRotation(dir);
    if (turnDegreesPerSecond <= 0.0f) {
        transform().setRotation(want);
        return;
    }
    // With 90 degrees to go and a step of 18, slerp gets 0.2.
    const float angle = angleBetween(transform().rotation(), want);
    const float step = turnDegreesPerSecond * time().deltaTime();
    transform().setRotation(angle <= step ? want
                                          : glm::slerp(transform().rotation(), want, step / angle));
}

}  // namespace tw
