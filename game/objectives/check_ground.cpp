/*
 * Two loops meet in timer: the probe run from update fills and drains it every frame, and the
 * sequence begun in start samples it once a second. Both hold back until playHasBegun. The watch
 * passes a loss to the mission controller, whose gameOver flag then stops probe and watch alike.
 */
#include "game/objectives/check_ground.h"

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/mission/mission_links.h"
#include "kits/joystick/joystick.h"
#include "kits/vehicle/drive_button.h"

namespace tw {

namespace {

constexpr float kProbeLength = 1.0f;
constexpr float kPushBackNewtons = 20000.0f;
constexpr float kWatchTickSeconds = 1.0f;
constexpr float kStrandedLimitSeconds = 3.0f;

}  // namespace

void checkGround::start() {
    timer = 0.0f;
    GameControler = findMissionController();
    rb = getComponent<Rigidbody>();
    startSequence(makeGameOver());
}

void checkGround::update() {
    if (playHasBegun(GameControler.get())) checkGroundTag();
}

void checkGround::setControlsEnabled(bool enabled) {
    for (const Ref<DriveButton>& button : btns) {
        if (button) button->setEnabled(enabled);
    }
    if (shipJoystick) shipJoystick->setEnabled(enabled);
}

void checkGround::checkGroundTag() {
    const Vec3 down = transform().transformDirection({0.0f, -1.0f, 0.0f});
    const auto hit = Physics::raycast(transform().position(), down, kProbeLength);
    // A ray that meets nothing leaves the timer and the controls as they were.
    if (!hit || !GameControler || GameControler->gameOver) return;
    if (hit->collider->gameObject().compareTag("Ground")) {
        setControlsEnabled(false);
        timer += time().deltaTime();
        if (rb) rb->addForce({0.0f, 0.0f, -kPushBackNewtons}, ForceMode::Force);
    } else {
        setControlsEnabled(true);
        // May end a fraction of a frame below zero, as 0.010 - 0.016 = -0.006, and then stops
        // draining.
        if (timer > 0.0f) timer -= time().deltaTime();
    }
}

Task checkGround::makeGameOver() {
    WaitUntil play{[this] { return playHasBegun(GameControler.get()); }};
    co_await play;
    for (;;) {
        // The loss falls on a tick: a boat grounded half a second before one is seen at 0.5, 1.5,
        // 2.5 and then 3.5 seconds, which is over the limit.
        co_await WaitSeconds{kWatchTickSeconds};
        // Fetched anew after each wait, since the controller may have gone meanwhile.
        gameControler* c = GameControler.get();
        if (!c) co_return;
        // A boat that runs aground after the win (or after another loss) changes nothing:
        // raising gameOver then would stop the pending win and leave no popup at all.
        if (timer > kStrandedLimitSeconds && missionUndecided(c)) {
            c->gameOver = true;
            c->lossCause = "stranded on a sand bank";
            c->hideControls();
            c->callGameOver2();
        }
        if (c->gameOver) co_return;
    }
}

}  // namespace tw
