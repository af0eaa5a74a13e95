// MiniMap: a top-down map that follows a target object, and the icons that mark things on it.
// The map object keeps its own height and moves over the target each frame (after the
// target has moved); icons register themselves with the map of their scene.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

class MapIcon;

class MiniMap : public Behaviour {
public:
    Ref<GameObject> target;         // the object the map is centred on; none: the map stays
    bool rotateWithTarget = false;  // turn the map with the target's heading
    float viewRadius = 60.0f;       // world units shown from the centre to the edge

    // Makes the map follow `object` from the next frame on.
    void follow(GameObject* object) { target = object; }
    // Icons currently on the map, in the order they joined.
    const std::vector<MapIcon*>& icons() const { return icons_; }
    // Icons within the view radius, with their offsets from the centre in map units (-1..1).
    struct Placed {
        MapIcon* icon;
        Vec2 offset;
    };
    std::vector<Placed> visibleIcons() const;

    void lateUpdate() override;

private:
    friend class MapIcon;
    std::vector<MapIcon*> icons_;
};

// MapIcon: marks its object (an enemy) on the scene's mini-map until removed.
class MapIcon : public Behaviour {
public:
    Vec4 colour{1.0f, 0.2f, 0.2f, 1.0f};

    // Takes the icon off the map for good (a dead enemy).
    void removeIcon();
    bool removed() const { return removed_; }

    void onEnable() override;
    void onDisable() override;

private:
    void join();
    void leave();
    Ref<MiniMap> map_;
    bool removed_ = false;
};

}  // namespace tw
