// PhysicsWorld: one Bullet world per scene, a scene system (scene.system<PhysicsWorld>()).
// Each fixed step of the runtime (after the components' fixedUpdate) it
//   1. places colliders and bodies enabled since the last step,
//   2. hands the body any pose that game code gave a transform,
//   3. runs exactly one Bullet step of the fixed delta (no interpolation),
//   4. writes the bodies' poses to their transforms and cuts spin to maxAngularVelocity,
//   5. delivers trigger and contact callbacks for the step.
// Settings are deterministic: the same inputs give the same run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/raycast_hit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace tw {

class Collider;
class Component;
class PhysicsSettings;
class Rigidbody;
class Scene;

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void fixedStep(float fixedDeltaSeconds) override;

    // Ray casts against this world; see Physics for the rules.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                      bool hitTriggers);
    // Appends every hit to `out`, nearest first.
    void raycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask, bool hitTriggers,
                    std::vector<RaycastHit>& out);

    Scene& scene() const { return scene_; }
    btDiscreteDynamicsWorld& bullet() { return *world_; }

    // --- For colliders and bodies (their onEnable/onDisable and setters).
    void colliderEnabled(Collider& collider);
    // Out of the world; with `notify`, its touching pairs end with exits to the other side.
    void colliderDisabled(Collider& collider, bool notify = true);
    void colliderReshaped(Collider& collider);  // size, centre or scale changed
    void bodyEnabled(Rigidbody& body);
    void bodyDisabled(Rigidbody& body);
    // Forces the body was given before it was placed are applied at the next step, once its
    // shape and mass are in.
    void bodyHasPushes(Rigidbody& body);
    void bodyChanged(Rigidbody& body);  // kinematic, mass or filtering changed

    // Places everything that waits to join; ray casts and steps call it first.
    void flush();

    // --- For ray casts.
    static bool containsPoint(const Collider& collider, Vec3 worldPoint);
    static const std::vector<Collider*>& bodyShapes(const Rigidbody& body);
    static bool bodyIsCompound(const Rigidbody& body);

private:
    friend class ContactTracker;

    void placeCollider(Collider& c);
    void unplaceCollider(Collider& c);
    void placeBody(Rigidbody& b);
    void unplaceBody(Rigidbody& b);
    void rebuildBody(Rigidbody& b);
    void addObject(btCollisionObject& object, bool isBody);
    void removeObject(btCollisionObject& object, bool isBody);
    void wakeTouching(const btCollisionObject& object);
    void refilterAll();
    void syncBeforeStep();
    void syncAfterStep();
    void adoptUnder(Rigidbody& body);
    Rigidbody* nearestBody(const Collider& c) const;
    void markPending(Collider& c);
    void markDirty(Rigidbody& b);

    Scene& scene_;
    PhysicsSettings& settings_;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::vector<Collider*> colliders_;  // placed with an object of their own
    std::vector<Rigidbody*> bodies_;    // placed
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    std::vector<Rigidbody*> pushedBodies_;  // forces asked for before they were placed
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<Collider*> placingColliders_;  // scratch lists, kept for their capacity
    std::vector<Rigidbody*> placingBodies_;
    std::vector<Collider*> reshapes_;
    std::vector<Component*> migrants_;
    ContactTracker contacts_;
    std::uint32_t settingsVersion_;
};

}  // namespace tw
