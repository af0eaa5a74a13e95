// PathFollower: moves its object along a PathContainer at a constant speed in scaled game
// time, facing its motion; at the end it loops back to the start or stops. By default it
// follows the waypoints' straight legs and turns sharply at each; given a corner radius it
// sweeps round each corner on an arc instead (see PathCurve), its heading turning at speed /
// radius radians per second there (the radius an arc got, which short legs may make smaller),
// and a closed path is ridden round without a seam.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "kits/path/path_container.h"
#include "kits/path/path_curve.h"

namespace tw {

class PathFollower : public Behaviour {
public:
    enum class EndOfPath { Stop = 0, Loop = 1 };

    Ref<PathContainer> path;  // set by the scene or through setPath
    float speed = 10.0f;      // world units per second; 0 or less holds still
    EndOfPath endOfPath = EndOfPath::Stop;
    bool faceMotion = true;
    float turnDegreesPerSecond = 0.0f;  // 0 turns at once to face the motion
    float cornerRadius = 0.0f;  // world units; 0 keeps sharp corners; read when a path is set

    // Puts the object at the start of `newPath` and follows it from there.
    void setPath(PathContainer* newPath);
    // Distance travelled along the current path (its rounded corners included), world units.
    float distanceTravelled() const { return distance_; }
    bool finished() const { return finished_; }

    void start() override;
    void update() override;

private:
    void rebuild();

    PathContainer* built_ = nullptr;  // the path the curve below was made from
    PathCurve curve_;
    float distance_ = 0.0f;
    bool finished_ = false;
};

}  // namespace tw
