#include "game/control/circle_draw.h"

#include <cmath>
#include <string>

#include "engine/platform/log.h"
#include "engine/render/line_renderer.h"

namespace tw {

namespace {
constexpr float kStartDegrees = 20.0f;
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

void circleDraw::start() {
    line = getComponent<LineRenderer>();
    if (!line) return;
    if (segments < 0) {
        // No ring has fewer than no segments: leave the line as the scene made it.
        log::warn("circleDraw on " + gameObject().name() + ": negative segment count " +
                  std::to_string(segments));
        return;
    }
    line->setPositionCount(segments + 1);
    line->useWorldSpace = false;
    float a = kStartDegrees;
    // With no segments there is a single point and no step to take.
    const float step = segments > 0 ? 360.0f / static_cast<float>(segments) : 0.0f;
    for (int i = 0; i <= segments; ++i) {
        const float r = a * kRadiansPerDegree;
        line->setPosition(i, Vec3(std::sin(r) * xradius, 0.0f, std::cos(r) * yradius));
        a += step;
    }
}

}  // namespace tw
