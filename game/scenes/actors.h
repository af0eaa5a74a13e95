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

// What an enemy vehicle takes and gives: its hit points and the gun it fires at the player
// (metres of reach, hit points taken per hit, shots per second, degrees of scatter). Each
// builder has its own default; a level passes its own where its fight needs more or less.
struct EnemyArms {
    int hitPoints = 60;
    float range = 35.0f;
    float damage = 3.0f;
    float fireRate = 1.5f;
    float spreadDegrees = 4.0f;
};

inline constexpr EnemyArms kRifleArms{
    .hitPoints = 50, .range = 12.0f, .damage = 4.0f, .fireRate = 1.0f};
inline constexpr EnemyArms kBoatArms{};
inline constexpr EnemyArms kHelicopterArms{
    .hitPoints = 80, .range = 45.0f, .damage = 3.0f, .fireRate = 1.0f};
inline constexpr EnemyArms kTankArms{
    .hitPoints = 100, .range = 60.0f, .damage = 6.0f, .fireRate = 0.5f};

// A soldier on foot: a capsule body with a "head" collider, float health (`arms.hitPoints`),
// a rifle turret, a navigation agent for its brain to walk with, and a figure that stands,
// walks or runs as the soldier really moves.
// With `brain` false the soldier has no shooting brain of its own: the scene moves it (a
// knifeman after the protected person). It looks it: a dark outfit, a bandana and a knife.
GameObject& troop(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                  bool brain = true, const EnemyArms& arms = kRifleArms);
// A patrol boat that follows `patrol` round and round at `speed` metres per second, firing
// at the player in range.
GameObject& enemyBoat(MissionParts& parts, GameObject& parent, const std::string& name,
                      PathContainer& patrol, float speed = 6.0f, const EnemyArms& arms = kBoatArms);
// A helicopter circling `patrol` with spinning rotors.
GameObject& helicopter(MissionParts& parts, GameObject& parent, const std::string& name,
                       PathContainer& patrol, float speed = 10.0f,
                       const EnemyArms& arms = kHelicopterArms);
// A tank standing at `at` with a turning turret.
GameObject& tank(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                 const EnemyArms& arms = kTankArms);
// A checkpoint course: a group whose children are the gates in course order (the first shown,
// the others shown one by one as the player passes), each a trigger of `gateSize` with two
// posts `postsApart` metres apart (0: at the trigger's ends) and a ring marker left on the
// water once passed.
GameObject& course(MissionParts& parts, GameObject& parent, const std::string& name,
                   std::span<const Vec3> gates, Vec3 gateSize = {12, 6, 2},
                   float postsApart = 0.0f);
// A plain gate: a trigger of `size` between two posts (the finish objects).
GameObject& checkpoint(MissionParts& parts, GameObject& parent, const std::string& name, Vec3 at,
                       Vec3 size = {12, 6, 2});

}  // namespace tw::scenes
