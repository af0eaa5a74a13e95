// The mission scene: one controller, the world around the three modes, the interface and
// the eight level roots. The per-level numbers come from the level table.
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_settings.h"
#include "game/audio/music_choice.h"
#include "game/core/game_manager.h"
#include "game/core/level_table.h"
#include "game/mission/game_controler.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/mission_parts.h"
#include "game/scenes/scene_kit.h"

namespace tw::scenes {

void holdBehaviourUntilPlay(MissionParts& parts, Behaviour& component) {
    component.setEnabled(false);
    parts.controller->heldUntilPlay.emplace_back(component);
}

void buildMission(Scene& scene, const GameSetup& setup) {
    runtime().system<PhysicsSettings>().ignoreLayerCollision(kCourseLayer, kRiderSenseLayer);
    // The keys act through the on-screen controls that carry them, and so only while those
    // show (not under the story, a popup or a locked drive): the named axes keep no keys.
    for (AxisDef& axis : runtime().system<InputSystem>().axes()) {
        axis.negativeKeys.clear();
        axis.positiveKeys.clear();
    }
    commonSounds(scene);
    runWideServices(scene, setup);
    // The tune of the stored level's control mode.
    object(scene, "musicChoice").addComponent<MusicChoice>().choice = MusicChoice::kStoredLevel;

    if (setup.gun > 0) GameManager::Instance().gunNum = setup.gun;
    MissionParts parts;
    parts.scene = &scene;
    GameObject& controllerObject = object(scene, "GameController");
    parts.controllerObject = &controllerObject;
    gameControler& c = controllerObject.addComponent<gameControler>();
    parts.controller = &c;
    for (int n = 1; n <= kLevelCount; ++n) {
        c.levelTargets.push_back(levelInfo(n).killTarget);
        c.levelTime.push_back(levelInfo(n).seconds);
    }
    c.levelNumber = kLevelCount;

    missionWorld(parts);
    missionModes(parts);
    missionInterface(parts);
    missionLevels(parts);
}

}  // namespace tw::scenes
