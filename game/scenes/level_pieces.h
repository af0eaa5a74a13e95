// What the levels' builders share: numbered names, the finish gate, gulls and drifting crates
// over the open sea, chained enemies, blinking lights, the sea round an on-foot level and the
// end every open-sea course level shares. Internal to game/scenes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/scenes/actors.h"
#include "game/scenes/mission_parts.h"

namespace tw::scenes {

// "stem" followed by n: numbered("buoy", 3) is "buoy3".
std::string numbered(const std::string& stem, int n);

// The finish object of a level (levelFinalPoints, index level - 1): a gate that a course's
// last checkpoint brings out, hidden until then. Call once per level, in level order.
GameObject& finish(MissionParts& parts, GameObject& root, int level, Vec3 at);

// Gulls over an open-sea level, low enough to weave round the boats' masts (`masts` are the
// boats, each with its mast on board).
void seaGulls(MissionParts& parts, GameObject& root, Vec3 centre,
              const std::vector<GameObject*>& masts);

// Crates adrift round `centre`, for the boat levels (off to the side of the start, so they
// are met by those who wander, not in the way of a boat going straight ahead).
void driftingCrates(MissionParts& parts, GameObject& root, Vec3 centre, int count);

// Chains enemies: `first` brings out `then` (hidden until then) when it goes.
void chain(GameObject& first, GameObject& then);

// A light that blinks by its material's glow.
GameObject& blinkingLight(MissionParts& parts, GameObject& parent, const std::string& name,
                          Vec3 at);

// A sea the on-foot player can fall into: a solid surface tagged "water" (on the water layer,
// which the navigation mesh leaves out) and the trigger just above it that ends the mission.
void seaAround(MissionParts& parts, GameObject& root, Vec3 centre);

// The end of an open-sea level at the wheel: gulls over `gullsOver` round the enemy boats'
// masts, crates adrift round `cratesAt`, the finish at `finishAt` and the floats that mark the
// sea's edge.
struct OpenSeaEnding {
    Vec3 gullsOver{0.0f};
    std::vector<GameObject*> boats;
    Vec3 cratesAt{0.0f};
    int crates = 0;
    Vec3 finishAt{0.0f};
};
void openSeaEnding(MissionParts& parts, GameObject& root, int level, const OpenSeaEnding& end);

// The attack helicopters of the machine-gun levels (3 and 6): steady guns, small hits, so
// that what decides is how long each is left firing.
inline constexpr EnemyArms kAttackHelicopterArms{
    .hitPoints = 1200, .range = 60.0f, .damage = 2.0f, .fireRate = 1.0f, .spreadDegrees = 0.5f};

}  // namespace tw::scenes
