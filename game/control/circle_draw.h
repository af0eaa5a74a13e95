// circleDraw: draws a flat ring marker (an ellipse in the object's local x-z plane) through the
// LineRenderer on its object, once when the scene starts: `segments` + 1 points, clockwise
// seen from above, starting 20 degrees from local z towards local x; the last point closes
// the ring on the first.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class LineRenderer;

class circleDraw : public Behaviour {
public:
    // --- Configured by the scene.
    int segments = 50;
    float xradius = 5.0f;  // along local x
    float yradius = 5.0f;  // along local z

    void start() override;

private:
    Ref<LineRenderer> line;
};

}  // namespace tw
