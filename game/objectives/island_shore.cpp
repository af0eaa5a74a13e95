#include "game/objectives/island_shore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/core/scene_helpers.h"
#include "game/mission/mission_links.h"

namespace tw {

namespace {
constexpr float kDeepest = 2.0f;    // the push stops growing at twice its full strength
constexpr float kRoundness = 6.0f;  // of the plateau's rounded square
}  // namespace

void IslandShore::start() {
    GameControler = findMissionController();
    if (GameObject* boat = GameControler ? element(GameControler->playerShip, 0) : nullptr)
        boat_ = boat->getComponent<Rigidbody>();
}

float IslandShore::shoreLine(Vec3 out) const {
    const Vec3 local = transform().inverseTransformDirection(out);
    const float c = std::pow(std::abs(local.x), kRoundness);
    const float s = std::pow(std::abs(local.z), kRoundness);
    const float sum = c + s;
    const float edge = sum > 0.0f ? halfSide / std::pow(sum, 1.0f / kRoundness) : halfSide;
    return edge + reach;
}

void IslandShore::fixedUpdate() {
    depth_ = 0.0f;
    Rigidbody* body = boat_.get();
    if (!body || body->isKinematic() || width <= 0.0f || !body->gameObject().activeInHierarchy())
        return;
    Vec3 out = body->transform().position() - transform().position();
    out.y = 0.0f;
    const float distance = glm::length(out);
    if (distance <= 0.0f) return;
    out /= distance;
    const float line = shoreLine(out);
    if (distance >= line + width) return;
    depth_ = std::min((line + width - distance) / width, kDeepest);
    const float full = std::min(depth_, 1.0f);

    // Slowed on its way in and pushed back out.
    const float inward = std::max(-glm::dot(body->velocity(), out), 0.0f);
    body->addForce(out * (inward * brake * full + pull * depth_), ForceMode::Acceleration);

    // Turned away from the island: an added yaw rate, fading as the bow comes round.
    Vec3 heading = body->transform().forward();
    heading.y = 0.0f;
    if (glm::length(heading) < 1e-4f) return;
    heading = glm::normalize(heading);
    const float angle = std::atan2(heading.z * out.x - heading.x * out.z, glm::dot(heading, out));
    const float share = std::clamp(angle / glm::radians(45.0f), -1.0f, 1.0f);
    body->addTorque({0.0f, glm::radians(turnRate) * full * share * turnResponse, 0.0f},
                    ForceMode::Acceleration);
}

void IslandShore::update() {
    GameObject* shown = hint.get();
    if (!shown) return;
    // One hint for every shore: each takes down only what it put up.
    if (easing() && !shown->activeSelf()) {
        shown->setActive(true);
        showing_ = true;
    } else if (!easing() && showing_) {
        shown->setActive(false);
        showing_ = false;
    }
}

}  // namespace tw
