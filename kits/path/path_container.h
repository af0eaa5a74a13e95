// PathContainer: an ordered list of waypoints that a PathFollower travels. Waypoints are the
// container's children, in order, or explicit points in the container's local space when it
// has none (children win, so a scene can lay a path out with plain objects).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tw {

class PathContainer : public Behaviour {
public:
    std::vector<Vec3> localPoints;  // used when the container has no children
    bool closed = false;            // the last waypoint leads back to the first

    // Waypoints in world space, in order, at the moment of the call.
    std::vector<Vec3> worldPoints() const;
    // Length in world units of the whole path (with the closing leg when closed).
    float length() const;
};

}  // namespace tw
