/*
 * Keeps the map object over its target and lets icons enter and leave its list as they are enabled
 * and disabled. The list holds plain pointers that visibleIcons follows unchecked, so an icon must
 * take itself out before it goes away.
 */
#include "kits/minimap/mini_map.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace tw {

void MiniMap::lateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Vec3 p = t->transform().position();
    Vec3 own = transform().position();
    transform().setPosition({p.x, own.y, p.z});
    if (rotateWithTarget) {
        Vec3 e = transform().eulerAngles();
        transform().setEulerAngles({e.x, t->transform().eulerAngles().y, e.z});
    }
}

std::vector<MiniMap::Placed> MiniMap::visibleIcons() const {
    std::vector<Placed> out;
    if (viewRadius <= 0.0f) return out;
    Vec3 centre = transform().position();
    for (MapIcon* icon : icons_) {
        Vec3 p = icon->transform().position() - centre;
        // Height plays no part: with radius 60, an icon 30 units along x sits at 0.5, and one
        // exactly 60 away still counts.
        Vec2 offset{p.x / viewRadius, p.z / viewRadius};
        if (glm::length(offset) <= 1.0f) out.push_back({icon, offset});
    }
    return out;
}

void MapIcon::join() {
    // An icon already on a map is not listed twice, and a removed one stays off when enabled
    // again.
    if (removed_ || map_) return;
    map_ = runtime().findObjectOfType<MiniMap>(true);
    if (map_) map_->icons_.push_back(this);
}

void MapIcon::leave() {
    if (MiniMap* m = map_.get()) std::erase(m->icons_, this);
    map_.reset();
}

void MapIcon::onEnable() {
    join();
}
void MapIcon::onDisable() {
    leave();
}

void MapIcon::removeIcon() {
    removed_ = true;
    leave();
}

}  // namespace tw
