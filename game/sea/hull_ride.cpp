#include "game/sea/hull_ride.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "game/sea/sea_plane.h"
#include "kits/vehicle/buoyancy.h"

namespace tw {

void HullRide::start() {
    if (!sea) sea = SeaSurface::find();
    if (GameObject* part = floatingPart.get()) {
        restPosition_ = part->transform().localPosition();
        restRotation_ = part->transform().localRotation();
        restKnown_ = true;
    }
}

void HullRide::update() {
    GameObject* part = floatingPart.get();
    if (!part || !restKnown_) return;
    SeaSurface* surface = SeaSurface::onShow(sea);
    if (!surface) return;
    const SeaPlane plane =
        seaPlaneUnder(*surface, transform(), center, footprint, pointsX, pointsZ);
    // How far the waves lift the water above its still level here: the body floats at its
    // draught on still water, so the hull is lifted by as much.
    // A boat run up on a sand bank (or flying off a wave) sits on what holds it: the ride
    // fades as its Buoyancy finds the hull out of the water.
    const Buoyancy* floats = getComponent<Buoyancy>();
    const float afloat = floats ? clamp01(floats->immersion()) : 1.0f;
    const float heave = afloat * (plane.height - surface->waves.baseHeightMeters);
    const Quat lean = glm::slerp(Quat{1.0f, 0.0f, 0.0f, 0.0f}, leanOn(plane), afloat);
    const float k = 1.0f - std::exp(-followRate * time().deltaTime());
    Transform& pt = part->transform();
    pt.setLocalPosition(glm::mix(pt.localPosition(), restPosition_ + Vec3{0.0f, heave, 0.0f}, k));
    pt.setLocalRotation(glm::slerp(pt.localRotation(), lean * restRotation_, k));
}

}  // namespace tw
