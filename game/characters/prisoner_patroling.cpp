/*
 * Walks a prisoner through randomly drawn patrol points. start() draws the first index; update()
 * calls GotoNextPoint() on the first frame of play and again at each arrival. Each call uses the
 * index drawn earlier and draws the following one.
 */
#include "game/characters/prisoner_patroling.h"

#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/core/scene_helpers.h"
#include "game/mission/mission_links.h"

namespace tw {

namespace {

constexpr float kArrivalDistance = 0.5f;

}  // namespace

int prisonerPatroling::pointCount() const {
    return GameControler ? static_cast<int>(GameControler->randomPos.size()) : 0;
}

void prisonerPatroling::start() {
    GameControler = findMissionController();
    agent = getComponent<NavMeshAgent>();
    if (agent) agent->setAutoBraking(false);  // walks through its points at speed
    destPoint = lastPoint = random().range(0, pointCount());
}

void prisonerPatroling::update() {
    if (!playHasBegun(GameControler.get())) return;
    if (!walking_) {
        walking_ = true;
        GotoNextPoint();
        return;
    }
    // While a path is still pending, the distance is not taken as an arrival.
    if (agent && !agent->pathPending() && agent->remainingDistance() < kArrivalDistance)
        GotoNextPoint();
}

void prisonerPatroling::GotoNextPoint() {
    const int count = pointCount();
    if (count == 0) return;
    GameObject* point = element(GameControler->randomPos, destPoint);
    if (agent && point) agent->setDestination(point->transform().position());
    // One point cannot give a different one: the prisoner keeps heading for it.
    if (count == 1) return;
    // Both indices are equal on entry, so at least one draw is made. With three points and both at
    // 1, it draws until it gets 0 or 2. With one point it would never end, hence the return above.
    while (destPoint == lastPoint)
        destPoint = random().range(0, count);
    lastPoint = destPoint;
}

}  // namespace tw
