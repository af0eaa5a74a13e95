// The game's scene list: every scene is built in code by one builder, in build order.
//
//   Runtime runtime(def);
//   scenes::addGameScenes(runtime.sceneList(), {.feedUrl = url});
//   runtime.loadScene(scenes::kMainMenuScene);
#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_list.h"
#include "game/services/feed_addresses.h"

namespace tw::scenes {

enum SceneIndex : int {
    kMainMenuScene = 0,
    kLevelSelectScene = 1,
    kWeaponSelectScene = 2,
    kMissionScene = 3,
};

// What a run may change about the scenes.
struct GameSetup {
    std::string feedUrl{builtInFeedAddress()};  // the cross-promotion feed; empty: none
    // 1..3: every mission is played with this gun, as if the weapon selection had chosen it
    // (for the balance report's runs straight into a level); 0: the gun chosen there.
    int gun = 0;
};

// Adds the four scenes at build indices 0 to 3 of an empty list (asserts otherwise).
void addGameScenes(SceneList& list, const GameSetup& setup = {});

// One builder per scene, each filling the scene being loaded.
void buildMainMenu(Scene& scene, const GameSetup& setup);
void buildLevelSelection(Scene& scene);
void buildWeaponSelection(Scene& scene);
void buildMission(Scene& scene, const GameSetup& setup);

// The objects that live for the whole run (the advertising service, the cross-promotion feed
// and panel, the music): every scene holds a copy, and whichever copy wakes first serves the
// run, so a run may start in any scene.
void runWideServices(Scene& scene, const GameSetup& setup);

}  // namespace tw::scenes
