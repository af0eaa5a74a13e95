/*
 * Each step first rebuilds the list of touching pairs from Bullet's manifolds, then walks it
 * alongside the previous list to find what began and what ended. Enter and stay callbacks go out
 * next, and queued exits follow. Callbacks may take colliders out of the world during delivery, so
 * colliderLeaving and colliderGone mark pairs dead instead of erasing them from the list being
 * walked.
 */
#include "engine/physics/contact_tracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace tw {

namespace {

// Manifold points farther apart than this are near misses, not touches.
constexpr float kTouchTolerance = 0.01f;

// Finds the collider behind one side of a manifold. An object owned by a collider names it
// directly; for a body, the contact's child index selects the collider. A body without a compound
// has no child indices, so its first shape is used. Null means no collider could be matched, and
// collect skips the contact.
Collider* colliderAt(const btCollisionObject* object, int index) {
    const auto* p = static_cast<const detail::ProxyInfo*>(object->getUserPointer());
    if (!p) return nullptr;
    if (p->collider) return p->collider;
    const Rigidbody& body = *p->body;
    const auto& shapes = PhysicsWorld::bodyShapes(body);
    if (!PhysicsWorld::bodyIsCompound(body)) index = 0;
    if (index < 0 || index >= static_cast<int>(shapes.size())) return nullptr;
    return shapes[static_cast<std::size_t>(index)];
}

}  // namespace

void ContactTracker::afterStep(btCollisionDispatcher& dispatcher) {
    std::swap(previous_, current_);
    collect(dispatcher);
    // Velocities are taken for all pairs before the first callback runs, so nothing a callback
    // does to a body changes what later pairs report. A side without a body counts as standing
    // still.
    for (Pair& p : current_) {
        const Vec3 va = p.a->body_ ? p.a->body_->stepVelocity_ : Vec3(0.0f);
        const Vec3 vb = p.b->body_ ? p.b->body_->stepVelocity_ : Vec3(0.0f);
        p.relativeVelocity = vb - va;
    }

    // Diff against the previous step: both lists are sorted by key.
    std::size_t j = 0;
    // With previous keys 3, 5, 9 and current keys 5, 7: 3 is passed over and exits, 5 matches and
    // keeps its entered flag, 7 stays new, and the loop after this one ends 9.
    for (Pair& p : current_) {
        while (j < previous_.size() && previous_[j].key < p.key) {
            const Pair& gone = previous_[j++];
            // The dead test comes first because a dead pair may point to a freed collider. Its
            // exit was already queued when the collider left, or was dropped on purpose.
            if (!gone.dead && gone.entered)
                exits_.push_back({gone.a, gone.b, gone.a->body_, gone.b->body_, gone.trigger});
        }
        if (j < previous_.size() && previous_[j].key == p.key) {
            const Pair& was = previous_[j++];
            // A pair that died since the last step but touches again counts as new, so a collider
            // taken out and put back gets a fresh enter.
            p.entered = was.entered && !was.dead;
        }
    }
    for (; j < previous_.size(); ++j) {
        const Pair& gone = previous_[j];
        if (!gone.dead && gone.entered)
            exits_.push_back({gone.a, gone.b, gone.a->body_, gone.b->body_, gone.trigger});
    }
    // From here on only current_ and exits_ hold collider pointers, so those are the only lists
    // colliderLeaving and colliderGone have to search.
    previous_.clear();

    delivering_ = true;
    for (Pair& p : current_) {
        if (p.dead) continue;
        if (!p.entered) {
            deliverPair(Event::Enter, p);
        } else if (p.awake) {
            deliverPair(Event::Stay, p);  // resting, sleeping pairs stay quiet
        }
    }
    delivering_ = false;
    // Exits found by the diff and those queued by callbacks during the loop go out together, after
    // delivering_ is cleared.
    flushExits();
}

void ContactTracker::collect(btCollisionDispatcher& dispatcher) {
    current_.clear();
    contacts_.clear();
    bool sorted = true;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool awake = o0->isActive() || o1->isActive();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouchTolerance) continue;
            Collider* c0 = colliderAt(o0, pt.m_index0);
            Collider* c1 = colliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swapped = c1->id_ < c0->id_;
            Collider* a = swapped ? c1 : c0;
            Collider* b = swapped ? c0 : c1;
            // The lower id fills the high half, so the key is the same whichever side Bullet lists
            // first: ids 7 and 2 give (2 << 32) | 7. Sorting by key therefore orders by a's id,
            // then b's.
            const std::uint64_t key = (std::uint64_t{a->id_} << 32) | b->id_;
            // Normals point from b towards a: the receiver a's view.
            const Vec3 normal = toVec(pt.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            const Vec3 point = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            const std::uint32_t at = static_cast<std::uint32_t>(contacts_.size());
            contacts_.push_back({point, normal, pt.getDistance()});
            // Contacts of one pair that arrive in a row extend its entry, since a Pair can
            // describe only one unbroken range of contacts_.
            if (!current_.empty() && current_.back().key == key &&
                current_.back().firstContact + current_.back().contactCount == at) {
                current_.back().contactCount += 1;
                continue;
            }
            // One key out of order is enough to need the sort below; otherwise the keys are
            // already strictly rising and the list is ready for the diff.
            if (!current_.empty() && current_.back().key > key) sorted = false;
            current_.push_back({key, a, b, at, 1, Vec3(0.0f), a->isTrigger_ || b->isTrigger_, awake,
                                false, false});
        }
    }
    if (sorted) return;
    // Manifolds come in Bullet's order, and compound bodies give several per pair of
    // colliders: sort, join entries of one pair, and copy each pair's contacts together.
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.firstContact < y.firstContact;
    });
    // flipped_ serves as scratch space here and becomes contacts_ through the swap at the end.
    // Delivery overwrites it later for each pair.
    flipped_.clear();
    std::size_t w = 0;
    for (std::size_t r = 0; r < current_.size(); ++r) {
        Pair p = current_[r];
        const std::uint32_t first = static_cast<std::uint32_t>(flipped_.size());
        flipped_.insert(flipped_.end(), contacts_.begin() + p.firstContact,
                        contacts_.begin() + p.firstContact + p.contactCount);
        // Sorting has put entries of one pair side by side, so their contacts were just appended
        // directly behind the earlier ones and raising the count covers them. Two entries with 2
        // and 3 contacts become one with 5.
        if (w > 0 && current_[w - 1].key == p.key) {
            current_[w - 1].contactCount += p.contactCount;
            current_[w - 1].awake = current_[w - 1].awake || p.awake;
            continue;
        }
        p.firstContact = first;
        current_[w++] = p;
    }
    current_.resize(w);
    std::swap(contacts_, flipped_);
}

void ContactTracker::deliverPair(Event event, Pair& pair) {
    // Set before any callback runs: if one of them removes a collider of this pair,
    // colliderLeaving sees the pair as entered and queues its exit.
    if (event == Event::Enter) pair.entered = true;
    Rigidbody* bodyA = pair.a->body_;
    Rigidbody* bodyB = pair.b->body_;
    if (pair.trigger) {
        sendSide(event, *pair.a, *pair.b, bodyB, true, nullptr);
        sendSide(event, *pair.b, *pair.a, bodyA, true, nullptr);
        return;
    }
    const std::span<const ContactPoint> forA(contacts_.data() + pair.firstContact,
                                             pair.contactCount);
    const Collision seenByA{pair.b, bodyB, pair.relativeVelocity, forA};
    sendSide(event, *pair.a, *pair.b, bodyB, false, &seenByA);
    // The second side needs its own copy with reversed normals, because contacts_ holds only a's
    // view.
    flipped_.assign(forA.begin(), forA.end());
    for (ContactPoint& c : flipped_)
        c.normal = -c.normal;
    const Collision seenByB{pair.a, bodyA, -pair.relativeVelocity, flipped_};
    sendSide(event, *pair.b, *pair.a, bodyA, false, &seenByB);
}

void ContactTracker::deliverExit(const Exit& e) {
    if (e.trigger) {
        sendSide(Event::Exit, *e.a, *e.b, e.bodyB, true, nullptr);
        sendSide(Event::Exit, *e.b, *e.a, e.bodyA, true, nullptr);
        return;
    }
    const Collision seenByA{e.b, e.bodyB, Vec3(0.0f), {}};
    sendSide(Event::Exit, *e.a, *e.b, e.bodyB, false, &seenByA);
    const Collision seenByB{e.a, e.bodyA, Vec3(0.0f), {}};
    sendSide(Event::Exit, *e.b, *e.a, e.bodyA, false, &seenByB);
}

void ContactTracker::flushExits() {
    if (flushing_) return;  // the running flush picks up what callbacks add
    flushing_ = true;
    for (std::size_t i = 0; i < exits_.size(); ++i) {
        // Copied because a callback may append to exits_ and move its storage. The loop reads the
        // size again each time, so added exits are delivered too.
        const Exit e = exits_[i];
        deliverExit(e);
    }
    exits_.clear();
    flushing_ = false;
}

void ContactTracker::sendSide(Event event, Collider& self, Collider& other, Rigidbody* otherBody,
                              bool trigger, const Collision* collision) {
    (void)otherBody;
    // A collider that has left the world hears nothing more.
    if (!self.inWorld()) return;
    Rigidbody* body = self.body_;
    GameObject& own = self.gameObject();
    sendTo(own, event, trigger, other, collision);
    // The body's object also hears the event, unless it is the collider's own object, which would
    // get it twice. The first round of callbacks may have removed the collider or changed its
    // body, hence the repeated checks.
    if (body && &body->gameObject() != &own && self.inWorld() && self.body_ == body)
        sendTo(body->gameObject(), event, trigger, other, collision);
}

void ContactTracker::sendTo(GameObject& object, Event event, bool trigger, Collider& other,
                            const Collision* collision) {
    const auto& components = object.components();
    // Indexing with a fresh size check copes with a component list that grows during a callback,
    // where an iterator could become invalid.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.isActiveAndEnabled()) continue;
        if (trigger) {
            switch (event) {
                case Event::Enter:
                    c.onTriggerEnter(other);
                    break;
                case Event::Stay:
                    c.onTriggerStay(other);
                    break;
                case Event::Exit:
                    c.onTriggerExit(other);
                    break;
            }
        } else {
            switch (event) {
                case Event::Enter:
                    c.onCollisionEnter(*collision);
                    break;
                case Event::Stay:
                    c.onCollisionStay(*collision);
                    break;
                case Event::Exit:
                    c.onCollisionExit(*collision);
                    break;
            }
        }
    }
}

// The body is passed in so that the exit can name it whatever the collider's body_ holds by now. A
// pair whose enter was never delivered ends silently, so no one gets an exit without an enter.
void ContactTracker::colliderLeaving(Collider& collider, Rigidbody* itsBody) {
    for (Pair& p : current_) {
        if (p.dead || (p.a != &collider && p.b != &collider)) continue;
        p.dead = true;
        if (!p.entered) continue;
        Rigidbody* bodyA = p.a == &collider ? itsBody : p.a->body_;
        Rigidbody* bodyB = p.b == &collider ? itsBody : p.b->body_;
        exits_.push_back({p.a, p.b, bodyA, bodyB, p.trigger});
    }
    if (!delivering_) flushExits();
}

void ContactTracker::colliderGone(Collider& collider) {
    for (Pair& p : current_) {
        if (p.a == &collider || p.b == &collider) p.dead = true;
    }
    // Queued exits would otherwise keep a pointer to the freed collider.
    std::erase_if(exits_, [&](const Exit& e) { return e.a == &collider || e.b == &collider; });
}

void ContactTracker::clear() {
    current_.clear();
    previous_.clear();
    exits_.clear();
}

}  // namespace tw
