// moveTween: moves its object to a local position along some of its axes, with a linear
// move-to tween: back and forth for ever (`pinpong`) or once (`linear`), at once when the
// scene starts (`withOut`) or when the mission's player first comes within 10 units
// (`with`). Set off by the player, it can mark its first child as a hazard ("runningCar")
// and spin its wheels (the MoveAndRotate components on it and its active children) while it
// moves; a one-way move takes both back at its end.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace tw {

class gameControler;

class moveTween : public Behaviour {
public:
    enum class movingType : int { x = 0, y = 1, z = 2, xy = 3, xz = 4, yz = 5, xyz = 6 };
    enum class movementType : int { linear = 0, pinpong = 1 };
    enum class permission : int { withOut = 0, with = 1 };

    // Radius around the player that sets off a `with` mover; `distance` is reset to it.
    static constexpr float kTriggerDistance = 10.0f;

    // --- Configured by the scene.
    movingType direction = movingType::xyz;  // which coordinates of `pos` are tweened
    Vec3 pos{0.0f};                          // target local position
    float timeTaken = 1.0f;                  // seconds of one leg
    float delay = 0.0f;                      // seconds before the move and the wheels start
    movementType movement = movementType::pinpong;
    permission permissionType = permission::withOut;
    bool assignTag = false;    // tag the first child `newTag` while moving
    bool rotateTires = false;  // spin the wheels while moving

    // Reset when the scene starts, whatever the scene set: 10 and "runningCar".
    float distance = kTriggerDistance;
    std::string newTag = "runningCar";

    Ref<gameControler> GameControler;  // found when the scene starts, for `with` only

    // Starts the move-to tween on this object.
    void moveObject();
    // End of a one-way move: the first child goes back to "Untagged", the wheels stop.
    // Reached by name as the tween's completion call.
    void manageTween();
    // Switches every MoveAndRotate on this object and its active descendants on or off.
    void checkRotateScripts(bool active);
    // Waits `delay` seconds, then switches the wheels on.
    Task startTires();

    // The player has set this mover off.
    bool triggered() const { return once; }

    void start() override;
    void update() override;

    TW_NAMED_OPERATIONS(moveTween, {"moveObject", &moveTween::moveObject},
                        {"manageTween", &moveTween::manageTween})

private:
    bool once = false;
};

}  // namespace tw
