// Physics: game code's entry to the active scene's physics world and the run's physics
// settings: ray casts, layer collisions, gravity.
//
//   if (auto hit = Physics::raycast(transform().position(), -transform().up(), 1.0f)) ...
//
// A ray that starts inside a collider does not hit that collider. Ray casts see the poses of
// the latest fixed step (and colliders added since, where they were added).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace tw {

class PhysicsWorld;

struct Physics {
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kAllLayers = ~0u;
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    // Rays longer than this (an "infinite" one included) are cut to it, in metres.
    static constexpr float kMaxRayDistance = 10000.0f;

    // The first collider along the ray within maxDistance on the layers of the mask. The
    // direction need not be normalised; a zero direction or a distance <= 0 hits nothing.
    static std::optional<RaycastHit> raycast(
        const Ray& ray, float maxDistance = kMaxRayDistance,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static std::optional<RaycastHit> raycast(
        Vec3 origin, Vec3 direction, float maxDistance = kMaxRayDistance,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(
        const Ray& ray, float maxDistance = kMaxRayDistance,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // The collider that a pointer press along `ray` (from the main camera) lands on: triggers
    // included, the Ignore Raycast layer left out.
    static std::optional<RaycastHit> pointerRaycast(const Ray& ray);

    // Layers 0..31 (asserts outside); holds for every scene for the rest of the run.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static Vec3 gravity();
    static void setGravity(Vec3 metresPerSecondSquared);

    // The active scene's world, or nullptr when the scene has no colliders or bodies yet.
    static PhysicsWorld* activeWorld();
};

}  // namespace tw
