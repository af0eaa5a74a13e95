// makeChild: the trigger zone of a moving carrier (a boat, a platform). A "Player" standing in
// it becomes a child of the carrier and is carried along; leaving the zone puts the player
// back at the top of the scene. Neither change moves the player in the world.
#pragma once

#include "engine/core/component.h"

namespace tw {

class makeChild : public Behaviour {
public:
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace tw
