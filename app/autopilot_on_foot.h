// OnFootPilot: the autopilot on foot (autopilot.h). Among the soldiers it turns the view with
// the look stick until the nearest enemy is near the crosshair, walks towards it with the move
// stick until it is in the rifle's reach and holds fire while an enemy shows in reach; with
// nothing in view it turns round to look for one. On the board it rolls on with the stick,
// turned towards the next gate it sees, and swipes up at the "Swipe up" hint.
#pragma once

#include "app/autopilot_kit.h"

namespace tw {

class Fingers;

class OnFootPilot {
public:
    // Among the soldiers: finger 1 on the move stick, 2 on fire, 3 on the look stick.
    void walk(const Glance& g, Fingers& fingers, const Mistakes& mistakes, Lookout& lookout);
    // On the board: finger 1 on the stick.
    void ride(const Glance& g, Fingers& fingers, const Mistakes& mistakes);
};

}  // namespace tw
