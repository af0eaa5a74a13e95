// What the mission scene's builders hand each other: the controller being configured, the
// shared objects level content refers to, and the look of the world. Internal to
// game/scenes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace tw {
class gameControler;
namespace scenes {

// Colours of the world, so that levels built apart look alike.
namespace palette {
inline constexpr Color kSea{0.1f, 0.3f, 0.55f, 1.0f};
inline constexpr Color kHull{0.4f, 0.42f, 0.45f, 1.0f};
inline constexpr Color kDeck{0.55f, 0.5f, 0.42f, 1.0f};
inline constexpr Color kSand{0.85f, 0.78f, 0.55f, 1.0f};
inline constexpr Color kGrass{0.3f, 0.55f, 0.25f, 1.0f};
inline constexpr Color kEnemy{0.6f, 0.15f, 0.1f, 1.0f};
inline constexpr Color kFriend{0.15f, 0.4f, 0.2f, 1.0f};
inline constexpr Color kMetal{0.25f, 0.25f, 0.28f, 1.0f};
inline constexpr Color kMarker{1.0f, 0.8f, 0.1f, 1.0f};
inline constexpr Color kProtect{1.0f, 0.35f, 0.78f, 1.0f};  // the person to protect, alone
}  // namespace palette

// Sea level of every mission, metres.
inline constexpr float kSeaLevel = 0.0f;
// The layer of water volumes, which the navigation mesh leaves out.
inline constexpr int kWaterLayer = 4;
// Course gates and the tutorial spot, and the rider's hazard sense: the sense ignores the
// gates (passing one is no crash), which the ball's own body still sets off.
inline constexpr int kCourseLayer = 5;
inline constexpr int kRiderSenseLayer = 6;

struct MissionParts {
    Scene* scene = nullptr;
    gameControler* controller = nullptr;
    GameObject* controllerObject = nullptr;
    std::vector<GameObject*> levelRoots;  // index level - 1
    GameObject* gunner = nullptr;         // the on-foot player
    GameObject* ship = nullptr;           // the driven boat
    GameObject* autoBoat = nullptr;       // the first-person gunner's boat
    GameObject* hudCanvas = nullptr;      // the canvas of texts that every mode shows
    GameObject* lookStick = nullptr;      // the on-foot controls' look pad
    GameObject* fireButton = nullptr;     // the on-foot controls' fire button
    GameObject* jumpButton = nullptr;     // the on-foot controls' jump button, hidden at first
    GameObject* battleship = nullptr;     // the on-foot levels' deck (levelObjects element 5)
    GameObject* openingFollowUp = nullptr;  // level 1: shown as its play begins (element 4)
    GameObject* shoreHint = nullptr;        // "Too close to the shore", shown by IslandShore
};

// Holds `component` still until the mission's play begins (the controller's heldUntilPlay):
// what moves or fires by itself and could change how the mission goes waits while the story
// is read. Returns the component.
template <class T>
T& holdUntilPlay(MissionParts& parts, T& component);

// The builders of the mission scene, in the order buildMission runs them.
void missionWorld(MissionParts& parts);      // seas, sounds, poses, paths, camera-free props
void missionModes(MissionParts& parts);      // the three modes' objects and their cameras
void missionInterface(MissionParts& parts);  // canvases, popups, story, fade, map, clock
void missionLevels(MissionParts& parts);     // the eight level roots and their content

void holdBehaviourUntilPlay(MissionParts& parts, Behaviour& component);

template <class T>
T& holdUntilPlay(MissionParts& parts, T& component) {
    holdBehaviourUntilPlay(parts, component);
    return component;
}

}  // namespace scenes
}  // namespace tw
