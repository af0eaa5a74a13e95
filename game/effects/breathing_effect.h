// BreathingEffect: the object grows a little and shrinks back, over and over, as a button
// that asks to be pressed (the main menu's Play). It runs in real time, so it keeps breathing
// while the game is paused, and gives the object back its rest scale when it is switched off.
#pragma once

#include "engine/core/component.h"

namespace tw {

class BreathingEffect : public Behaviour {
public:
    float periodSeconds = 1.6f;  // one breath, in and out, real seconds; <= 0 stands still
    float amount = 0.08f;        // at the top of a breath the scale is (1 + amount) × rest

    // The scale the object breathes from, as it was when the effect was switched on.
    Vec3 restScale() const { return restScale_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    Vec3 restScale_{1.0f};
    float elapsed_ = 0.0f;
};

}  // namespace tw
