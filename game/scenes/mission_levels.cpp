// The eight level roots under "levelsParent", in level order, each holding what its mission
// needs, and the opening animation of level 1. One builder per level, each in its own file
// (levels.h).
#include "game/core/level_table.h"
#include "game/mission/game_controler.h"
#include "game/scenes/level_looks.h"
#include "game/scenes/level_pieces.h"
#include "game/scenes/levels.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"

namespace tw::scenes {

void missionLevels(MissionParts& parts) {
    Scene& s = *parts.scene;
    GameObject& levelsParent = object(s, "levelsParent");
    parts.controller->levelsParent = levelsParent;
    using Builder = void (*)(MissionParts&, GameObject&);
    constexpr Builder builders[kLevelCount] = {level1, level2, level3, level4,
                                               level5, level6, level7, level8};
    for (int n = 1; n <= kLevelCount; ++n) {
        GameObject& root =
            object(s, numbered("Level", n), {.parent = &levelsParent, .active = false});
        parts.levelRoots.push_back(&root);
        builders[n - 1](parts, root);
        dressLevelLook(parts, root, n);
    }
    openingAnimation(parts);
}

}  // namespace tw::scenes
