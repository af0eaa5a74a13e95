// The game's recurring actors, built from primitives: enemy troops, enemy boats, helicopters
// and tanks (all tagged "Enemy", with a map icon, hit points and a gun that fires at the
// player), and checkpoints. Each is made under `parent` and returns its root.
#pragma once

#include <span>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace tw {
class PathContainer;
}

namespace tw::scenes {

struct MissionParts;

// A soldier on foot: a capsule body with a "head" collider, float health, a rifle turret and
// a navigation agent for its brain to walk with.
// With `brain` false the soldier has no shooting brain of its own: the scene moves it (a
// knifeman after the protected person).
GameObject& troop(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                  bool brain = true);
// A patrol boat that follows `patrol` round and round, firing at the player in range.
GameObject& enemyBoat(MissionParts& parts, GameObject& parent, const std::string& name,
                      PathContainer& patrol, float speed = 6.0f);
// A helicopter circling `patrol` with spinning rotors.
GameObject& helicopter(MissionParts& parts, GameObject& parent, const std::string& name,
                       PathContainer& patrol, float speed = 10.0f);
// A tank standing at `at` with a turning turret.
GameObject& tank(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at);
// A checkpoint course: a group whose children are the gates in course order (the first shown,
// the others shown one by one as the player passes), each a trigger of `gateSize` with two
// posts and a ring marker left on the water once passed.
GameObject& course(MissionParts& parts, GameObject& parent, const std::string& name,
                   std::span<const Vec3> gates, Vec3 gateSize = {12, 6, 2});
// A plain gate: a trigger of `size` between two posts (the finish objects).
GameObject& checkpoint(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                       Vec3 size = {12, 6, 2});

}  // namespace tw::scenes
