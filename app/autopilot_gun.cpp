#include "app/autopilot_gun.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot_fingers.h"

namespace tw {

namespace {

// The gun fires in bursts: it stops when the heat bar shows this full, and fires again once
// it has cooled to the second mark.
constexpr float kHeatStop = 0.85f, kHeatResume = 0.3f;

}  // namespace

void GunPilot::aim(const Glance& g, Fingers& fingers, const Mistakes& mistakes, Lookout& lookout) {
    Runtime& runtime = g.runtime;
    const ScreenView& view = g.view;
    float heat = 0.0f;
    for (const ScreenView::Bar& b : view.bars) {
        if (b.name.rfind("heatFill", 0) == 0) heat = std::max(heat, b.fill);
    }
    if (heat >= kHeatStop) cooling_ = true;
    if (heat <= kHeatResume) cooling_ = false;
    const ShownThing* enemy = view.nearest(Look::Enemy);
    if (!enemy) {
        fingers.hold(runtime, view, 0, "");
        // Swung round hard, as a child looks for what is shooting at it: the tanks of an island
        // fire from far off, and a slow look round gives them time.
        fingers.hold(runtime, view, 1, "aimStick", {lookout.turn(g.now) * kStick, 0.0f});
        return;
    }
    lookout.saw(enemy->screen.x < view.centre().x ? -1.0f : 1.0f);
    const Vec3 v = enemy->view;
    float yaw = glm::degrees(std::atan2(v.x, v.z));
    // The barrel sits a little below the eye: aim that much over the body.
    const float pitch = glm::degrees(std::atan2(v.y + 0.6f, std::sqrt(v.x * v.x + v.z * v.z)));
    const bool blunder = mistakes.blundering(g.now);
    const Blunder& b = mistakes.blunder();
    // Firing at nothing: the gun swings off the target, and fires there.
    if (blunder && !b.holdBack) yaw += b.sideways * 40.0f;
    auto steer = [](float error) { return std::clamp(error / 10.0f, -1.0f, 1.0f) * kStick; };
    // On target: the crosshair over the body, which looks smaller the farther it is.
    const float onTarget =
        std::max(2.0f, glm::degrees(std::atan2(2.5f, std::max(enemy->distance, 1.0f))));
    fingers.hold(runtime, view, 1, "aimStick", {steer(yaw), steer(pitch)});
    if (blunder) {
        // Late: still aiming, the trigger not yet pressed; or at nothing: fire anyway.
        fingers.hold(runtime, view, 0, b.holdBack || cooling_ ? "" : "gunFireBtn");
    } else if (!cooling_ && std::abs(yaw) < onTarget && std::abs(pitch) < onTarget &&
               enemy->distance < 140.0f) {
        fingers.hold(runtime, view, 0, "gunFireBtn");
    } else {
        fingers.hold(runtime, view, 0, "");
    }
}

}  // namespace tw
