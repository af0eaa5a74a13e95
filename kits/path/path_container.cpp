/*
 * Gathers the waypoints afresh on each call, so moved children are seen at once, and measures the
 * path over that same list.
 */
#include "kits/path/path_container.h"

#include "engine/core/game_object.h"

namespace tw {

std::vector<Vec3> PathContainer::worldPoints() const {
    std::vector<Vec3> out;
    const Transform& t = transform();
    if (t.childCount() > 0) {
        for (const Transform* child : t.children())
            out.push_back(child->position());
    } else {
        for (const Vec3& p : localPoints)
            out.push_back(t.transformPoint(p));
    }
    // Repeating the first point turns the closing leg into an ordinary one: three points become
    // four entries and three legs.
    if (closed && out.size() > 1) out.push_back(out.front());
    return out;
}

float PathContainer::length() const {
    std::vector<Vec3> points = worldPoints();
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += glm::length(points[i] - points[i - 1]);
    return total;
}

}  // namespace tw
