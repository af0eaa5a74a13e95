/*
 * Each physics step turns the boat's flat distance from the centre into a depth, and the brake,
 * pull and turn are all scaled from that one number. The frame update reads the same depth to
 * switch the hint.
 */
#include "game/control/sea_edge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace tw {

namespace {
constexpr float kDeepest = 2.0f;  // the pull stops growing at twice its full strength
}  // namespace

void SeaEdge::start() {
    body_ = getComponent<Rigidbody>();
}

void SeaEdge::fixedUpdate() {
    Rigidbody* body = body_.get();
    // Cleared before the early returns, so a missing or kinematic body also counts as inside and
    // the hint goes away.
    depth_ = 0.0f;
    if (!body || body->isKinematic() || width <= 0.0f) return;
    Vec3 out = transform().position() - centre;
    out.y = 0.0f;
    const float distance = glm::length(out);
    if (distance <= radius || distance <= 0.0f) return;
    out /= distance;
    // With radius 250 and width 40, distance 270 gives 0.5, and 350 gives 2.5, cut to 2.
    depth_ = std::min((distance - radius) / width, kDeepest);
    const float full = std::min(depth_, 1.0f);

    // Slowed and pulled back in.
    const Vec3 velocity = body->velocity();
    const float outward = std::max(glm::dot(velocity, out), 0.0f);
    body->addForce(-out * (outward * brake * full + pull * depth_), ForceMode::Acceleration);

    // Turned towards the centre: an added yaw rate, fading as the bow comes round.
    Vec3 heading = transform().forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-4f) return;
    heading = glm::normalize(heading);
    const Vec3 in = -out;
    // Signed angle about y: heading +z with the centre towards +x gives +90 degrees, so share is
    // capped at 1.
    const float angle = std::atan2(heading.z * in.x - heading.x * in.z, glm::dot(heading, in));
    const float share = std::clamp(angle / glm::radians(45.0f), -1.0f, 1.0f);
    const float rate = glm::radians(turnRate) * full * share;
    body->addTorque({0.0f, rate * turnResponse, 0.0f}, ForceMode::Acceleration);
}

void SeaEdge::update() {
    GameObject* shown = hint.get();
    if (shown && shown->activeSelf() != past()) shown->setActive(past());
}

}  // namespace tw
