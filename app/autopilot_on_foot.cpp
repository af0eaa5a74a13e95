#include "app/autopilot_on_foot.h"

#include <algorithm>
#include <cmath>

#include "app/autopilot_fingers.h"

namespace tw {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

void OnFootPilot::walk(const Glance& g, Fingers& fingers, const Mistakes& mistakes,
                       Lookout& lookout) {
    Runtime& runtime = g.runtime;
    const ScreenView& view = g.view;
    const ShownThing* own = view.nearest(Look::Own);
    const Vec2 me = own ? own->ground : Vec2{0.0f};
    const ShownThing* enemy = nearestTo(view, Look::Enemy, me);
    if (!enemy) {
        // Looking round, standing still.
        fingers.hold(runtime, view, 1, "");
        fingers.hold(runtime, view, 2, "");
        fingers.hold(runtime, view, 3, "lookStick", {lookout.turn(g.now) * kStick * 0.6f, 0.0f});
        return;
    }
    lookout.saw(enemy->screen.x < view.centre().x ? -1.0f : 1.0f);
    const Vec2 to = enemy->ground - me;
    const float distance = glm::length(to);
    Vec2 stick{0.0f};
    if (distance > 18.0f && distance > 0.01f) stick = to / distance * kStick;
    // Bring it under the crosshair in the middle of the view: within a few hundredths of the
    // screen's width, else a guard walking straight in stays beside the crosshair and every
    // shot misses it.
    const float off = (enemy->screen.x - view.centre().x) / view.size.x;
    const float look = std::abs(off) > 0.03f ? std::clamp(off * 3.0f, -1.0f, 1.0f) : 0.0f;
    if (mistakes.blundering(g.now)) {
        // Walking off to the side, or standing still without firing.
        const Blunder& b = mistakes.blunder();
        const float a = b.sideways * kPi;
        fingers.hold(runtime, view, 1, "joystick",
                     b.holdBack ? Vec2{0, 0} : Vec2{std::sin(a) * kStick, std::cos(a) * kStick});
        fingers.hold(runtime, view, 2, b.holdBack ? "" : "fireBtn");
        fingers.hold(runtime, view, 3, "");
        return;
    }
    fingers.hold(runtime, view, 1, "joystick", stick);
    fingers.hold(runtime, view, 2, distance < 60.0f ? "fireBtn" : "");
    if (look != 0.0f)
        fingers.hold(runtime, view, 3, "lookStick", {look * kStick * 0.5f, 0.0f});
    else
        fingers.hold(runtime, view, 3, "");
}

void OnFootPilot::ride(const Glance& g, Fingers& fingers, const Mistakes& mistakes) {
    const ScreenView& view = g.view;
    if (view.shows("swipeUpHint")) {
        fingers.swipe(g.runtime, view.centre() + Vec2{0.0f, -120.0f}, {0.0f, 120.0f});
        return;
    }
    const ShownThing* board = view.nearest(Look::Own);
    const ShownThing* gate = board ? nearestTo(view, Look::Gate, board->ground) : nullptr;
    float turn = 0.0f;
    if (board && gate) {
        const float degrees = bearing(board->facing, gate->ground - board->ground);
        turn = std::clamp(degrees / 15.0f, -1.0f, 1.0f);
    }
    // Drifting off the course: the board leans the wrong way, or not at all.
    if (mistakes.blundering(g.now)) {
        const Blunder& b = mistakes.blunder();
        turn = b.holdBack ? 0.0f : b.sideways;
    }
    fingers.hold(g.runtime, view, 1, "joystick", Vec2{turn * kStick, kStick});
}

}  // namespace tw
