// Flock: the flight of a group of birds, kept apart from its scene objects so that it can be
// stepped and measured on its own. Each bird steers by three rules over its neighbours within
// neighbourRadius — keep clear of those too close (separation), fly the way they fly
// (alignment), head for their middle (cohesion) — and turns back inside its box and away from
// masts. Speeds stay between minSpeed and maxSpeed. Positions and velocities are kept as
// separate arrays of x, y and z so that the neighbour loop runs over packed floats.
//
// Steering is worked out each step for the next few birds in turn (about count / steerGroups
// of them, in whole packs of eight: the neighbour pass takes eight birds at a time) and held
// until that bird's next turn; every bird moves on every step with the steering it holds. A
// flock keeps close together, so most of it lies within a bird's neighbourRadius and a
// spatial grid would save little: the neighbour loop is a plain branch-free pass over all
// birds instead (a second, short one over the few close enough to push away), and the steering
// that follows runs over the steering birds side by side. The flocks of a few dozen that the
// game flies steer one pack of eight a step whatever steerGroups says.
//
// Units: metres, seconds. Cost: about count × count / steerGroups pairs a step.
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
    int steerGroups = 8;     // about the steps between a bird's steering updates (1: every step)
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
    // Every bird's place (or velocity) along one axis (0 x, 1 y, 2 z), count() floats, for
    // loops over the whole flock; good until the flock goes.
    std::span<const float> positionAxis(int axis) const {
        return axis == 0 ? px_ : axis == 1 ? py_ : pz_;
    }
    std::span<const float> velocityAxis(int axis) const {
        return axis == 0 ? vx_ : axis == 1 ? vy_ : vz_;
    }
    // Whether bird i worked out its steering in the latest step (its heading turns most then).
    bool steeredLast(int i) const;
    // The birds that did: steeringCount() of them from firstSteered() on, wrapping past the
    // last bird to the first.
    int firstSteered() const { return firstSteered_; }
    int steeringCount() const { return steering_; }
    void setPosition(int i, Vec3 p);
    void setVelocity(int i, Vec3 v);

private:
    static int steeringEachStep(int count, int steerGroups);

    FlockDef def_;
    int count_ = 0;
    std::vector<float> px_, py_, pz_, vx_, vy_, vz_;  // count_ birds each
    std::vector<float> ax_, ay_, az_;                 // the steering each bird holds, m/s²
    std::vector<float> ux_, uy_, uz_;                 // each bird's pull on its neighbours
    // This step's steering birds side by side, up to a whole number of packs of floats (the
    // rest stand-ins parked far outside every neighbourhood): where they are, how they fly,
    // their pulls, what each sees and the steering each takes.
    std::vector<float> sx_, sy_, sz_, svx_, svy_, svz_, sux_, suy_, suz_, sums_, sax_, say_, saz_;
    std::vector<int> close_;  // the birds close to any of a pack, count_ at most
    int steering_ = 0;        // birds that steer each step
    int firstSteered_ = 0;    // the first of those that steered in the latest step
    int nextSteered_ = 0;     // and of those that steer in the next
};

}  // namespace tw
