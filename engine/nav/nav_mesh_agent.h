// NavMeshAgent: walks its object over the scene's navigation mesh towards a destination,
// keeping out of other agents' way (DetourCrowd). Each frame, after update, the scene's
// NavWorld moves the agent by the frame's scaled time, sets its object's position on the mesh
// (raised by baseOffset) and turns it about y towards its motion at angularSpeed.
//
//   agent.setDestination(player.position());
//   if (!agent.pathPending() && agent.remainingDistance() < 0.5f) nextPoint();
//
// Quiet outcomes of bad input: an agent that is not on or near a mesh stays where it is
// (isOnNavMesh() is false) and is placed as soon as a mesh lies under it; a destination off
// the mesh is replaced by the nearest point on it; one that cannot be reached gives a partial
// path to the nearest reachable point; a speed or acceleration below zero (or not a number)
// counts as zero, and the agent stands.
//
// Moving the object's transform from game code warps the agent there at the next step.
// Units: metres, seconds, degrees.
#pragma once

#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace tw {

class NavWorld;

enum class NavPathStatus {
    Complete = 0,  // the path ends at the destination (or the nearest point on the mesh)
    Partial = 1,   // the destination cannot be reached; the path ends as near as it gets
    Invalid = 2,   // no path: no destination, not on a mesh, or no mesh
};

struct NavMeshAgentDef {
    float speed = 3.5f;             // metres per second at most
    float acceleration = 8.0f;      // metres per second squared at most
    float angularSpeed = 120.0f;    // degrees per second of turning
    float stoppingDistance = 0.0f;  // metres from the destination where it stops
    bool autoBraking = true;        // slows down into the destination; off: arrives at speed
    float radius = 0.5f;            // metres, for keeping clear of other agents
    float height = 2.0f;            // metres
    float baseOffset = 0.0f;        // metres of the object's origin above the mesh
    bool updateRotation = true;     // turn the object towards its motion
};

class NavMeshAgent : public Component {
public:
    explicit NavMeshAgent(const NavMeshAgentDef& def = {});
    ~NavMeshAgent() override;

    // --- Where to go. setDestination asks for a path from where the agent stands (worked
    // out at the next step, pathPending() until then); false when the agent is off the mesh or
    // there is no mesh (the destination is kept and used once it is placed).
    bool setDestination(Vec3 worldPoint);
    // The point last asked for (not moved onto the mesh); the agent's position without one.
    Vec3 destination() const;
    // Forgets the destination; the agent brakes and stands.
    void resetPath();
    // Moves the agent to the nearest point on the mesh near `worldPoint`, keeping its
    // destination. False (and nothing moves) when no mesh lies near the point, or when the
    // agent is disabled or its object inactive. Works before the agent's own onEnable too.
    bool warp(Vec3 worldPoint);

    // --- Motion settings; changes apply at the next step.
    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres) { stoppingDistance_ = metres; }
    bool autoBraking() const { return autoBraking_; }
    void setAutoBraking(bool on) { autoBraking_ = on; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    float baseOffset() const { return baseOffset_; }
    bool updateRotation = true;

    // Stopped, the agent brakes and stands but keeps its destination and path; cleared, it
    // walks on.
    bool isStopped() const { return stopped_; }
    void setIsStopped(bool stopped);

    // --- State.
    // Metres along the path to its end (straight to it while stopped, standing at zero speed
    // or held within the stopping distance); infinity while the path is pending, 0 without a
    // path.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    NavPathStatus pathStatus() const;
    // World velocity in metres per second (zero while off the mesh).
    Vec3 velocity() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavWorld;

    NavWorld* world_ = nullptr;
    float speed_;
    float acceleration_;
    float angularSpeed_;
    float stoppingDistance_;
    bool autoBraking_;
    float radius_;
    float height_;
    float baseOffset_;
    bool stopped_ = false;

    // Kept by the world.
    Vec3 destination_{0.0f};
    Vec3 target_{0.0f};   // the destination moved onto the mesh
    Vec3 planned_{0.0f};  // where the crowd last planned the path to
    Vec3 written_{0.0f};  // the position last given to the transform
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool requestDue_ = false;  // destination or stopped changed since the last step
    bool paramsDue_ = false;
    bool arrived_ = false;   // held within the stopping distance
    bool coasting_ = false;  // driven at the end point without braking
    bool warnedOffMesh_ = false;
    NavPathStatus status_ = NavPathStatus::Invalid;
};

}  // namespace tw
