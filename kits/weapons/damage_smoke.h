// DamageSmoke: a damaged vehicle smokes. Once the hit points of the HitPoints on its object
// fall below `from` of what they were at the start, dark smoke rises from `offset` (in the
// object's frame), thicker and faster the less is left. Only for the eye: where frames are not
// drawn it switches itself off when it wakes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class HitPoints;

class DamageSmoke : public Behaviour {
public:
    Vec3 offset{0.0f, 1.5f, 0.0f};
    float from = 0.6f;            // share of the starting points below which it smokes
    float puffsPerSecond = 6.0f;  // at its thickest, with nothing left

    void awake() override;
    void start() override;
    void update() override;
    // Whether it smoked in the last frame.
    bool smoking() const { return smoking_; }

private:
    Ref<HitPoints> points_;
    int full_ = 0;
    float due_ = 0.0f;
    bool smoking_ = false;
};

}  // namespace tw
