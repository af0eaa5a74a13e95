// The kill counting shared by the weapon package's damage receiver and the tank package's
// tank: a kill counts for the mission by the stored current level.
#pragma once

namespace tw {

class GameObject;

// True when `object` or the root of its hierarchy is tagged "Enemy".
bool taggedEnemyOrEnemyRoot(const GameObject& object);

// Counts the kill of `victim` when its level allows: on levels 2, 5 and 8 every kill counts;
// on levels 3 and 6 only a victim with a map icon on it or below it (active or not) counts;
// on other levels nothing counts. Calls the registered hooks' addKill at most once.
void countLevelKill(const GameObject& victim);

}  // namespace tw
