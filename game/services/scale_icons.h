// ScaleIcons: fits its object to the screen each time it becomes active — scaled by 180 times
// the main camera's orthographic size on x and y, and moved so that its x is the world x of the
// screen's bottom-left corner.
#pragma once

#include "engine/core/component.h"

namespace tw {

class ScaleIcons : public Behaviour {
public:
    // Without a main camera nothing changes.
    void onEnable() override;
};

}  // namespace tw
