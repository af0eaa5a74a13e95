// ContactTracker: turns Bullet's contact manifolds into enter, stay and exit callbacks. After
// each step it collects the touching pairs of colliders, diffs them against the previous step
// and delivers the events to the components of both sides. A collider that leaves the world
// while touching gets its exits generated here. Internal to PhysicsWorld.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collision.h"

class btCollisionDispatcher;
class btCollisionObject;

namespace tw {

class Collider;
class Component;
class GameObject;
class Rigidbody;

class ContactTracker {
public:
    // Reads the manifolds left by the step that just ran, then delivers this step's events.
    void afterStep(btCollisionDispatcher& dispatcher);
    // The collider is leaving the world: its touching pairs end now, with exits to the
    // other side (at once, or after the current delivery when called from a callback).
    void colliderLeaving(Collider& collider, Rigidbody* itsBody);
    // The collider is being freed: its pairs are dropped without callbacks.
    void colliderGone(Collider& collider);
    // Forgets everything without callbacks (the world is going away).
    void clear();

private:
    struct Pair {
        std::uint64_t key;
        Collider* a;  // the collider with the lower id
        Collider* b;
        std::uint32_t firstContact;
        std::uint32_t contactCount;
        Vec3 relativeVelocity;  // b's body velocity minus a's
        bool trigger;
        bool awake;    // at least one side's body moved this step
        bool entered;  // enter has been delivered
        bool dead;     // one side left the world; no further events
    };
    struct Exit {
        Collider* a;
        Collider* b;
        Rigidbody* bodyA;  // bodies as they were when the pair ended
        Rigidbody* bodyB;
        bool trigger;
    };
    enum class Event : std::uint8_t { Enter, Stay, Exit };

    void collect(btCollisionDispatcher& dispatcher);
    void deliverPair(Event event, Pair& pair);
    void deliverExit(const Exit& exit);
    void flushExits();
    void sendSide(Event event, Collider& self, Collider& other, Rigidbody* otherBody, bool trigger,
                  const Collision* collision);
    void sendTo(GameObject& object, Event event, bool trigger, Collider& other,
                const Collision* collision);

    std::vector<Pair> current_;   // touching pairs of the latest step, sorted by key
    std::vector<Pair> previous_;  // of the step before (scratch while diffing)
    std::vector<Exit> exits_;     // pairs that ended, waiting for delivery
    std::vector<ContactPoint> contacts_;
    std::vector<ContactPoint> flipped_;  // the other side's view of one pair's contacts
    bool delivering_ = false;
    bool flushing_ = false;
};

}  // namespace tw
