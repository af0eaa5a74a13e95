/*
 * Keeps a body's settings in def_ and turns calls into forces, impulses and velocities on its
 * Bullet object, body_. That pointer can be null, so the force calls and velocity setters first
 * have the world place a pending body; if there is still none, velocities are stored and pushes
 * are dropped. Drag and constraints go straight to an existing body, while mass, gravity and
 * kinematic changes are reported to the world. applyDef needs body_ and its shape in place.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/log.h"

namespace tw {

namespace {

constexpr float kMinMass = 1e-7f;

// NaN and infinity fail the finite test, so they too become the minimum, as do zero and negative
// masses.
float checkedMass(float kg) {
    if (std::isfinite(kg) && kg >= kMinMass) return kg;
    log::warn("Rigidbody: mass " + std::to_string(kg) + " is out of range; using the minimum");
    return kMinMass;
}

float notNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

// Bullet keeps (1 - d)^dt of the speed each step; a per-second drag k keeps e^(-k dt).
float bulletDamping(float perSecond) {
    // Damping stays between 0 and 1 because notNegative has filtered the drag. A drag of 1 gives
    // about 0.632, so 0.368 of the speed is left after one second, whatever the step length.
    return 1.0f - std::exp(-perSecond);
}

}  // namespace

Rigidbody::Rigidbody(const RigidbodyDef& def) : def_(def) {
    def_.mass = checkedMass(def.mass);
    def_.drag = notNegative(def.drag);
    def_.angularDrag = notNegative(def.angularDrag);
    def_.maxAngularVelocity = notNegative(def.maxAngularVelocity);
}

Rigidbody::~Rigidbody() {
    // The world lists bodies by raw pointer, so this one must leave before its memory goes.
    if (world_) world_->bodyDisabled(*this);
}

void Rigidbody::onEnable() {
    gameObject().scene().system<PhysicsWorld>().bodyEnabled(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->bodyDisabled(*this);
}

void Rigidbody::ensurePlaced() {
    if (state_ == State::Pending && world_) world_->flush();
}

void Rigidbody::applyDef(Vec3 gravity) {
    btRigidBody& r = *body_;
    const bool kinematic = def_.isKinematic;
    // Bullet takes zero mass as immovable, so contacts and forces cannot push a kinematic body;
    // def_.mass keeps the real value for when it turns dynamic again.
    const float mass = kinematic ? 0.0f : def_.mass;
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (r.getCollisionShape() == empty_.get()) {
            // From 2/5 m r²: 0.4 * 0.25 = 0.1 per kilogram. The empty shape stands for no
            // collider, and without some inertia torques could not turn the body.
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a 0.5 m ball's
        } else {
            r.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
    }
    r.setMassProps(mass, inertia);
    // Read after setMassProps, which itself sets or clears Bullet's static flag according to the
    // mass.
    int flags = r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.setCollisionFlags(flags);
    if (kinematic) {
        r.forceActivationState(DISABLE_DEACTIVATION);
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // A plain state change is ignored while deactivation is disabled, so it has to be forced;
        // otherwise a formerly kinematic body could never sleep.
        if (r.getActivationState() == DISABLE_DEACTIVATION) r.forceActivationState(ACTIVE_TAG);
        r.activate(true);
    }
    // The world-space inertia is derived from the local one just set and from the current
    // rotation.
    r.updateInertiaTensor();
    // Keeps Bullet's world from overwriting the body's own gravity, which may be zero. setGravity
    // scales by mass, so it must follow setMassProps.
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(def_.useGravity ? toBt(gravity) : btVector3(0, 0, 0));
    applyDamping();
    applyFactors();
    awake_ = true;
}

void Rigidbody::applyDamping() {
    if (body_) body_->setDamping(bulletDamping(def_.drag), bulletDamping(def_.angularDrag));
}

void Rigidbody::applyFactors() {
    if (!body_) return;
    const std::uint32_t f = def_.constraints;
    // A set bit gives factor 0, a clear one 1. Flags 20 (position Y, rotation X) give linear (1,
    // 0, 1) and angular (0, 1, 1).
    auto axis = [f](std::uint32_t x, std::uint32_t y, std::uint32_t z) {
        return btVector3(f & x ? 0.0f : 1.0f, f & y ? 0.0f : 1.0f, f & z ? 0.0f : 1.0f);
    };
    body_->setLinearFactor(axis(kFreezePositionX, kFreezePositionY, kFreezePositionZ));
    body_->setAngularFactor(axis(kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
}

void Rigidbody::clampSpin() {
    if (def_.isKinematic || !body_) return;
    const btVector3 w = body_->getAngularVelocity();
    const float max = def_.maxAngularVelocity;
    const float length2 = w.length2();
    // Scales the vector, so the axis is kept: a spin of 10 with a limit of 7 is multiplied by 0.7.
    // The strict comparison rules out a division by zero, even with a limit of 0.
    if (length2 > max * max) body_->setAngularVelocity(w * (max / std::sqrt(length2)));
}

// --- Settings.

void Rigidbody::setMass(float kg) {
    def_.mass = checkedMass(kg);
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setDrag(float perSecond) {
    def_.drag = notNegative(perSecond);
    applyDamping();
}

void Rigidbody::setAngularDrag(float perSecond) {
    def_.angularDrag = notNegative(perSecond);
    applyDamping();
}

void Rigidbody::setUseGravity(bool on) {
    if (def_.useGravity == on) return;
    def_.useGravity = on;
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (def_.isKinematic == kinematic) return;
    def_.isKinematic = kinematic;
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    // Only stored; it takes effect when clampSpin next runs.
    def_.maxAngularVelocity = notNegative(radiansPerSecond);
}

void Rigidbody::setConstraints(std::uint32_t flags) {
    def_.constraints = flags;
    applyFactors();
}

// --- Motion.

Vec3 Rigidbody::velocity() const {
    return body_ ? toVec(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    ensurePlaced();
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->setLinearVelocity(toBt(v));
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? toVec(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    ensurePlaced();
    if (!body_) {
        pendingAngularVelocity_ = w;
        return;
    }
    body_->setAngularVelocity(toBt(w));
    body_->activate(true);
}

Vec3 Rigidbody::toWorld(Vec3 local) const {
    // Uses the body's rotation, which can differ from the transform's until the two are
    // synchronised.
    if (body_) return toVec(body_->getWorldTransform().getBasis() * toBt(local));
    return transform().rotation() * local;
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    ensurePlaced();
    if (!body_ || def_.isKinematic) return;
    btRigidBody& r = *body_;
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            r.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            r.applyCentralForce(f * def_.mass);
            break;
        case ForceMode::Impulse:
            r.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Setting a velocity bypasses Bullet's axis factors, so they are applied here;
            // otherwise this mode would move a frozen axis.
            r.setLinearVelocity(r.getLinearVelocity() + f * r.getLinearFactor());
            break;
    }
    r.activate(true);
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) {
    addForce(toWorld(force), mode);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    ensurePlaced();
    if (!body_ || def_.isKinematic) return;
    btRigidBody& r = *body_;
    const btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force:
            r.applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration: I_world * alpha.
            const btMatrix3x3& basis = r.getWorldTransform().getBasis();
            // Inertia is diagonal only in the body's frame, so the vector is turned into it,
            // divided by the inverse inertia and turned back. With an inverse of 0.5, an
            // acceleration of 3 needs torque 6. An axis with zero inverse inertia gets no torque.
            const btVector3 inv = r.getInvInertiaDiagLocal();
            const btVector3 local = basis.transpose() * t;
            const btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0.0f,
                                   inv.y() > 0 ? local.y() / inv.y() : 0.0f,
                                   inv.z() > 0 ? local.z() / inv.z() : 0.0f);
            r.applyTorque(basis * scaled);
            break;
        }
        case ForceMode::Impulse:
            r.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            r.setAngularVelocity(r.getAngularVelocity() + t * r.getAngularFactor());
            break;
    }
    r.activate(true);
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) {
    addTorque(toWorld(torque), mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    // The mass-free modes become the force or impulse that gives the same push, so that the
    // turn follows from the lever arm in every mode.
    bool impulse = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    // With mass 2, acceleration (3, 0, 0) becomes force (6, 0, 0); applied 1 m above the centre,
    // it gives torque (0, 0, -6).
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) force *= def_.mass;
    const ForceMode applied = impulse ? ForceMode::Impulse : ForceMode::Force;
    addForce(force, applied);
    addTorque(glm::cross(worldPoint - worldCenterOfMass(), force), applied);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (body_) return toVec(body_->getWorldTransform().getOrigin());
    return transform().position();
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    // A spin of (0, 2, 0) adds (0, 0, -2) at a point 1 m along X from the centre.
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::movePosition(Vec3 position) {
    // Changes only the transform; worldCenterOfMass still reads the body's old place until the
    // world passes the pose on.
    transform().setPosition(position);
}

void Rigidbody::moveRotation(Quat rotation) {
    transform().setRotation(rotation);
}

bool Rigidbody::isSleeping() const {
    // A kinematic body or one without a Bullet object counts as not sleeping.
    return body_ && !def_.isKinematic && !body_->isActive();
}

void Rigidbody::wakeUp() {
    if (body_) body_->activate(true);
}

}  // namespace tw
