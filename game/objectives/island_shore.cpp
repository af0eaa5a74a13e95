#include "game/objectives/island_shore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "game/core/scene_helpers.h"
#include "game/objectives/mission_links.h"

namespace tw {

namespace {
constexpr float kDeepest = 2.0f;  // the push stops growing at twice its full strength
}  // namespace

void IslandShore::start() {
    GameControler = findMissionController();
    if (GameObject* boat = GameControler ? element(GameControler->playerShip, 0) : nullptr)
        boat_ = boat->getComponent<Rigidbody>();
}

void IslandShore::fixedUpdate() {
    depth_ = 0.0f;
    Rigidbody* body = boat_.get();
    if (!body || body->isKinematic() || width <= 0.0f || !body->gameObject().activeInHierarchy())
        return;
    Vec3 out = body->transform().position() - transform().position();
    out.y = 0.0f;
    const float distance = glm::length(out);
    if (distance >= radius + width || distance <= 0.0f) return;
    out /= distance;
    depth_ = std::min((radius + width - distance) / width, kDeepest);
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
