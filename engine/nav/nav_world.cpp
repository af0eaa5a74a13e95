#include "engine/nav/nav_world.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/log.h"

namespace tw {

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kFirstCapacity = 32;
constexpr float kMovedEpsilon = 1e-3f;  // metres of transform change that count as a warp
constexpr float kTurnMinSpeed = 0.05f;  // metres per second below which agents keep heading
constexpr float kBrakeMargin = 0.05f;   // metres inside the stopping distance that braking aims at
constexpr float kSlideReach = 1.0f;     // metres a path's end may slide from where it was planned

Vec3 toVec(const float* p) {
    return {p[0], p[1], p[2]};
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// NaN, infinity and negative values all become 0, so an agent with an infinite speed stands still.
float positiveOrZero(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

bool pendingState(unsigned char s) {
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Where an agent stands on the mesh is searched for within this box around its feet.
Vec3 placementExtents(const NavMeshAgent& a) {
    // These are half extents: an agent of radius 0.8 and height 2 is searched for 1.6 m to each
    // side and 2 m up and down.
    const float across = std::max(2.0f * a.radius(), 1.0f);
    return {across, std::max(a.height(), 1.0f), across};
}

}  // namespace

void NavWorld::QueryDeleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

void NavWorld::CrowdDeleter::operator()(dtCrowd* c) const {
    dtFreeCrowd(c);
}

NavWorld::NavWorld(Scene& /*scene*/) {}

NavWorld::~NavWorld() {
    // Agents still registered can outlive the world, so their pointer back to it is cleared.
    for (NavMeshAgent* a : agents_) {
        a->world_ = nullptr;
        a->crowdIndex_ = -1;
    }
}

// --- The mesh.

void NavWorld::setMesh(const NavMeshSurface* owner, BakedNavMesh baked) {
    // The crowd and the query point into the old mesh, so the agents leave and both are freed
    // before mesh_ is replaced. Leaving also marks destinations to be requested again.
    for (NavMeshAgent* a : agents_)
        removeFromCrowd(*a);
    crowd_.reset();
    query_.reset();
    mesh_ = std::move(baked.mesh);
    owner_ = mesh_ ? owner : nullptr;
    cache_.valid = false;
    if (!mesh_) return;
    boundsMin_ = baked.boundsMin;
    boundsMax_ = baked.boundsMax;
    // Half a cell is the average gap between mesh and ground: cells 0.2 m high give a lift of 0.1
    // m.
    lift_ = baked.cellHeight * 0.5f;
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        log::error("navigation: could not make a mesh query");
        mesh_.reset();
        query_.reset();
        owner_ = nullptr;
        return;
    }
    // No agent is in a crowd at this point, so there is nothing to carry over; the loop below
    // places them all.
    rebuildCrowd(false);
    for (std::size_t i = 0; i < agents_.size(); ++i)
        addToCrowd(*agents_[i], agents_[i]->transform().position());
}

void NavWorld::clearMesh(const NavMeshSurface* owner) {
    if (owner_ == owner && mesh_) setMesh(nullptr, {});
}

std::optional<Vec3> NavWorld::samplePosition(Vec3 point, float maxDistance) const {
    // Written as a negated comparison so that a NaN distance is refused too.
    if (!query_ || !finite(point) || !(maxDistance >= 0.0f)) return std::nullopt;
    // Keeps the search box finite when the caller passes infinity.
    const float e = std::min(maxDistance, 1e5f);
    unsigned int ref = 0;
    Vec3 nearest;
    if (!nearestPoly(point, Vec3(e), ref, nearest)) return std::nullopt;
    nearest.y -= lift_;
    // The search covers a box, but the limit is a sphere: with a limit of 1 m, a point 0.9 m off
    // in both x and z is 1.27 m away and is refused.
    if (glm::distance(nearest, point) > maxDistance) return std::nullopt;
    return nearest;
}

bool NavWorld::nearestPoly(Vec3 point, Vec3 halfExtents, unsigned int& ref, Vec3& nearest) const {
    dtQueryFilter filter;
    ref = 0;
    const dtStatus s = query_->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, &nearest.x);
    return dtStatusSucceed(s) && ref != 0;  // success with no polygon is possible
}

bool NavWorld::nearestAnywhere(Vec3 point, unsigned int& ref, Vec3& nearest) {
    // A failed search is cached as well, with ref 0, so agents sharing an unreachable point do not
    // repeat the wide search.
    if (cache_.valid && cache_.point == point) {
        ref = cache_.ref;
        nearest = cache_.nearest;
        return ref != 0;
    }
    // First close by; failing that, a box reaching over the whole mesh.
    bool found = nearestPoly(point, {2.0f, 4.0f, 2.0f}, ref, nearest);
    if (!found) {
        const Vec3 centre = (boundsMin_ + boundsMax_) * 0.5f;
        // The box is centred on the point, so it must span the distance to the mesh's centre plus
        // half the mesh. For bounds 0 to 10 and a point at 25, that is 20 + 5 + 1 = 26, which
        // covers -1 to 51. The extra metre keeps a flat mesh from giving a box with no thickness.
        const Vec3 reach = glm::abs(point - centre) + (boundsMax_ - boundsMin_) * 0.5f + 1.0f;
        found = nearestPoly(point, reach, ref, nearest);
    }
    cache_ = {point, nearest, found ? ref : 0u, true};
    return found;
}

// With a lift of 0.1 and a base offset of 1, an object at height 1 has its mesh point at 0.1.
// fromMesh is the exact reverse.
Vec3 NavWorld::toMesh(const NavMeshAgent& a, Vec3 p) const {
    return p + Vec3(0.0f, lift_ - a.baseOffset_, 0.0f);
}

Vec3 NavWorld::fromMesh(const NavMeshAgent& a, Vec3 p) const {
    return p + Vec3(0.0f, a.baseOffset_ - lift_, 0.0f);
}

// --- The crowd.

void NavWorld::rebuildCrowd(bool replace) {
    // Lists the agents that held a slot, since removeFromCrowd resets the index that tells them
    // apart. An agent now being added has none yet, so it is not added twice.
    std::vector<NavMeshAgent*> placed;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ >= 0 && replace) placed.push_back(a);
        removeFromCrowd(*a);
    }
    // Room for every agent, and a proximity grid for the widest.
    capacity_ = std::max(capacity_, kFirstCapacity);
    // Keeps at least one slot spare: 31 agents fit in 32, while 32 agents double it to 64. The
    // capacity does not shrink again.
    while (capacity_ < static_cast<int>(agents_.size()) + 1)
        capacity_ *= 2;
    // Worked out afresh each time, so the grid can get finer once a wide agent has gone.
    crowdRadius_ = 0.5f;
    for (const NavMeshAgent* a : agents_)
        crowdRadius_ = std::max(crowdRadius_, a->radius_);
    if (!mesh_) return;
    if (!crowd_) crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(capacity_, crowdRadius_, mesh_.get())) {
        log::error("navigation: could not make the crowd");
        crowd_.reset();
        return;
    }
    for (NavMeshAgent* a : placed)
        addToCrowd(*a, a->transform().position());
}

dtCrowdAgentParams NavWorld::paramsFor(const NavMeshAgent& a) const {
    dtCrowdAgentParams p{};
    p.radius = a.radius_;
    p.height = a.height_;
    p.maxAcceleration = positiveOrZero(a.acceleration_);
    // This is the full speed; brake may lower it afterwards, so prepare sends these parameters
    // before it calls brake.
    p.maxSpeed = positiveOrZero(a.speed_);
    p.collisionQueryRange = a.radius_ * 12.0f;
    p.pathOptimizationRange = a.radius_ * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = const_cast<NavMeshAgent*>(&a);
    return p;
}

bool NavWorld::addToCrowd(NavMeshAgent& a, Vec3 position) {
    if (!crowd_ || !finite(position)) return false;
    const Vec3 feet = toMesh(a, position);
    unsigned int ref = 0;
    Vec3 nearest;
    if (!nearestPoly(feet, placementExtents(a), ref, nearest)) {
        // prepare tries again every step, so the warning is given once and rearmed when the agent
        // is placed.
        if (!a.warnedOffMesh_)
            log::warn("navigation: agent '" + a.gameObject().name() +
                      "' is not on a navigation mesh; it stays where it is");
        a.warnedOffMesh_ = true;
        return false;
    }
    int used = 0;
    for (NavMeshAgent* other : agents_)
        used += other->crowdIndex_ >= 0 ? 1 : 0;
    // A full crowd grows; a wider agent needs a wider proximity grid. The others join the new
    // crowd where they stand, and plan their paths again.
    if (used >= capacity_ || a.radius_ > crowdRadius_) {
        // This calls addToCrowd again for the agents already placed. It goes no deeper, because
        // the new crowd has room for every registered agent and a grid for the widest.
        rebuildCrowd(true);
        if (!crowd_) return false;
    }
    const dtCrowdAgentParams params = paramsFor(a);
    const int idx = crowd_->addAgent(&nearest.x, &params);
    if (idx < 0) return false;
    // Any other state means the crowd found no polygon under the agent; the slot is given back so
    // that it does not stay taken.
    if (crowd_->getAgent(idx)->state != DT_CROWDAGENT_STATE_WALKING) {
        crowd_->removeAgent(idx);
        return false;
    }
    a.crowdIndex_ = idx;
    a.warnedOffMesh_ = false;
    a.paramsDue_ = false;
    a.arrived_ = false;
    // The new slot has no target, so a destination from before has to be requested again.
    a.requestDue_ = a.hasDestination_;
    a.transform().setPosition(fromMesh(a, nearest));
    // Read back from the transform rather than kept from the computed point, so that rounding
    // there is not taken for a move by game code.
    a.written_ = a.transform().position();
    return true;
}

void NavWorld::removeFromCrowd(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.arrived_ = false;
    a.coasting_ = false;
    // The destination outlives the slot and is requested again once the agent is back on the mesh.
    if (a.hasDestination_) a.requestDue_ = true;
}

void NavWorld::agentEnabled(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0) return;
    // An agent that could not be placed is registered but has index -1, so the check above does
    // not catch it.
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    a.world_ = this;
    // Placed at once when a mesh is there, so that isOnNavMesh holds from the start.
    if (crowd_) addToCrowd(a, a.transform().position());
}

void NavWorld::agentDisabled(NavMeshAgent& a) {
    removeFromCrowd(a);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
    a.world_ = nullptr;
}

bool NavWorld::warp(NavMeshAgent& a, Vec3 worldPoint) {
    if (!crowd_ || !finite(worldPoint)) return false;
    unsigned int ref = 0;
    Vec3 nearest;
    // Looked up before the agent is removed, so a point far from the mesh leaves the agent and its
    // path untouched.
    if (!nearestPoly(toMesh(a, worldPoint), placementExtents(a), ref, nearest)) return false;
    removeFromCrowd(a);
    return addToCrowd(a, fromMesh(a, nearest));
}

bool NavWorld::warpPosition(const NavMeshAgent& a, Vec3 worldPoint, Vec3& position) const {
    if (!crowd_ || !finite(worldPoint)) return false;
    unsigned int ref = 0;
    Vec3 nearest;
    if (!nearestPoly(toMesh(a, worldPoint), placementExtents(a), ref, nearest)) return false;
    position = fromMesh(a, nearest);
    return true;
}

const dtCrowdAgent* NavWorld::crowdAgent(const NavMeshAgent& a) const {
    if (!crowd_ || a.crowdIndex_ < 0) return nullptr;
    return crowd_->getAgent(a.crowdIndex_);
}

float NavWorld::pathLength(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = crowdAgent(a);
    if (!ag) return 0.0f;
    Vec3 from = toVec(ag->npos);
    float length = 0.0f;
    // Adds up the legs from corner to corner. With corners after 3 m and 4 m more, and the path's
    // end another 10 m beyond the last, the result is 17.
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 c = toVec(&ag->cornerVerts[i * 3]);
        length += glm::distance(from, c);
        from = c;
    }
    // Only the next few corners are known: the rest of the way is counted straight.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        length += glm::distance(from, toVec(ag->corridor.getTarget()));
    return length;
}

bool NavWorld::crowdPending(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = crowdAgent(a);
    return ag && pendingState(ag->targetState);
}

// --- The step.

void NavWorld::afterUpdate(float dt) {
    if (!(dt > 0.0f) || !crowd_ || agents_.empty()) return;
    cache_.valid = false;
    for (std::size_t i = 0; i < agents_.size(); ++i)
        prepare(*agents_[i], dt);
    for (NavMeshAgent* a : agents_)
        setAvoidance(*a);
    crowd_->update(dt, nullptr);
    for (std::size_t i = 0; i < agents_.size(); ++i)
        finish(*agents_[i], dt);
}

// The order matters: the agent needs a slot before anything can be sent, parameters reset the
// speed that brake caps, and a new request ends coasting before coast looks at it. If placing
// fails, the rest is skipped for this step.
void NavWorld::prepare(NavMeshAgent& a, float dt) {
    if (a.crowdIndex_ < 0) {
        if (!addToCrowd(a, a.transform().position())) return;
    } else if (glm::distance(a.transform().position(), a.written_) > kMovedEpsilon) {
        const Vec3 moved = a.transform().position();
        removeFromCrowd(a);
        if (!addToCrowd(a, moved)) return;
    }
    if (a.paramsDue_) {
        const dtCrowdAgentParams params = paramsFor(a);
        crowd_->updateAgentParameters(a.crowdIndex_, &params);
        a.paramsDue_ = false;
    }
    if (a.arrived_ && !a.requestDue_) {
        // Pushed back out of the stopping distance: walk in again.
        const float away = glm::distance(toVec(crowdAgent(a)->npos), a.target_);
        // The margin stops an agent at the edge from switching between holding and walking: with a
        // stopping distance of 1 and a radius of 0.5 it sets off again beyond 1.125 m.
        if (away > a.stoppingDistance_ + std::max(0.05f, 0.25f * a.radius_)) a.requestDue_ = true;
    }
    if (a.requestDue_) applyRequest(a);
    brake(a);
    coast(a, dt);
}

// An agent that stands still, with no target, and that nobody moving comes near, has no
// velocity to choose: with nothing to dodge, the crowd's avoidance sampling comes out at
// standing still, its desired velocity. It is spared the sampling then (most agents of a level
// wait for their turn) and gets it back as soon as anything could change that.
void NavWorld::setAvoidance(NavMeshAgent& a) {
    const dtCrowdAgent* ag = crowdAgent(a);
    if (!ag) return;
    bool still = ag->targetState == DT_CROWDAGENT_TARGET_NONE && ag->vel[0] == 0.0f &&
                 ag->vel[2] == 0.0f && ag->dvel[0] == 0.0f && ag->dvel[2] == 0.0f;
    // Neighbours are looked for within the query range around the agent's position.
    const float range = ag->params.collisionQueryRange + 1.0f;
    for (std::size_t i = 0; still && i < agents_.size(); ++i) {
        const dtCrowdAgent* other = crowdAgent(*agents_[i]);
        if (!other || other == ag || (other->vel[0] == 0.0f && other->vel[2] == 0.0f)) continue;
        const float dx = other->npos[0] - ag->npos[0];
        const float dz = other->npos[2] - ag->npos[2];
        still = dx * dx + dz * dz > range * range;
    }
    const unsigned char flags = still ? ag->params.updateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE
                                      : ag->params.updateFlags | DT_CROWD_OBSTACLE_AVOIDANCE;
    if (flags == ag->params.updateFlags) return;
    dtCrowdAgentParams params = ag->params;
    params.updateFlags = flags;
    crowd_->updateAgentParameters(a.crowdIndex_, &params);
}

// With a stopping distance, auto braking caps the speed so that braking at the agent's
// acceleration ends just inside that distance.
void NavWorld::brake(NavMeshAgent& a) {
    if (!a.autoBraking_ || !(a.stoppingDistance_ > 0.0f) || !a.hasDestination_ || a.arrived_ ||
        a.stopped_)
        return;
    const dtCrowdAgent* ag = crowdAgent(a);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return;
    // Uses v = sqrt(2 * a * d). At acceleration 8, with 3 m of path left and a stopping distance
    // of 1, d is 2.05 and the cap about 5.7 m/s. At the stopping distance itself the margin still
    // allows about 0.9 m/s, so the agent crosses the line instead of creeping towards it.
    const float left = pathLength(a) - a.stoppingDistance_ + kBrakeMargin;
    const float cap = std::sqrt(2.0f * positiveOrZero(a.acceleration_) * std::max(left, 0.0f));
    const float wanted = std::min(positiveOrZero(a.speed_), cap);
    if (std::abs(ag->params.maxSpeed - wanted) < 1e-4f) return;
    // Starts from the crowd's current parameters, so only the speed changes.
    dtCrowdAgentParams params = ag->params;
    params.maxSpeed = wanted;
    crowd_->updateAgentParameters(a.crowdIndex_, &params);
}

void NavWorld::applyRequest(NavMeshAgent& a) {
    a.requestDue_ = false;
    a.arrived_ = false;
    a.coasting_ = false;
    if (!a.hasDestination_) {
        crowd_->resetMoveTarget(a.crowdIndex_);
        a.status_ = NavPathStatus::Invalid;
        return;
    }
    unsigned int ref = 0;
    Vec3 nearest;
    if (!nearestAnywhere(a.destination_, ref, nearest)) {
        crowd_->resetMoveTarget(a.crowdIndex_);
        a.status_ = NavPathStatus::Invalid;
        return;
    }
    a.target_ = nearest;
    if (a.stopped_ || positiveOrZero(a.speed_) <= 0.0f) {
        // Stands where it is; the way is measured straight.
        crowd_->resetMoveTarget(a.crowdIndex_);
        a.status_ = NavPathStatus::Complete;
        return;
    }
    if (slideTarget(a, ref, nearest)) return;
    crowd_->requestMoveTarget(a.crowdIndex_, ref, &nearest.x);
    a.planned_ = nearest;
}

// A destination that moved a little from the end of a good path (a chased player's step) moves
// that end along the mesh instead of planning the path afresh: no search, and the agent keeps
// the walls it gathered for steering. The path is planned again once its end would be over
// kSlideReach from where it was planned, or when the end cannot slide all the way there (a wall
// in between); the crowd's own checks replan a path that has become invalid.
bool NavWorld::slideTarget(NavMeshAgent& a, unsigned int ref, Vec3 nearest) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID ||
        ag->targetRef != ag->corridor.getLastPoly() ||
        glm::distance(nearest, a.planned_) > kSlideReach)
        return false;
    if (!ag->corridor.moveTargetPosition(&nearest.x, query_.get(),
                                         crowd_->getFilter(ag->params.queryFilterType)))
        return false;
    // A slide that reaches the point ends exactly on it; any other is replaced by a new plan.
    if (ag->corridor.getLastPoly() != ref || toVec(ag->corridor.getTarget()) != nearest)
        return false;
    ag->targetRef = ref;
    std::copy_n(&nearest.x, 3, ag->targetPos);
    return true;
}

// The crowd slows every agent down over the last two radii of its path. Without auto braking
// the agent is driven straight at the end point at full speed instead.
void NavWorld::coast(NavMeshAgent& a, float dt) {
    if (a.autoBraking_ || a.stopped_ || !a.hasDestination_ || a.requestDue_) return;
    const dtCrowdAgent* ag = crowdAgent(a);
    const Vec3 pos = toVec(ag->npos);
    if (!a.coasting_) {
        // Takes over only when the path's end is the single corner left, so that the straight line
        // to it does not cut across a bend.
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners != 1 ||
            !(ag->cornerFlags[0] & DT_STRAIGHTPATH_END))
            return;
        if (glm::distance(pos, toVec(ag->cornerVerts)) > 2.0f * a.radius_) return;
        a.target_ = toVec(ag->cornerVerts);
        // Requesting a velocity replaces the crowd's path target, so this flag has to remember
        // that the agent is still on its way.
        a.coasting_ = true;
    }
    const Vec3 to = a.target_ - pos;
    const float d = glm::length(to);
    Vec3 vel(0.0f);
    if (d <= a.stoppingDistance_)
        a.arrived_ = true;  // let go: the crowd slows it at its acceleration
    else if (d > 1e-3f)
        vel = to * (std::min(positiveOrZero(a.speed_), d / dt) / d);
    // The speed is also limited to d / dt, so that a step does not overshoot: 0.05 m from the end
    // with a step of 0.02 s, an agent of speed 4 is asked for 2.5 m/s.
    crowd_->requestMoveVelocity(a.crowdIndex_, &vel.x);
}

void NavWorld::finish(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = crowdAgent(a);
    if (!ag) return;
    if (a.hasDestination_ && !a.coasting_) {
        // A path that ends on a polygon other than the requested one got only part of the way.
        // While the request is pending, the earlier status stays.
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID)
            a.status_ = ag->corridor.getLastPoly() == ag->targetRef ? NavPathStatus::Complete
                                                                    : NavPathStatus::Partial;
        else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED)
            a.status_ = NavPathStatus::Invalid;
    }

    Transform& t = a.transform();
    t.setPosition(fromMesh(a, toVec(ag->npos)));
    a.written_ = t.position();

    const Vec3 v = toVec(ag->vel);
    if (a.updateRotation && a.angularSpeed_ > 0.0f && std::hypot(v.x, v.z) > kTurnMinSpeed) {
        const Vec3 f = t.forward();
        // Headings are measured from +z towards +x. Facing +z and moving along +x asks for 90
        // degrees; at 120 degrees per second and a step of 0.1 s, the agent turns 12.
        const float heading = glm::degrees(std::atan2(f.x, f.z));
        const float wanted = glm::degrees(std::atan2(v.x, v.z));
        const float turn =
            std::clamp(deltaAngle(heading, wanted), -a.angularSpeed_ * dt, a.angularSpeed_ * dt);
        // Built from the heading alone, so any tilt of the object is lost while it turns.
        t.setRotation(angleAxis(heading + turn, kVecUp));
    }

    // Within the stopping distance of the path's end: brake and hold.
    if (a.hasDestination_ && !a.arrived_ && !a.stopped_ &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID && a.stoppingDistance_ > 0.0f &&
        pathLength(a) <= a.stoppingDistance_) {
        // Stores the end the path really has, which for a partial path is not the destination;
        // prepare measures from it whether the agent was pushed away.
        a.target_ = toVec(ag->corridor.getTarget());
        crowd_->resetMoveTarget(a.crowdIndex_);
        a.arrived_ = true;
    }
    // With a stopping distance of 0, coast itself would need an exact hit, so arrival within a
    // millimetre is accepted here.
    if (a.coasting_ && glm::distance(toVec(ag->npos), a.target_) <= 1e-3f) a.arrived_ = true;
}

}  // namespace tw
