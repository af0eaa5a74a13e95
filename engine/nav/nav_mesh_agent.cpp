/*
 * Records what game code asks of an agent and leaves the movement to NavWorld. Setters store a
 * value and raise requestDue_ or paramsDue_ for the world's next step, and the queries combine
 * those flags with the state of the agent's crowd entry. world_ starts out null, so methods must
 * cope with an agent that has no world yet.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_world.h"
#include "engine/platform/log.h"

namespace tw {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Below zero or not a number: warned about, and the agent treats it as zero.
void checkRate(const NavMeshAgent& a, const char* what, float v) {
    if (!(std::isfinite(v) && v >= 0.0f))
        log::warn(std::string("navigation: agent '") + a.gameObject().name() + "' got " + what +
                  " " + std::to_string(v) + "; it counts as 0");
}

// Infinite and not-a-number speeds count as standing, as do zero and below.
bool moves(float speed) {
    return std::isfinite(speed) && speed > 0.0f;
}

}  // namespace

// Radius and height have no setters, so bad values are replaced once here: a radius of 0 becomes
// 0.5 and a height of 0 becomes 2. Speed and acceleration are stored as given.
NavMeshAgent::NavMeshAgent(const NavMeshAgentDef& def)
    : updateRotation(def.updateRotation),
      speed_(def.speed),
      acceleration_(def.acceleration),
      angularSpeed_(def.angularSpeed),
      stoppingDistance_(def.stoppingDistance),
      autoBraking_(def.autoBraking),
      radius_(std::isfinite(def.radius) && def.radius > 0.01f ? def.radius : 0.5f),
      height_(std::isfinite(def.height) && def.height > 0.01f ? def.height : 2.0f),
      baseOffset_(std::isfinite(def.baseOffset) ? def.baseOffset : 0.0f) {}

NavMeshAgent::~NavMeshAgent() {
    if (world_) world_->agentDisabled(*this);
}

void NavMeshAgent::onEnable() {
    gameObject().scene().system<NavWorld>().agentEnabled(*this);
}

void NavMeshAgent::onDisable() {
    if (world_) world_->agentDisabled(*this);
    // Enabling the agent again starts it without a destination, but its speed and stopped setting
    // stay.
    hasDestination_ = false;
    requestDue_ = false;
    status_ = NavPathStatus::Invalid;
}

bool NavMeshAgent::setDestination(Vec3 worldPoint) {
    if (!finite(worldPoint)) {
        log::warn("navigation: agent '" + gameObject().name() +
                  "' was sent to a point that is not a number; ignored");
        return false;
    }
    // Asking for the same point again raises no request, so game code may call this every frame
    // without restarting the path.
    if (!hasDestination_ || destination_ != worldPoint) {
        destination_ = worldPoint;
        hasDestination_ = true;
        requestDue_ = true;
    }
    // Tells whether the agent can start now, not whether the point can be reached.
    return world_ && world_->hasMesh() && isOnNavMesh();
}

Vec3 NavMeshAgent::destination() const {
    return hasDestination_ ? destination_ : transform().position();
}

void NavMeshAgent::resetPath() {
    if (!hasDestination_) return;
    hasDestination_ = false;
    // The request is raised even with no destination left, so the world learns that the agent
    // should brake. pathPending() tests hasDestination_ first and reads false.
    requestDue_ = true;
}

bool NavMeshAgent::warp(Vec3 worldPoint) {
    if (world_) return world_->warp(*this, worldPoint);
    // Asked before its own onEnable (from an earlier object's awake): the object moves there
    // now, and onEnable places the agent where the object stands.
    if (!enabled() || !gameObject().activeOrWaking()) return false;
    Vec3 position;
    if (!gameObject().scene().system<NavWorld>().warpPosition(*this, worldPoint, position)) {
        return false;
    }
    transform().setPosition(position);
    return true;
}

void NavMeshAgent::setSpeed(float metresPerSecond) {
    if (metresPerSecond == speed_) return;
    checkRate(*this, "speed", metresPerSecond);
    // Only a change between standing and moving needs a new request: 3.5 to 5 updates the
    // parameters alone, 3.5 to 0 does both.
    if (moves(speed_) != moves(metresPerSecond) && hasDestination_) requestDue_ = true;
    speed_ = metresPerSecond;
    paramsDue_ = true;
}

void NavMeshAgent::setAcceleration(float metresPerSecondSquared) {
    if (metresPerSecondSquared == acceleration_) return;
    checkRate(*this, "acceleration", metresPerSecondSquared);
    acceleration_ = metresPerSecondSquared;
    paramsDue_ = true;
}

void NavMeshAgent::setIsStopped(bool stopped) {
    if (stopped_ == stopped) return;
    stopped_ = stopped;
    if (hasDestination_) requestDue_ = true;
}

bool NavMeshAgent::pathPending() const {
    // Pending covers both the wait for the next step and the crowd's own search after it.
    return hasDestination_ && (requestDue_ || (world_ && world_->crowdPending(*this)));
}

bool NavMeshAgent::hasPath() const {
    return hasDestination_ && isOnNavMesh() && !pathPending() && status_ != NavPathStatus::Invalid;
}

NavPathStatus NavMeshAgent::pathStatus() const {
    return hasPath() ? status_ : NavPathStatus::Invalid;
}

float NavMeshAgent::remainingDistance() const {
    // Must come first: hasPath() is false while pending, and the 0 it leads to would look like an
    // arrival to a caller testing for a short distance.
    if (pathPending()) return std::numeric_limits<float>::infinity();
    if (!hasPath()) return 0.0f;
    const dtCrowdAgent* ag = world_->crowdAgent(*this);
    // In these states the distance is measured straight to target_, the point on the mesh, rather
    // than to the point asked for.
    if (arrived_ || coasting_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return glm::distance(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]), target_);
    return world_->pathLength(*this);
}

Vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = world_ ? world_->crowdAgent(*this) : nullptr;
    return ag ? Vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : Vec3(0.0f);
}

}  // namespace tw
