/*
 * Keeps one scene's bodies and colliders in step with a Bullet world. Enabling, reshaping or
 * moving a component between scenes queues it, and flush later turns the queues into Bullet
 * objects, so a burst of changes costs one rebuild per body. A fixed step flushes, copies
 * transforms that game code changed into Bullet, flushes again, simulates, writes the results back
 * and then lets the contact tracker deliver callbacks. Ray casts flush too, then use the proxy
 * records behind Bullet's user pointers to find the collider that was hit. Those records and the
 * slot indices kept in each component must match the world's lists.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"

namespace tw {

namespace {

// The user pointer leads to a record stored inside the Collider or Rigidbody itself, so it is
// valid as long as that component stays at its address.
const detail::ProxyInfo* proxyOf(const btCollisionObject* object) {
    return static_cast<const detail::ProxyInfo*>(object->getUserPointer());
}

// Decides which pairs of collision objects Bullet looks at: the layer matrix, no pairs inside
// one body, no static pairs, and contacts only where something moves under physics.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsSettings& s) : settings(s) {}
    // Bullet asks this when two boxes start to overlap and keeps the answer for the life of the
    // pair. A change to a layer, body or trigger flag therefore reaches existing pairs only when
    // the object is removed and added again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = proxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const auto* b = proxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (a->body && a->body == b->body) return false;
        // A trigger pair needs a body on at least one side, kinematic or not. A solid pair needs a
        // dynamic one, so two kinematic bodies pass through each other but a kinematic body still
        // sets off triggers.
        if (a->trigger || b->trigger) {
            if (!a->body && !b->body) return false;
        } else if (!a->dynamic && !b->dynamic) {
            return false;
        }
        // With a on layer 3 and b on layer 5 this tests bit 5 of row 3. Just the one row is read,
        // so the matrix has to be symmetric for the order of the two objects not to matter.
        return (settings.matrix()[a->layer] >> b->layer) & 1u;
    }
    // A reference, so the filter sees the current matrix without being rebuilt.
    const PhysicsSettings& settings;
};

// Which collider a ray result belongs to, after the layer, trigger and start-inside rules.
struct RayRules {
    Vec3 origin;
    std::uint32_t layerMask;
    bool hitTriggers;

    // A coarse test before the exact ray test. A body's object may carry colliders that differ in
    // layer and trigger rules, so it is let through here and resolve applies the rules to the
    // child that was hit.
    bool objectMayHit(const btCollisionObject* object) const {
        const auto* p = proxyOf(object);
        if (!p) return false;
        if (!p->collider) return true;  // a body: decided per child
        return accepts(*p->collider);
    }
    // Reads the layer from the game object, not from the proxy, so a layer change counts for rays
    // before the next step has refiltered the pairs. A mask of ~(1 << 2) turns away layer 2 alone.
    bool accepts(const Collider& c) const {
        if (!((layerMask >> c.gameObject().layer()) & 1u)) return false;
        return hitTriggers || !c.isTrigger();
    }
    Collider* resolve(const btCollisionObject* object,
                      const btCollisionWorld::LocalShapeInfo* info) const;
};

class ClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestRay(const btVector3& from, const btVector3& to, const RayRules& rules)
        : ClosestRayResultCallback(from, to), rules_(rules) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return rules_.objectMayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    // Returning the unchanged fraction for a rejected collider leaves the ray at its current
    // length, so colliders behind it can still be found. Bullet reports only hits nearer than the
    // last accepted one, so `hit` ends up as the collider belonging to the final fraction.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = rules_.resolve(r.m_collisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        hit = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    Collider* hit = nullptr;

private:
    // Held by reference: the rules must outlive the rayTest call that uses this callback.
    const RayRules& rules_;
};

class AllRays : public btCollisionWorld::RayResultCallback {
public:
    AllRays(const Ray& ray, float length, const RayRules& rules, std::vector<RaycastHit>& out)
        : ray_(ray), length_(length), rules_(rules), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return rules_.objectMayHit(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    // The closest fraction stays at its initial 1, so the ray is not shortened by a hit and Bullet
    // goes on reporting what lies beyond. Hits arrive in no useful order; raycastAll sorts them.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = rules_.resolve(r.m_collisionObject, r.m_localShapeInfo);
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        // The fraction runs from 0 at the origin to 1 at the ray's end: 0.25 on a 40 metre ray is
        // 10 metres.
        const float distance = r.m_hitFraction * length_;
        out_.push_back({ray_.point(distance), glm::normalize(toVec(n)), distance, c});
        return m_closestHitFraction;
    }

private:
    const Ray& ray_;
    float length_;
    const RayRules& rules_;
    std::vector<RaycastHit>& out_;
};

// Turns a Bullet hit into a collider, or nullptr when the hit must be ignored. An object owned by
// one collider passed `accepts` in objectMayHit already; a body's child is tested here for the
// first time.
Collider* RayRules::resolve(const btCollisionObject* object,
                            const btCollisionWorld::LocalShapeInfo* info) const {
    const auto* p = proxyOf(object);
    if (!p) return nullptr;
    Collider* c = p->collider;
    if (!c) {
        const Rigidbody& body = *p->body;
        const auto& shapes = PhysicsWorld::bodyShapes(body);
        int index = 0;
        // For a compound Bullet puts the child's index in m_triangleIndex, and rebuildBody adds
        // children in the order of shapes_, so the index names the collider directly. A body that
        // uses its single shape without a compound always means entry 0.
        if (PhysicsWorld::bodyIsCompound(body)) index = info ? info->m_triangleIndex : -1;
        if (index < 0 || index >= static_cast<int>(shapes.size())) return nullptr;
        c = shapes[static_cast<std::size_t>(index)];
        if (!accepts(*c)) return nullptr;
    }
    if (PhysicsWorld::containsPoint(*c, origin)) return nullptr;
    return c;
}

// Scale moves the centre through transformPoint but is left out of the pose itself, because
// makeShape has already built it into the shape.
btTransform colliderPose(const Collider& c, Vec3 center) {
    const Transform& t = c.transform();
    return toBt(t.transformPoint(center), t.rotation());
}

}  // namespace

// --- Set-up.

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), settings_(scene.runtime().system<PhysicsSettings>()) {
    // Bullet keeps pools of contact manifolds and pair algorithms, 4096 of each by default,
    // laid out (and every page touched) when the world is made, at each scene load. A scene
    // here has a few dozen pairs; past the pools Bullet takes the same objects from the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    // Bullet keeps plain pointers to these helpers and does not own them, so they must live until
    // the world has been destroyed.
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    world_->setGravity(toBt(settings_.gravity()));
    // Sorted pairs and, below, a fixed constraint order keep the solver's work in a repeatable
    // order from run to run.
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
    world_->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    world_->setLatencyMotionStateInterpolation(false);
    // Static objects keep their boxes; the ones that move are updated as they move.
    world_->setForceUpdateAllAabbs(false);
    // The pair cache stores only the pointer; filter_ keeps the object alive.
    filter_ = std::make_unique<PairFilter>(settings_);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // The world starts out with the current settings, so the first step need not refilter unless
    // they change before it.
    settingsVersion_ = settings_.version();
}

// Empties the lists in an order that leaves each member in state Out before any of them joins
// another world, since colliderEnabled and bodyEnabled ignore a component in any other state.
// Contacts are forgotten first, so no callback runs during the teardown.
PhysicsWorld::~PhysicsWorld() {
    contacts_.clear();
    // Members whose objects moved to another scene join that scene's world.
    std::vector<Component*> movers;
    for (Rigidbody* b : pendingBodies_) {
        if (!b) continue;
        b->state_ = Rigidbody::State::Out;
        b->world_ = nullptr;
        if (&b->gameObject().scene() != &scene_) movers.push_back(b);
    }
    for (Collider* c : pendingColliders_) {
        if (!c) continue;
        c->state_ = Collider::State::Out;
        c->world_ = nullptr;
        if (&c->gameObject().scene() != &scene_) movers.push_back(c);
    }
    // unplaceBody takes the body off bodies_, which ends the loop, and puts its colliders and
    // triggers on pendingColliders_. That is why the list is gone through a second time below;
    // entries handled the first time are Out and are skipped.
    while (!bodies_.empty()) {
        Rigidbody* b = bodies_.back();
        unplaceBody(*b);
        b->world_ = nullptr;
        if (&b->gameObject().scene() != &scene_) movers.push_back(b);
    }
    for (Collider* c : pendingColliders_) {  // the bodies' members, just put back
        if (!c || c->state_ != Collider::State::Pending) continue;
        c->state_ = Collider::State::Out;
        c->world_ = nullptr;
        if (&c->gameObject().scene() != &scene_) movers.push_back(c);
    }
    while (!colliders_.empty()) {
        Collider* c = colliders_.back();
        unplaceCollider(*c);
        c->state_ = Collider::State::Out;
        c->world_ = nullptr;
        if (&c->gameObject().scene() != &scene_) movers.push_back(c);
    }
    pendingColliders_.clear();
    pendingBodies_.clear();
    for (Component* m : movers) {
        if (!m->isActiveAndEnabled()) continue;
        PhysicsWorld& other = m->gameObject().scene().system<PhysicsWorld>();
        if (auto* c = dynamic_cast<Collider*>(m)) {
            if (c->state_ == Collider::State::Out) other.colliderEnabled(*c);
        } else if (auto* b = dynamic_cast<Rigidbody*>(m)) {
            if (b->state_ == Rigidbody::State::Out) other.bodyEnabled(*b);
        }
    }
    // The world goes before the other members, because its destructor still uses the broadphase
    // and the dispatcher.
    world_.reset();
}

// --- Membership.

void PhysicsWorld::markPending(Collider& c) {
    // While a collider is Pending its slot_ is an index into pendingColliders_; once it is placed
    // with its own object, slot_ is an index into colliders_. The collider must not be on either
    // list when this is called.
    c.world_ = this;
    c.state_ = Collider::State::Pending;
    c.slot_ = static_cast<int>(pendingColliders_.size());
    pendingColliders_.push_back(&c);
}

// The flag keeps a body from being listed again for each change, so a body that gains five
// colliders in one flush is rebuilt once.
void PhysicsWorld::markDirty(Rigidbody& b) {
    if (b.dirty_) return;
    b.dirty_ = true;
    dirtyBodies_.push_back(&b);
}

// Nothing reaches Bullet yet: the shape is built at the next flush, from the transform as it is
// then. Enabling a collider that is already pending or placed changes nothing.
void PhysicsWorld::colliderEnabled(Collider& c) {
    if (c.state_ != Collider::State::Out) return;
    markPending(c);
}

void PhysicsWorld::colliderDisabled(Collider& c, bool notify) {
    // Remembered now because unplaceCollider clears body_, and the contact tracker needs the body
    // for the exit callbacks.
    Rigidbody* body = c.body_;
    if (c.state_ == Collider::State::Pending) {
        // The entry is nulled instead of erased, so the slots of the other pending colliders stay
        // right; flush skips nulls.
        pendingColliders_[static_cast<std::size_t>(c.slot_)] = nullptr;
        c.slot_ = -1;
    } else if (c.state_ == Collider::State::Placed) {
        unplaceCollider(c);
    }
    c.state_ = Collider::State::Out;
    c.world_ = nullptr;
    // Without `notify` the pairs are dropped silently, as is needed for a collider that is being
    // freed.
    if (notify) {
        contacts_.colliderLeaving(c, body);
    } else {
        contacts_.colliderGone(c);
    }
}

// The shape is built again at the next flush. The contact tracker is not told, so unlike a disable
// this sends no exits by itself.
void PhysicsWorld::colliderReshaped(Collider& c) {
    if (c.state_ != Collider::State::Placed) return;
    unplaceCollider(c);
    markPending(c);
}

void PhysicsWorld::bodyEnabled(Rigidbody& b) {
    if (b.state_ != Rigidbody::State::Out) return;
    b.world_ = this;
    b.state_ = Rigidbody::State::Pending;
    b.slot_ = static_cast<int>(pendingBodies_.size());
    pendingBodies_.push_back(&b);
}

// Lists a body once however often it is pushed; fixedStep applies what has gathered just before
// simulating.
void PhysicsWorld::bodyHasPushes(Rigidbody& b) {
    if (std::find(pushedBodies_.begin(), pushedBodies_.end(), &b) == pushedBodies_.end())
        pushedBodies_.push_back(&b);
}

// Also drops the body from the push list, which would otherwise keep a pointer to it. The body's
// colliders stay in the world: unplaceBody queues them to find a new place.
void PhysicsWorld::bodyDisabled(Rigidbody& b) {
    pushedBodies_.erase(std::remove(pushedBodies_.begin(), pushedBodies_.end(), &b),
                        pushedBodies_.end());
    if (b.state_ == Rigidbody::State::Pending) {
        pendingBodies_[static_cast<std::size_t>(b.slot_)] = nullptr;
        b.slot_ = -1;
    } else if (b.state_ == Rigidbody::State::Placed) {
        unplaceBody(b);
    }
    b.state_ = Rigidbody::State::Out;
    b.world_ = nullptr;
}

void PhysicsWorld::bodyChanged(Rigidbody& b) {
    // A pending body needs no mark, because placeBody marks it when its turn comes.
    if (b.state_ == Rigidbody::State::Placed) markDirty(b);
}

// --- Placing.

void PhysicsWorld::flush() {
    // Bodies go first, so that nearestBody finds them when the colliders are placed. Each list is
    // swapped out before it is walked, because placing can queue more. For example, a body added
    // above a static box is placed, adoptUnder queues the box, and the collider pass of the same
    // round makes it a member.
    while (!pendingBodies_.empty() || !pendingColliders_.empty()) {
        std::swap(pendingBodies_, placingBodies_);
        pendingBodies_.clear();
        for (Rigidbody* b : placingBodies_) {
            if (b) placeBody(*b);
        }
        placingBodies_.clear();
        std::swap(pendingColliders_, placingColliders_);
        pendingColliders_.clear();
        for (Collider* c : placingColliders_) {
            if (c) placeCollider(*c);
        }
        placingColliders_.clear();
    }
    // Rebuilding comes last, when the bodies have all their members. Null entries are bodies that
    // were unplaced after being marked.
    for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
        if (Rigidbody* b = dirtyBodies_[i]) rebuildBody(*b);
    }
    dirtyBodies_.clear();
}

// Searches from the collider's own object upwards. A body still pending does not count; when it is
// placed, adoptUnder fetches the colliders that belong to it.
Rigidbody* PhysicsWorld::nearestBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components()) {
            auto* b = dynamic_cast<Rigidbody*>(comp.get());
            if (b && b->world_ == this && b->state_ == Rigidbody::State::Placed) return b;
        }
    }
    return nullptr;
}

// Ends in one of three ways: the collider is handed to the world of the scene its object is now
// in, becomes a member of a body's shape, or gets a collision object of its own as a static
// collider or trigger.
void PhysicsWorld::placeCollider(Collider& c) {
    c.slot_ = -1;
    if (&c.gameObject().scene() != &scene_) {  // its object moved to another scene
        c.state_ = Collider::State::Out;
        c.world_ = nullptr;
        c.gameObject().scene().system<PhysicsWorld>().colliderEnabled(c);
        return;
    }
    Rigidbody* body = nearestBody(c);
    const Transform& t = c.transform();
    c.placedMatrix_ = t.localToWorldMatrix();
    c.placedScale_ = c.shapeScale();
    c.shape_ = c.makeShape(c.placedScale_);
    c.state_ = Collider::State::Placed;
    c.moving_ = false;
    // A member has no collision object and keeps slot_ at -1; childIndex_ is its position in the
    // body's list. Bullet learns of the shape when flush rebuilds the dirty body.
    if (body && !c.isTrigger_ && c.convex()) {
        c.body_ = body;
        c.childIndex_ = static_cast<int>(body->shapes_.size());
        body->shapes_.push_back(&c);
        markDirty(*body);
        return;
    }
    if (body && !c.convex() && !c.isTrigger_) {
        log::warn("MeshCollider on '" + c.gameObject().name() +
                  "' cannot move with a rigid body; it stays where it is placed");
        body = nullptr;
    }
    c.body_ = body;
    c.proxy_ = {&c, body, c.gameObject().layer(), c.isTrigger_, false};
    c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    o.setWorldTransform(colliderPose(c, c.localCenter()));
    o.setUserPointer(&c.proxy_);
    int flags = c.isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A trigger on a body is kinematic and kept awake, because Bullet refreshes the broadphase
    // boxes of active objects only and this one moves with the body. A static collider is put to
    // sleep so that its box is left alone.
    if (body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o.setActivationState(DISABLE_DEACTIVATION);
        body->triggers_.push_back(&c);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o.setActivationState(ISLAND_SLEEPING);
    }
    o.setCollisionFlags(flags);
    c.slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    addObject(o, false);
}

// Takes the collider out of Bullet and frees its shape. It is left marked Pending without being on
// the pending list, so the caller must follow with markPending or set the state to Out.
void PhysicsWorld::unplaceCollider(Collider& c) {
    if (c.object_) {
        wakeTouching(*c.object_);  // before removal drops its manifolds
        removeObject(*c.object_, false);
        // Removal moves the last entry into the gap: taking B from A, B, C, D gives A, D, C, and
        // D's slot becomes 1. Order in colliders_ therefore means nothing.
        Collider* last = colliders_.back();
        colliders_[static_cast<std::size_t>(c.slot_)] = last;
        last->slot_ = c.slot_;
        colliders_.pop_back();
        if (c.body_) {
            auto& list = c.body_->triggers_;
            list.erase(std::find(list.begin(), list.end(), &c));
        }
        c.object_.reset();
        c.shape_.reset();
    } else if (c.body_) {
        Rigidbody& b = *c.body_;
        b.shapes_.erase(b.shapes_.begin() + c.childIndex_);
        // The body still holds the shape: rebuild it before the shape goes.
        rebuildBody(b);
        c.shape_.reset();
    }
    c.slot_ = -1;
    c.childIndex_ = -1;
    c.body_ = nullptr;
    c.state_ = Collider::State::Pending;  // callers decide what follows
}

// Creates the Bullet body with an empty shape but does not add it to the world; the rebuild that
// follows in flush does, once its colliders are known.
void PhysicsWorld::placeBody(Rigidbody& b) {
    b.slot_ = -1;
    if (&b.gameObject().scene() != &scene_) {
        b.state_ = Rigidbody::State::Out;
        b.world_ = nullptr;
        b.gameObject().scene().system<PhysicsWorld>().bodyEnabled(b);
        return;
    }
    const Transform& t = b.transform();
    if (!b.empty_) b.empty_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(b.def_.mass, nullptr, b.empty_.get());
    b.body_ = std::make_unique<btRigidBody>(info);
    const btTransform pose = toBt(t.position(), t.rotation());
    b.body_->setWorldTransform(pose);
    b.body_->setInterpolationWorldTransform(pose);
    b.body_->setUserPointer(&b.proxy_);
    // Velocities saved by unplaceBody are restored here, so a body keeps its motion when it is
    // taken out and placed again.
    b.body_->setLinearVelocity(toBt(b.pendingVelocity_));
    b.body_->setAngularVelocity(toBt(b.pendingAngularVelocity_));
    b.placedMatrix_ = t.localToWorldMatrix();
    b.placedScale_ = t.lossyScale();
    b.state_ = Rigidbody::State::Placed;
    b.slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    // Cleared first because markDirty returns early on a set flag, and the body would then miss
    // its first rebuild.
    b.dirty_ = false;
    markDirty(b);
    adoptUnder(b);
}

void PhysicsWorld::adoptUnder(Rigidbody& body) {
    // Colliders below a new body that sit elsewhere (static, or on a body higher up) move in.
    for (Collider* c : body.gameObject().getComponentsInChildren<Collider>()) {
        // Pending colliders are passed over, since they look for their body when they are placed.
        if (c->world_ != this || c->state_ != Collider::State::Placed) continue;
        // A solid mesh wants no body, so one that is already static matches and is left where it
        // is.
        Rigidbody* wanted = (c->convex() || c->isTrigger_) ? nearestBody(*c) : nullptr;
        if (wanted == c->body_) continue;
        unplaceCollider(*c);
        markPending(*c);
    }
}

void PhysicsWorld::unplaceBody(Rigidbody& b) {
    btRigidBody& r = *b.body_;
    // A body that has been placed but not yet rebuilt is not in Bullet's world.
    if (r.isInWorld()) {
        wakeTouching(r);
        removeObject(r, true);
    }
    // The members' shapes are freed below, so the body must stop pointing at them first.
    r.setCollisionShape(b.empty_.get());
    b.pendingVelocity_ = toVec(r.getLinearVelocity());
    b.pendingAngularVelocity_ = toVec(r.getAngularVelocity());
    // Its colliders look for a new place: static, or a body further up.
    std::vector<Collider*> members = std::move(b.shapes_);
    b.shapes_.clear();
    // Members are reset by hand here; unplaceCollider would rebuild the dying body once for each
    // of them.
    for (Collider* c : members) {
        c->shape_.reset();
        c->body_ = nullptr;
        c->childIndex_ = -1;
        markPending(*c);
    }
    while (!b.triggers_.empty()) {
        Collider* c = b.triggers_.back();
        unplaceCollider(*c);  // takes itself off the list
        markPending(*c);
    }
    b.compound_.reset();
    b.body_.reset();
    Rigidbody* last = bodies_.back();
    bodies_[static_cast<std::size_t>(b.slot_)] = last;
    last->slot_ = b.slot_;
    bodies_.pop_back();
    // Cleared whatever the flag says: a collider taken out rebuilds its body at once and
    // clears the flag, while the body stays listed for the next flush.
    std::replace(dirtyBodies_.begin(), dirtyBodies_.end(), &b, static_cast<Rigidbody*>(nullptr));
    b.dirty_ = false;
    b.slot_ = -1;
    b.state_ = Rigidbody::State::Out;
}

// Gives a body the shape its current members make and adds it to the world afresh. Removing it
// first drops its old pairs and contacts, so the filter judges it again with its new layer and
// kinematic state.
void PhysicsWorld::rebuildBody(Rigidbody& b) {
    b.dirty_ = false;
    if (b.state_ != Rigidbody::State::Placed) return;
    btRigidBody& r = *b.body_;
    if (r.isInWorld()) {
        wakeTouching(r);
        removeObject(r, true);
    }
    const Transform& bt = b.transform();
    const Quat inverseRotation = glm::inverse(bt.rotation());
    const Vec3 bodyPosition = bt.position();
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = b.empty_.get();
    bool direct = false;
    // A lone collider on the body's own object, centred at its origin, has the same pose as the
    // body, so its shape can be used without a compound around it.
    if (b.shapes_.size() == 1) {
        const Collider& c = *b.shapes_[0];
        direct = &c.gameObject() == &b.gameObject() && c.localCenter() == Vec3(0.0f);
    }
    if (direct) {
        shape = b.shapes_[0]->shape_.get();
        b.shapes_[0]->childIndex_ = 0;
    } else if (!b.shapes_.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.shapes_.size()));
        for (std::size_t i = 0; i < b.shapes_.size(); ++i) {
            Collider& c = *b.shapes_[i];
            c.childIndex_ = static_cast<int>(i);
            const Transform& ct = c.transform();
            const Vec3 center = ct.transformPoint(c.localCenter());
            // Child poses are relative to the body, without scale, which the shapes already hold.
            // With the body at (10, 0, 0) turned 90 degrees about Y and a collider centre at (10,
            // 0, 2), the offset (0, 0, 2) turns back into (-2, 0, 0).
            compound->addChildShape(
                toBt(inverseRotation * (center - bodyPosition), inverseRotation * ct.rotation()),
                c.shape_.get());
        }
        shape = compound.get();
    }
    // The body must point at the new shape before the next line frees the old compound.
    r.setCollisionShape(shape);
    b.compound_ = std::move(compound);
    b.applyDef(settings_.gravity());
    // Filled in before the object is added, because adding it can make Bullet call the filter,
    // which reads this record. The null collider marks it as a body's object.
    b.proxy_ = {nullptr, &b, b.gameObject().layer(), false, !b.def_.isKinematic};
    addObject(r, true);
}

void PhysicsWorld::addObject(btCollisionObject& object, bool isBody) {
    // Filtering is all done by PairFilter; groups and masks let everything through.
    const int all = btBroadphaseProxy::AllFilter;
    // `isBody` must match the real type, as it decides the cast. Only objects added as rigid
    // bodies are simulated.
    if (isBody) {
        world_->addRigidBody(static_cast<btRigidBody*>(&object), all, all);
    } else {
        world_->addCollisionObject(&object, all, all);
    }
}

void PhysicsWorld::removeObject(btCollisionObject& object, bool isBody) {
    if (isBody) {
        world_->removeRigidBody(static_cast<btRigidBody*>(&object));
    } else {
        world_->removeCollisionObject(&object);
    }
}

// Must run before the object is removed, since removal discards the manifolds that are searched
// here. Bullet can hold a manifold for shapes that are merely close, so a near neighbour may be
// woken too.
void PhysicsWorld::wakeTouching(const btCollisionObject& object) {
    // Bodies asleep on something that goes (or changes) must fall.
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == &object) other = m->getBody1();
        if (m->getBody1() == &object) other = m->getBody0();
        if (other) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void PhysicsWorld::refilterAll() {
    world_->setGravity(toBt(settings_.gravity()));
    // Pairs that already exist are not filtered again by Bullet, so each object has to leave and
    // return. Bodies do that in the flush that follows in fixedStep; colliders with their own
    // object do it right here.
    for (Rigidbody* b : bodies_)
        markDirty(*b);
    for (Collider* c : colliders_) {
        removeObject(*c->object_, false);
        addObject(*c->object_, false);
    }
}

// --- The step.

void PhysicsWorld::fixedStep(float dt) {
    if (settingsVersion_ != settings_.version()) {
        settingsVersion_ = settings_.version();
        refilterAll();
    }
    // Everything must be placed before transforms are compared, because syncBeforeStep uses the
    // Bullet object of each body and collider it visits.
    flush();
    syncBeforeStep();
    flush();  // bodies and colliders that moved scenes or changed scale
    // Pushes wait until after both flushes, when the Bullet bodies exist. Those for a body that is
    // no longer placed in this world are passed over.
    std::vector<Rigidbody*> pushed = std::move(pushedBodies_);
    pushedBodies_.clear();
    for (Rigidbody* b : pushed) {
        if (b->world_ == this && b->state_ == Rigidbody::State::Placed) b->applyPendingPushes();
    }
    // The step length equals the time passed in, so Bullet runs exactly one substep of dt and
    // leaves no remainder to interpolate.
    world_->stepSimulation(dt, 1, dt);
    // Transforms are written before the contact events go out, so callbacks see the poses this
    // step produced.
    syncAfterStep();
    contacts_.afterStep(*dispatcher_);
}

void PhysicsWorld::syncBeforeStep() {
    // The two loops only note scale changes and scene moves. Acting on them at once would reorder
    // bodies_ and colliders_ while they are being walked.
    migrants_.clear();
    for (Rigidbody* b : bodies_) {
        if (&b->gameObject().scene() != &scene_) {
            migrants_.push_back(b);
            continue;
        }
        btRigidBody& r = *b->body_;
        const Transform& t = b->transform();
        const Mat4& m = t.localToWorldMatrix();
        // syncAfterStep stores the matrix it wrote, so a difference here means that something
        // other than the simulation moved the object.
        if (m != b->placedMatrix_) {
            // Game code moved it: the body follows (a kinematic body sweeps there).
            b->placedMatrix_ = m;
            const btTransform pose = toBt(t.position(), t.rotation());
            r.setWorldTransform(pose);
            // Bullet derives a kinematic body's velocity from the gap between its interpolation
            // and world transforms: 0.1 metres in a 0.02 second step gives 5 metres per second.
            // Setting both for a dynamic body makes the move a jump that adds no velocity.
            if (!b->def_.isKinematic) {
                r.setInterpolationWorldTransform(pose);
                r.activate(true);
            }
            const Vec3 scale = t.lossyScale();
            if (scale != b->placedScale_) {
                b->placedScale_ = scale;
                for (Collider* c : b->shapes_)
                    reshapes_.push_back(c);
            }
        }
        if (b->proxy_.layer != b->gameObject().layer()) markDirty(*b);
        b->clampSpin();
        // Taken before the solver changes it, so that a contact can report the speed at which the
        // bodies met.
        b->stepVelocity_ = toVec(r.getLinearVelocity());
    }
    for (Collider* c : colliders_) {
        if (&c->gameObject().scene() != &scene_) {
            migrants_.push_back(c);
            continue;
        }
        const Transform& t = c->transform();
        const Mat4& m = t.localToWorldMatrix();
        btCollisionObject& o = *c->object_;
        if (m != c->placedMatrix_) {
            c->placedMatrix_ = m;
            o.setWorldTransform(colliderPose(*c, c->localCenter()));
            if (!c->body_ && !c->moving_) {
                // A static collider that moves is kept awake, so it meets sleeping bodies.
                c->moving_ = true;
                o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
                o.forceActivationState(DISABLE_DEACTIVATION);
            }
            // Its box in the broadphase follows in the step's own pass over active objects,
            // which a moved collider always is (kept awake, like the triggers riding bodies).
            if (c->shapeScale() != c->placedScale_) reshapes_.push_back(c);
        }
        // Removing and adding the object makes Bullet form its pairs again under the new layer.
        if (c->proxy_.layer != c->gameObject().layer()) {
            c->proxy_.layer = c->gameObject().layer();
            removeObject(o, false);
            addObject(o, false);
        }
    }
    for (Collider* c : reshapes_)
        colliderReshaped(*c);
    reshapes_.clear();
    // Solid members of a moved body are not listed here: bodyDisabled queues them, and
    // placeCollider passes them on during the second flush. A trigger may be listed and already be
    // pending by then, which colliderDisabled handles.
    for (Component* m : migrants_) {
        if (auto* b = dynamic_cast<Rigidbody*>(m)) {
            bodyDisabled(*b);
            b->gameObject().scene().system<PhysicsWorld>().bodyEnabled(*b);
        } else if (auto* c = dynamic_cast<Collider*>(m)) {
            colliderDisabled(*c, true);
            c->gameObject().scene().system<PhysicsWorld>().colliderEnabled(*c);
        }
    }
    migrants_.clear();
}

void PhysicsWorld::syncAfterStep() {
    for (Rigidbody* b : bodies_) {
        // For a kinematic body the transform leads and Bullet follows, so nothing is written back.
        if (b->def_.isKinematic) continue;
        btRigidBody& r = *b->body_;
        const bool active = r.isActive();
        // The stored flag lets a body that fell asleep in this very step have its final pose
        // written once; from then on it is skipped until it wakes.
        if (!active && !b->awake_) continue;  // asleep since before this step: nothing moved
        b->awake_ = active;
        b->clampSpin();
        const btTransform& x = r.getWorldTransform();
        Transform& t = b->transform();
        t.setPositionAndRotation(toVec(x.getOrigin()), toQuat(x.getRotation()));
        // Read back from the transform, not worked out from Bullet's pose, so that the exact
        // comparison in the next syncBeforeStep sees no change.
        b->placedMatrix_ = t.localToWorldMatrix();
    }
}

// --- Ray casts.

bool PhysicsWorld::containsPoint(const Collider& c, Vec3 worldPoint) {
    const Transform& t = c.transform();
    // Only position and rotation are undone. The point stays in scaled units, which is what
    // containsShapePoint expects along with the scale the shape was built with.
    const Vec3 local =
        glm::inverse(t.rotation()) * (worldPoint - t.transformPoint(c.localCenter()));
    return c.containsShapePoint(local, c.placedScale_);
}

const std::vector<Collider*>& PhysicsWorld::bodyShapes(const Rigidbody& body) {
    return body.shapes_;
}

bool PhysicsWorld::bodyIsCompound(const Rigidbody& body) {
    return body.compound_ != nullptr;
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
    // Places colliders enabled since the last step so the ray can meet them. Transforms moved
    // since then are not copied, so those objects are still hit at their earlier pose.
    flush();
    const RayRules rules{ray.origin, layerMask, hitTriggers};
    const btVector3 from = toBt(ray.origin);
    const btVector3 to = toBt(ray.point(maxDistance));
    ClosestRay callback(from, to, rules);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.hit) return std::nullopt;
    const float distance = callback.m_closestHitFraction * maxDistance;
    return RaycastHit{ray.point(distance), glm::normalize(toVec(callback.m_hitNormalWorld)),
                      distance, callback.hit};
}

void PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                              bool hitTriggers, std::vector<RaycastHit>& out) {
    flush();
    const RayRules rules{ray.origin, layerMask, hitTriggers};
    // Hits are appended, and only the new ones are sorted: if `out` arrives with three entries,
    // sorting starts at index 3 and the first three keep their places.
    const std::size_t first = out.size();
    AllRays callback(ray, maxDistance, rules, out);
    world_->rayTest(toBt(ray.origin), toBt(ray.point(maxDistance)), callback);
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace tw
