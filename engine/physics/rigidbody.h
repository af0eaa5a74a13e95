// Rigidbody: puts its object under the physics world's control. The body's shape is made of
// the colliders on its object and its children (see collider.h). Between fixed steps the
// transform and the body stay in step both ways: a pose that game code gives the transform
// reaches the body before the next step; after the step the body's pose is written to the
// transform.
//
// Units: metres, kilograms, seconds; angular velocities in radians per second about world axes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collider.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace tw {

enum class ForceMode {
    Force = 0,           // newtons, over the step (mass matters)
    Acceleration = 1,    // m/s², over the step (mass ignored)
    Impulse = 2,         // N·s, at once (mass matters)
    VelocityChange = 3,  // m/s, at once (mass ignored)
};

// Freezes motion along or about world axes; combine with |.
enum RigidbodyConstraints : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

struct RigidbodyDef {
    float mass = 1.0f;          // kg; at least 1e-7
    float drag = 0.0f;          // per second: speed falls by e^-drag each second
    float angularDrag = 0.05f;  // per second, for the spin
    bool useGravity = true;
    bool isKinematic = false;         // moved by its transform only; pushes others
    float maxAngularVelocity = 7.0f;  // rad/s
    std::uint32_t constraints = kFreezeNone;
};

class Rigidbody : public Component {
public:
    explicit Rigidbody(const RigidbodyDef& def = {});
    ~Rigidbody() override;

    float mass() const { return def_.mass; }
    void setMass(float kg);
    float drag() const { return def_.drag; }
    void setDrag(float perSecond);
    float angularDrag() const { return def_.angularDrag; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return def_.useGravity; }
    void setUseGravity(bool on);
    bool isKinematic() const { return def_.isKinematic; }
    // Made non-kinematic, the body falls as a normal body from the next step on.
    void setIsKinematic(bool kinematic);
    float maxAngularVelocity() const { return def_.maxAngularVelocity; }
    // Spin faster than this (rad/s) is cut back after every step; negative is 0.
    void setMaxAngularVelocity(float radiansPerSecond);
    std::uint32_t constraints() const { return def_.constraints; }
    void setConstraints(std::uint32_t flags);

    // World velocity in m/s (for a kinematic body, the one its last move gave it).
    Vec3 velocity() const;
    void setVelocity(Vec3 metresPerSecond);
    // World angular velocity in rad/s.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radiansPerSecond);

    // Forces act on the next step (or at once, for Impulse and VelocityChange); they do
    // nothing on a kinematic body. Relative forms take the vector in the body's own frame.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: it pushes the body and turns it about its centre of mass,
    // as a push on that spot would (buoyancy, a hit on a corner).
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    // Where the body turns about: its object's world position (m).
    Vec3 worldCenterOfMass() const;
    // World velocity in m/s of the body's material at a world point (spin included).
    Vec3 pointVelocity(Vec3 worldPoint) const;

    // Moves the body to a pose for the next step; a kinematic body sweeps there, pushing what
    // is in the way.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Collider;

    enum class State : std::uint8_t { Out, Pending, Placed };

    void applyDef(Vec3 gravity);  // pushes mass, damping, gravity and factors to Bullet
    void applyDamping();
    void applyFactors();
    void clampSpin();
    void ensurePlaced();
    Vec3 toWorld(Vec3 local) const;

    RigidbodyDef def_;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;  // shape of a body with no collider
    std::vector<Collider*> shapes_;            // colliders in the compound, by child index
    std::vector<Collider*> triggers_;          // triggers riding on this body
    detail::ProxyInfo proxy_;
    Mat4 placedMatrix_{0.0f};
    Vec3 placedScale_{1.0f};
    Vec3 pendingVelocity_{0.0f};  // kept while the body is not in a world
    Vec3 pendingAngularVelocity_{0.0f};
    Vec3 stepVelocity_{0.0f};  // velocity before the latest step, for contact reports
    int slot_ = -1;
    State state_ = State::Out;
    bool dirty_ = false;  // shape or settings need rebuilding before the next step
    bool awake_ = true;   // was awake after the latest step
};

}  // namespace tw
