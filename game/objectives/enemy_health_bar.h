// enemyHealthBar: an enemy's bar image, taken when the component wakes. It does not change the
// image; the bar shows whatever fill the scene gives it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace tw {

class enemyHealthBar : public Behaviour {
public:
    void awake() override { healthBar = getComponent<ui::Image>(); }

private:
    float maxHealth = 0.0f;  // kept as the scenes know them; nothing reads them
    float currentHealth = 0.0f;
    Ref<ui::Image> healthBar;
};

}  // namespace tw
