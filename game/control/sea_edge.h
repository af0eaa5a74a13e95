// SeaEdge: the soft edge of the open sea round the boat levels. Past `radius` metres from
// `centre` (measured flat on the sea) the boat it sits on is turned back towards the centre
// and held: a turn towards the centre, its outward way braked and a pull back in, each
// growing from nothing at the radius to full strength `width` metres further out. The pull
// at full strength is more than the boat's thrust, so even full ahead ends a little past
// that. Inside the radius it does nothing. The hint object (a "Turn back" text) shows while
// the boat is past the radius. Nothing about winning or losing changes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tw {

class Rigidbody;

class SeaEdge : public Behaviour {
public:
    // --- Configured by the scene.
    Vec3 centre{0.0f};          // world; only x and z count
    float radius = 250.0f;      // m: where the edge begins
    float width = 40.0f;        // m: from the radius to full strength
    float turnRate = 45.0f;     // degrees per second added towards the centre at full
    float turnResponse = 4.0f;  // 1/s: the boat's yaw servo (BoatController::turnResponse)
    float brake = 1.5f;         // share of the outward speed taken per second at full
    float pull = 8.0f;          // m/s² towards the centre at full
    Ref<GameObject> hint;       // shown while past the radius; none: no hint

    // How far into the edge the boat is: 0 inside the radius, 1 at full strength (the pull
    // keeps growing past 1, up to 2).
    float depth() const { return depth_; }
    bool past() const { return depth_ > 0.0f; }

    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    Ref<Rigidbody> body_;
    float depth_ = 0.0f;
};

}  // namespace tw
