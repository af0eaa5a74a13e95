// GunPilot: the autopilot at the machine gun (autopilot.h). The camera looks along the gun, so
// the crosshair is the screen's middle: the aim stick (finger 1) brings the nearest enemy
// under it, and fire (finger 0) is held in bursts while the heat bar shown is low. With
// nothing in view the gun swings round to look for one.
#pragma once

#include "app/autopilot_kit.h"

namespace tw {

class Fingers;

class GunPilot {
public:
    void aim(const Glance& g, Fingers& fingers, const Mistakes& mistakes, Lookout& lookout);

private:
    bool cooling_ = false;  // a burst filled the heat bar: it waits for the gun to cool
};

}  // namespace tw
