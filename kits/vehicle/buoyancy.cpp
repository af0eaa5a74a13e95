/*
 * Lifts the body by an acceleration, so its mass does not matter: immersion 1 gives exactly g and
 * cancels gravity. Damping acts on rising and sinking alike.
 */
#include "kits/vehicle/buoyancy.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace tw {

float Buoyancy::immersion() const {
    if (hullDepth <= 0.0f) return 0.0f;
    // With the defaults, an origin 0.25 m above the sea gives (0.5 - 0.25) / 0.5 = 0.5.
    const float depth = seaLevel + restHeight + hullDepth - transform().position().y;
    return std::clamp(depth / hullDepth, 0.0f, std::max(maxImmersion, 0.0f));
}

void Buoyancy::fixedUpdate() {
    Rigidbody* body = getComponent<Rigidbody>();
    if (!body || body->isKinematic()) return;
    const float in = immersion();
    if (in <= 0.0f) return;
    const float g = glm::length(Physics::gravity());
    const float heave = body->velocity().y;
    body->addForce({0.0f, g * in - heave * std::max(heaveDamping, 0.0f), 0.0f},
                   ForceMode::Acceleration);
}

}  // namespace tw
