// NavWorld: the scene's navigation mesh and its crowd of agents, a scene system
// (scene.system<NavWorld>()). A NavMeshSurface hands it the mesh it bakes; NavMeshAgents join
// while enabled. Each frame after update it moves the agents by the frame's scaled time (none
// at time scale 0):
//   1. places agents not yet on the mesh, warps those whose transform game code moved,
//   2. sends destinations and settings changed since the last step to the crowd (a destination
//      that moved a little slides the end of the path along the mesh instead of a new plan),
//   3. runs one DetourCrowd update (paths, steering, avoidance, integration),
//   4. writes positions and turns to the transforms, and holds agents that came within their
//      stopping distance.
// The mesh is one Detour tile with one walkable area: no off-mesh links, area costs or
// obstacles carved at run time. Bodies that move and the agents themselves are not part of it
// (agents keep out of each other's way in the crowd); agents do not push bodies.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/nav/nav_mesh_build.h"

class dtCrowd;
class dtNavMeshQuery;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace tw {

class NavMeshAgent;
class NavMeshSurface;
class Scene;

class NavWorld : public System {
public:
    explicit NavWorld(Scene& scene);
    ~NavWorld() override;

    void afterUpdate(float deltaSeconds) override;

    // --- The mesh.
    // Takes `baked` as the scene's mesh (an empty one leaves the scene without); agents stay
    // where they are and keep their destinations.
    void setMesh(const NavMeshSurface* owner, BakedNavMesh baked);
    // Drops the mesh if `owner` gave it; agents stand where they are, off the mesh.
    void clearMesh(const NavMeshSurface* owner);
    bool hasMesh() const { return mesh_ != nullptr; }
    const NavMeshSurface* meshOwner() const { return owner_; }
    // The nearest point on the mesh within `maxDistance` metres of `point`.
    std::optional<Vec3> samplePosition(Vec3 point, float maxDistance) const;

    // --- For agents.
    void agentEnabled(NavMeshAgent& agent);
    void agentDisabled(NavMeshAgent& agent);
    bool warp(NavMeshAgent& agent, Vec3 worldPoint);
    // Where warp would put `agent` for `worldPoint` (its transform position there); false when
    // no mesh lies near. For an agent not yet enabled.
    bool warpPosition(const NavMeshAgent& agent, Vec3 worldPoint, Vec3& position) const;
    // The crowd's record of an agent on the mesh; nullptr when it is off.
    const dtCrowdAgent* crowdAgent(const NavMeshAgent& agent) const;
    // Metres along the crowd's path from the agent to the path's end.
    float pathLength(const NavMeshAgent& agent) const;
    bool crowdPending(const NavMeshAgent& agent) const;
    // The DetourCrowd itself, nullptr without a mesh: for measuring the bare crowd update
    // against the agents' (bench/), never for moving agents behind their backs.
    dtCrowd* crowd() { return crowd_.get(); }

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };

    // A new crowd sized for every agent; with `replace`, agents in the old one join it.
    void rebuildCrowd(bool replace);
    bool addToCrowd(NavMeshAgent& agent, Vec3 position);
    void removeFromCrowd(NavMeshAgent& agent);
    void prepare(NavMeshAgent& agent, float dt);
    void applyRequest(NavMeshAgent& agent);
    bool slideTarget(NavMeshAgent& agent, unsigned int ref, Vec3 nearest);
    void brake(NavMeshAgent& agent);
    void setAvoidance(NavMeshAgent& agent);
    void coast(NavMeshAgent& agent, float dt);
    void finish(NavMeshAgent& agent, float dt);
    dtCrowdAgentParams paramsFor(const NavMeshAgent& agent) const;
    bool nearestPoly(Vec3 point, Vec3 halfExtents, unsigned int& ref, Vec3& nearest) const;
    bool nearestAnywhere(Vec3 point, unsigned int& ref, Vec3& nearest);
    // Between an agent object's position and its feet's point on the mesh.
    Vec3 toMesh(const NavMeshAgent& agent, Vec3 objectPosition) const;
    Vec3 fromMesh(const NavMeshAgent& agent, Vec3 meshPoint) const;

    NavMeshPtr mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    const NavMeshSurface* owner_ = nullptr;
    Vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
    float lift_ = 0.0f;  // metres the mesh lies above the ground on average
    std::vector<NavMeshAgent*> agents_;
    int capacity_ = 0;
    float crowdRadius_ = 0.0f;

    // Agents chasing one target ask for the same point in a frame; it is looked up once.
    struct CachedPoint {
        Vec3 point{0.0f};
        Vec3 nearest{0.0f};
        unsigned int ref = 0;
        bool valid = false;
    } cache_;
};

}  // namespace tw
