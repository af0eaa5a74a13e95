#include "game/objectives/player_death.h"

#include "engine/physics/box_collider.h"
#include "game/core/scene_helpers.h"
#include "game/mission/mission_links.h"
#include "kits/shooter/camera_controller.h"
#include "kits/shooter/camera_handler.h"
#include "kits/shooter/camera_monitor.h"

namespace tw {

namespace {

template <class T>
void destroyBelow(GameObject& rig) {
    if (T* c = rig.getComponentInChildren<T>(true)) destroy(*c);
}

}  // namespace

void playerDeath::start() {
    once = false;
    GameControler = findMissionController();
}

void playerDeath::onTriggerEnter(Collider& other) {
    const GameObject& root = other.transform().root().gameObject();
    if (!root.compareTag("Player") || root.name() != "myPlayer" || once) return;
    once = true;
    if (waterCollider) waterCollider->setIsTrigger(true);  // the player sinks through
    gameControler* c = GameControler.get();
    if (GameObject* rig = c ? element(c->playerShooter, 1) : nullptr) {
        destroyBelow<CameraHandler>(*rig);
        destroyBelow<CameraController>(*rig);
        destroyBelow<CameraMonitor>(*rig);
    }
    if (GameObject* splash = waterSplash.get()) {
        splash->transform().setPosition(other.transform().position());
        splash->setActive(true);
    }
    // After a win the fall still shows and the mission stays won; after another loss its
    // game-over sequence is already on its way and must not run twice.
    if (!missionUndecided(c)) return;
    c->gameOver = true;
    c->lossCause = "fell into the sea";
    c->hideControls();
    c->callGameOver2();
}

}  // namespace tw
