// Flock: the flight of a group of birds, kept apart from its scene objects so that it can be
// stepped and measured on its own. Each bird steers by three rules over its neighbours within
// neighbourRadius — keep clear of those too close (separation), fly the way they fly
// (alignment), head for their middle (cohesion) — and turns back inside its box and away from
// masts. Speeds stay between minSpeed and maxSpeed. Positions and velocities are kept as
// separate arrays of x, y and z so that the neighbour loop runs over packed floats.
//
// Steering is worked out for one bird in steerGroups each step, in turn, and held until that
// bird's next turn; every bird moves on every step with the steering it holds. A flock keeps
// close together, so most of it lies within a bird's neighbourRadius and a spatial grid would
// save little: the neighbour loop is a plain branch-free pass over all birds instead.
//
// Units: metres, seconds. Cost: count × count / steerGroups pairs a step.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace tw {

struct FlockDef {
    int count = 30;
    Vec3 center{0.0f, 14.0f, 0.0f};       // middle of the box the birds keep to
    Vec3 halfExtent{40.0f, 5.0f, 40.0f};  // half its size along each axis
    float startRadius = 6.0f;             // birds start this close to the center, as one flock
    float neighbourRadius = 8.0f;
    float separationRadius = 2.5f;
    float separationWeight = 10.0f;
    float alignmentWeight = 1.2f;
    float cohesionWeight = 0.6f;
    float boundsWeight = 3.0f;  // steering back per metre outside the box
    float avoidWeight = 40.0f;  // steering away from a mast within its margin
    float avoidMargin = 4.0f;   // metres kept clear around a mast
    float minSpeed = 4.0f;
    float maxSpeed = 9.0f;
    float maxSteer = 12.0f;  // m/s², the hardest a bird turns
    std::uint32_t seed = 7;  // where the birds start and how they first fly
    int steerGroups = 4;     // steps between a bird's steering updates (1: every step)
};

// A mast (or any pole): a vertical cylinder from its foot up to topY.
struct FlockObstacle {
    Vec3 foot{0.0f};
    float radius = 0.5f;
    float topY = 20.0f;
};

class Flock {
public:
    // Birds start within startRadius of the center (inside the box), flying level, headed
    // about the same way.
    explicit Flock(const FlockDef& def = {});

    // Moves every bird on by `seconds`; a step <= 0 changes nothing.
    void step(float seconds, std::span<const FlockObstacle> obstacles = {});

    const FlockDef& def() const { return def_; }
    int count() const { return count_; }
    Vec3 position(int i) const { return {px_[i], py_[i], pz_[i]}; }
    Vec3 velocity(int i) const { return {vx_[i], vy_[i], vz_[i]}; }
    // Whether bird i worked out its steering in the latest step (its heading turns most then).
    bool steeredLast(int i) const { return i % std::max(def_.steerGroups, 1) == turn_; }
    // The same birds without a division each: lastTurn(), then every steerGroupCount()-th.
    int lastTurn() const { return turn_; }
    int steerGroupCount() const { return std::max(def_.steerGroups, 1); }
    void setPosition(int i, Vec3 p);
    void setVelocity(int i, Vec3 v);

private:
    FlockDef def_;
    int count_ = 0;
    std::vector<float> px_, py_, pz_, vx_, vy_, vz_;  // count_ birds each
    std::vector<float> ax_, ay_, az_;                 // the steering each bird holds, m/s²
    // This step's steering birds side by side, up to a whole number of packs of floats (the
    // rest stand-ins parked far outside every neighbourhood), and what each of them sees.
    std::vector<float> sx_, sy_, sz_, sums_;
    int turn_ = 0;  // which group of birds steers next
};

}  // namespace tw
