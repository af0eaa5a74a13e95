// checkGround: stranding of the player's boat. Each frame a ray of 1 unit along the boat's own
// down axis probes what lies under the hull. On ground (a collider tagged "Ground") the drive
// buttons and the joystick lock, the boat is pushed back along the world's -z and the
// stranded time grows; on anything else the controls come back and the time drains. A watch
// ticking once a second loses the mission when more than 3 seconds of net stranded time have
// built up (game-over popup 4 seconds later), unless the mission is already decided. Probe
// and watch run from the start of play.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "game/mission/game_controler.h"

namespace tw {

class DriveButton;
class Joystick;
class Rigidbody;

class checkGround : public Behaviour {
public:
    // --- Configured by the scene.
    std::vector<Ref<DriveButton>> btns;  // the boat's on-screen drive buttons
    Ref<Joystick> shipJoystick;          // the boat's on-screen joystick

    // The stranding watch: ticks once a second while the mission is not lost.
    Task makeGameOver();
    // The ground probe of one frame.
    void checkGroundTag();

    // Net stranded seconds so far.
    float strandedSeconds() const { return timer; }

    void start() override;
    void update() override;

private:
    void setControlsEnabled(bool enabled);

    float timer = 0.0f;
    Ref<gameControler> GameControler;
    Ref<Rigidbody> rb;
};

}  // namespace tw
