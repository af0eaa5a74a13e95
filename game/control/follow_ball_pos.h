// followBallPos: keeps a companion object on the rolling ball, facing the ball's heading
// (only its yaw follows the ball; its own pitch and roll stay).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class followBallPos : public Behaviour {
public:
    Ref<GameObject> Ball;  // configured by the scene; none: the follower stays put

    void update() override;
};

}  // namespace tw
