/*
 * Looks up the mission controller at the start and passes levelComp on to it.
 */
#include "game/objectives/final_point.h"

#include "game/mission/mission_links.h"

namespace tw {

void finalPoint::start() {
    once = false;
    GameControler = findMissionController();
}

void finalPoint::levelComp() {
    if (GameControler) GameControler->gameWinFunc();
}

}  // namespace tw
