// LevelTileMarks: what a level's tile on the level selection shows of the child's wins: a
// "Won" ribbon once the level has been won ("levelsWon", game/core/progress.h), and under the
// tile the most stars won there, lit in gold (none before the first win). Decided when the
// screen starts.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw::ui {
class Image;
}

namespace tw::scenes {

class LevelTileMarks : public Behaviour {
public:
    int level = 0;                      // 1..8
    Ref<GameObject> wonMark;            // shown exactly when the level has been won
    std::vector<Ref<ui::Image>> stars;  // left to right; shown once stars have been won

    void start() override;
};

}  // namespace tw::scenes
