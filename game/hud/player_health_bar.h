// PlayerHealthBar: fills the player's bar image (on the same object) from the health source of
// the mission's control mode, chosen once at start by GameManager's mode flags (the first
// raised wins): the on-foot player's CharacterHealth (current over maximum), the driven ship's
// damage receiver or the first-person gun's (hit points over 100, or over the points it starts
// with when it starts with more). With no flag raised the bar keeps its fill.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class CharacterHealth;
class DamageReceiver;
namespace ui {
class Image;
}

class PlayerHealthBar : public Behaviour {
public:
    static constexpr float kFullHitPoints = 100.0f;

    void start() override;
    void update() override;

private:
    Ref<gameControler> GameControler;
    Ref<CharacterHealth> playerHealth;
    Ref<DamageReceiver> shipHealth;
    Ref<DamageReceiver> firstPersonHealth;
    Ref<ui::Image> healthBar;
    float fullHitPoints_ = kFullHitPoints;  // what a full bar stands for, from start
};

}  // namespace tw
