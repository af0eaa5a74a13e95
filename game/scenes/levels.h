// The builders of the mission's eight levels, each filling its level's root (inactive until the
// level is played) with what its mission needs, and of level 1's opening animation. One file a
// level (level_N_*.cpp); missionLevels runs them in level order. Internal to game/scenes.
#pragma once

#include "engine/core/game_object.h"
#include "game/scenes/mission_parts.h"

namespace tw::scenes {

void level1(MissionParts& parts, GameObject& root);  // the stern deck under attack
void level2(MissionParts& parts, GameObject& root);  // patrol boats among the islands
void level3(MissionParts& parts, GameObject& root);  // round the air carrier at the gun
void level4(MissionParts& parts, GameObject& root);  // the board course beyond the bow
void level5(MissionParts& parts, GameObject& root);  // the buoy course
void level6(MissionParts& parts, GameObject& root);  // round the tank island at the gun
void level7(MissionParts& parts, GameObject& root);  // the harbour and the prison
void level8(MissionParts& parts, GameObject& root);  // the final course to the fort
// The opening animation of level 1 (levelAnimations, levelObjects); after the level roots.
void openingAnimation(MissionParts& parts);

}  // namespace tw::scenes
