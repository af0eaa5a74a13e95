// The mission scene: one controller, the world around the three modes, the interface and
// the eight level roots. The per-level numbers come from the level table.
#include "engine/core/game_object.h"
#include "game/mission/game_controler.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/level_table.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"

namespace tw::scenes {

void buildMission(Scene& scene, const GameSetup& setup) {
    commonSounds(scene);
    runWideServices(scene, setup);

    MissionParts parts;
    parts.scene = &scene;
    GameObject& controllerObject = object(scene, "GameController");
    parts.controllerObject = &controllerObject;
    gameControler& c = controllerObject.addComponent<gameControler>();
    parts.controller = &c;
    for (const LevelFacts& level : kLevels) {
        c.levelTargets.push_back(level.killTarget);
        c.levelTime.push_back(level.seconds);
    }
    c.levelNumber = kLevelCount;

    missionWorld(parts);
    missionModes(parts);
    missionInterface(parts);
    missionLevels(parts);
}

}  // namespace tw::scenes
