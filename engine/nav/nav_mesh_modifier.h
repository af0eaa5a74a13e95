// NavMeshModifier: changes how the colliders of its object and the objects below it enter a
// bake. Without one, a static collider is walkable where it is flat enough.
#pragma once

#include "engine/core/component.h"

namespace tw {

struct NavMeshModifierDef {
    bool ignoreFromBuild = false;  // the colliders are left out of the bake altogether
    bool walkable = true;          // false: they block agents but nothing on them is walkable
};

class NavMeshModifier : public Component {
public:
    explicit NavMeshModifier(const NavMeshModifierDef& def = {})
        : ignoreFromBuild(def.ignoreFromBuild), walkable(def.walkable) {}

    bool ignoreFromBuild;
    bool walkable;
};

}  // namespace tw
