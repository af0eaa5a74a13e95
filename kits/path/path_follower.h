// PathFollower: moves its object along a PathContainer at a constant speed in scaled game
// time, facing its motion; at the end it loops back to the start or stops.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "kits/path/path_container.h"

namespace tw {

class PathFollower : public Behaviour {
public:
    enum class EndOfPath { Stop = 0, Loop = 1 };

    Ref<PathContainer> path;  // set by the scene or through setPath
    float speed = 10.0f;      // world units per second; 0 or less holds still
    EndOfPath endOfPath = EndOfPath::Stop;
    bool faceMotion = true;
    float turnDegreesPerSecond = 0.0f;  // 0 turns at once to face the motion

    // Puts the object at the start of `newPath` and follows it from there.
    void setPath(PathContainer* newPath);
    // Distance travelled along the current path, in world units.
    float distanceTravelled() const { return distance_; }
    bool finished() const { return finished_; }

    void start() override;
    void update() override;

private:
    void rebuild();
    Vec3 pointAt(float distance, Vec3* direction) const;

    PathContainer* built_ = nullptr;  // the path the cache below was made from
    std::vector<Vec3> points_;
    std::vector<float> cumulative_;  // distance from the start to each waypoint
    float distance_ = 0.0f;
    bool finished_ = false;
};

}  // namespace tw
