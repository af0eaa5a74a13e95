// setObjectPos: copies another object's local position and local rotation onto its own object
// in every physics step (a shadow that follows a moving part).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class setObjectPos : public Behaviour {
public:
    Ref<GameObject> transformObject;  // configured by the scene; none: nothing is copied

    void fixedUpdate() override;
};

}  // namespace tw
