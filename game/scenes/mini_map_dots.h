// MiniMapDots: draws the mini-map's icons as dots in the map's box on the interface. The box
// is this object's element; each frame every icon within the map's view radius gets a dot at
// its offset from the map's centre (east to the right, north up), in the icon's colour. Dots
// are child elements made as needed and hidden when not used. The player sits at the centre
// (a dot of its own, made by the scene).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "kits/minimap/mini_map.h"

namespace tw::scenes {

class MiniMapDots : public Behaviour {
public:
    Ref<MiniMap> map;       // the map whose icons are drawn; none: no dots
    float dotSize = 10.0f;  // reference pixels

    // Dots shown after the last frame.
    int dotsShown() const { return shown_; }

    void lateUpdate() override;

private:
    GameObject& dot(std::size_t i);
    std::vector<Ref<GameObject>> dots_;
    int shown_ = 0;
};

}  // namespace tw::scenes
