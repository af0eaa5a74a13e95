// nextEnemy: chains enemies. When this component is disabled, or its object is deactivated or
// destroyed, the next enemy's object is activated.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class nextEnemy : public Behaviour {
public:
    // --- Configured by the scene.
    Ref<GameObject> nextObject;  // activated when this one goes

    void onDisable() override {
        if (nextObject) nextObject->setActive(true);
    }
};

}  // namespace tw
