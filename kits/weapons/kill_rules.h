// The kill counting shared by the weapon package's damage receiver and the tank package's
// tank: the kit counts once per death, and the game says whether the death counts.
#pragma once

namespace tw {

class GameObject;

// True when `object` or the root of its hierarchy is tagged "Enemy".
bool taggedEnemyOrEnemyRoot(const GameObject& object);

// Counts the death of `victim` as one kill when the registered hooks' killCounts accepts it:
// calls their addKill at most once.
void countKill(const GameObject& victim);

}  // namespace tw
