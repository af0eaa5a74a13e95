#include "app/autopilot_boat.h"

#include <cmath>

#include "app/autopilot_fingers.h"

namespace tw {

namespace {

// An enemy boat lost from view is looked for on the side where it went for this long.
constexpr double kEnemyLostSeconds = 4.0;
// Metres from an enemy boat within which it slows down, and within which the wheel is left
// alone, for the gunner. (Level 2's patrols are beaten narrowly: these were the best of a few
// tried over seeds and start delays.)
constexpr float kSlowNearEnemy = 22.0f;
constexpr float kWheelStillNearEnemy = 35.0f;
// A drive button held this long is let go for a look and pressed again.
constexpr double kRegripSeconds = 2.0;

}  // namespace

void BoatPilot::drive(const Glance& g, Fingers& fingers, const Mistakes& mistakes) {
    Runtime& runtime = g.runtime;
    const ScreenView& view = g.view;
    const double now = g.now;
    const ShownThing* own = view.nearest(Look::Own);
    if (!own) {
        fingers.hold(runtime, view, 0, "gasBtn");
        return;
    }
    const ShownThing* gate = nearestTo(view, Look::Gate, own->ground);
    const ShownThing* target = gate ? gate : nearestTo(view, Look::Enemy, own->ground);
    // The drive locks while the hull is aground, and a thumb held through that is not felt
    // afterwards: on the way through the gates, a button held a while is let go for a look
    // and pressed again, as a child's thumb does. (In a fight the thumbs change buttons often
    // enough.)
    for (int finger = 0; gate && finger < 2; ++finger) {
        if (fingers.down(finger) && fingers.heldFor(finger) > kRegripSeconds)
            fingers.regrip(runtime, finger);
    }
    // How fast it feels: the gas held a while without slowing.
    const bool gas = fingers.on(0) == "gasBtn" || fingers.regripping(0);
    if (gas && gasSince_ < 0.0) gasSince_ = now;
    if (!gas) gasSince_ = -1.0;
    const bool fast = gasSince_ >= 0.0 && now - gasSince_ > 1.5;
    if (mistakes.blundering(now)) {
        // A missed turn (full gas straight on) or the wheel turned the wrong way.
        const Blunder& b = mistakes.blunder();
        fingers.hold(runtime, view, 0, "gasBtn");
        if (b.holdBack)
            fingers.hold(runtime, view, 1, "");
        else
            fingers.hold(runtime, view, 1, b.sideways > 0 ? "steerLeftBtn" : "steerRightBtn");
        return;
    }
    // Not getting any nearer to where it is going (held against something, or round and
    // round with nothing in view): it backs off a little, the wheel the other way.
    const float near = target ? glm::length(target->ground - own->ground) : 1e6f;
    if (progressAt_ < 0.0 || near < closest_ - 2.0f || (target && target->name != goal_)) {
        closest_ = near;
        progressAt_ = now;
        goal_ = target ? target->name : std::string();
    }
    if (now - progressAt_ > 6.0) {
        backOffUntil_ = now + 2.5;
        progressAt_ = now;
        closest_ = 1e6f;
    }
    if (now < backOffUntil_) {
        fingers.hold(runtime, view, 0, "brakeBtn");
        fingers.hold(runtime, view, 1, "steerLeftBtn");
        gasSince_ = -1.0;
        return;
    }
    if (!target) {
        // An enemy just lost from view is still near: back round towards where it went,
        // slowly. Otherwise round to the right until something shows.
        const bool justLost = now - enemySeenAt_ < kEnemyLostSeconds;
        fingers.hold(runtime, view, 0, justLost ? "" : "gasBtn");
        fingers.hold(runtime, view, 1,
                     justLost && enemySide_ < 0.0f ? "steerLeftBtn" : "steerRightBtn");
        return;
    }
    const Vec2 to = target->ground - own->ground;
    float degrees = bearing(own->facing, to);
    if (!gate) {
        enemySeenAt_ = now;
        enemySide_ = degrees < 0.0f ? -1.0f : 1.0f;
    }
    bool easeOff = false;
    // A sand bank or a whirlpool close ahead: turn away from it, off the gas.
    for (const ShownThing& t : view.things) {
        if (t.look != Look::SandBank && t.look != Look::Whirlpool) continue;
        const Vec2 bank = t.ground - own->ground;
        const float at = bearing(own->facing, bank);
        const float reach = t.look == Look::Whirlpool ? 30.0f : 32.0f;
        if (glm::length(bank) < reach && std::abs(at) < 50.0f && glm::length(bank) < near) {
            degrees = at > 0.0f ? -60.0f : 60.0f;
            easeOff = true;
        }
    }
    const float ahead = std::cos(glm::radians(degrees));
    const bool enemyClose = !gate && near < kSlowNearEnemy;
    const bool turnTight = fast && (ahead < 0.3f || (near < 40.0f && ahead < 0.8f));
    if (enemyClose || turnTight) {
        fingers.hold(runtime, view, 0, "brakeBtn");
        if (brakeSince_ < 0.0) brakeSince_ = now;
        // Slowed down: it feels slow again once it has braked a moment.
        if (now - brakeSince_ > 0.6) gasSince_ = -1.0;
    } else {
        brakeSince_ = -1.0;
        fingers.hold(runtime, view, 0, easeOff ? "" : "gasBtn");
    }
    // In a fight the wheel is let go: the gunner's mount turns with the hull, and a hull
    // turning after a patrol circling close by drags its aim off the target.
    if (std::abs(degrees) < 10.0f || (!gate && near < kWheelStillNearEnemy && !easeOff))
        fingers.hold(runtime, view, 1, "");
    else
        fingers.hold(runtime, view, 1, degrees > 0.0f ? "steerRightBtn" : "steerLeftBtn");
}

}  // namespace tw
