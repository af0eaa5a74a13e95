// LevelTileMarks: what a level's tile on the level selection shows of the child's wins: a
// "Won" ribbon once the level has been won ("levelsWon", game/core/progress.h). Decided when
// the screen starts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw::scenes {

class LevelTileMarks : public Behaviour {
public:
    int level = 0;             // 1..8
    Ref<GameObject> wonMark;   // shown exactly when the level has been won

    void start() override;
};

}  // namespace tw::scenes
