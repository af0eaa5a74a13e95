// countPoints: one checkpoint of a course. The checkpoints are the children of one group
// object, in course order; each has a trigger collider and a marker as its first child. When
// the player (tagged "Player") enters, the checkpoint counts itself in
// GameManager::checkPointCounter, shows the checkpoints left on the controller's targetText,
// becomes the rider's respawn point, reveals the next checkpoint, leaves its marker in the
// world and hides itself. The last one brings out the level's finish object, marks the
// mission won and runs the controller's win sequence 10 seconds later; the announcement
// that the level table gives some levels plays 3 seconds after it, once per installation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/mission/game_controler.h"

namespace tw {

class countPoints : public Behaviour {
public:
    // Runs the controller's win sequence (the scheduled call "levelComp").
    void levelComp();
    // Arms the announcement keys and plays the level's announcement, if any (the scheduled call
    // "playNewHeliAnim").
    void playNewHeliAnim();

    void start() override;
    void onEnable() override;
    void onTriggerEnter(Collider& other) override;

    TW_NAMED_OPERATIONS(countPoints, {"levelComp", &countPoints::levelComp},
                        {"playNewHeliAnim", &countPoints::playNewHeliAnim})

private:
    // The group whose children are the course's checkpoints: this checkpoint's parent.
    Transform* group() const;
    int checkpointCount() const;
    void showLeft(int left) const;
    void finishCourse(GameObject* finish);

    bool once = false;
    Ref<gameControler> GameControler;
};

}  // namespace tw
