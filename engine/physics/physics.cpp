/*
 * Forwards static calls to the active scene's PhysicsWorld for rays and to the runtime's
 * PhysicsSettings for gravity and layer pairs. Rays pass through prepare before the world sees
 * them, so it gets a finite origin, a unit direction and a positive length; with no world or an
 * unusable ray the result is empty. The settings calls need no world, so they work before the
 * scene has any collider.
 */
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"

namespace tw {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Normalises the ray and cuts its length; false when nothing can be hit.
bool prepare(const Ray& in, float maxDistance, Ray& out, float& length) {
    // A direction of (0, 0, 5) gives d = 5 and leaves as (0, 0, 1), so hit distances come out in
    // metres whatever length the caller passed. A NaN or infinite component makes d non-finite
    // too, which is why the direction needs no finite() test of its own.
    const float d = glm::length(in.direction);
    if (!finite(in.origin) || !std::isfinite(d) || d < 1e-6f) return false;
    if (!(maxDistance > 0.0f)) return false;  // also NaN
    out = {in.origin, in.direction / d};
    // The world computes the ray's far end as origin plus direction times length, so the length
    // must be finite.
    length = std::min(maxDistance, Physics::kMaxRayDistance);
    return true;
}

}  // namespace

// Asks the collider at the time of the call, not of the hit, so the collider must still exist.
Rigidbody* RaycastHit::rigidbody() const {
    return collider->attachedRigidbody();
}

Transform& RaycastHit::transform() const {
    return collider->transform();
}

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}

PhysicsWorld* Physics::activeWorld() {
    return runtime().activeScene().findSystem<PhysicsWorld>();
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance,
                                           std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* world = activeWorld();
    Ray r;
    float length = 0.0f;
    if (!world || !prepare(ray, maxDistance, r, length)) return std::nullopt;
    return world->raycast(r, length, layerMask, triggers == QueryTriggerInteraction::Collide);
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    return raycast(Ray{origin, direction}, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance,
                                            std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    PhysicsWorld* world = activeWorld();
    Ray r;
    float length = 0.0f;
    if (!world || !prepare(ray, maxDistance, r, length)) return hits;
    world->raycastAll(r, length, layerMask, triggers == QueryTriggerInteraction::Collide, hits);
    return hits;
}

std::optional<RaycastHit> Physics::pointerRaycast(const Ray& ray) {
    return raycast(ray, kMaxRayDistance, kDefaultRaycastLayers, QueryTriggerInteraction::Collide);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    runtime().system<PhysicsSettings>().ignoreLayerCollision(a, b, ignore);
}

// The matrix stores which layers collide, so the answer is inverted.
bool Physics::getIgnoreLayerCollision(int a, int b) {
    return !runtime().system<PhysicsSettings>().layersCollide(a, b);
}

Vec3 Physics::gravity() {
    return runtime().system<PhysicsSettings>().gravity();
}

void Physics::setGravity(Vec3 g) {
    runtime().system<PhysicsSettings>().setGravity(g);
}

}  // namespace tw
