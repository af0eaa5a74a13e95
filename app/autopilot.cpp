#include "app/autopilot.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/menus/level_handler.h"
#include "game/mission/game_controler.h"
#include "game/scenes/game_scenes.h"

namespace tw {

namespace {

constexpr double kTapSettle = 0.4;  // seconds to let a tap's effect show before the next

std::optional<Vec2> centreOf(Runtime& runtime, std::string_view name) {
    const GameObject* g = runtime.find(name);
    if (!g) return std::nullopt;
    const std::optional<ui::Rect> r = ui::screenRect(*g);
    if (!r) return std::nullopt;
    return r->center();
}

int frameAfter(Runtime& runtime) {
    return runtime.time().frameCount() + 1;
}

// The nearest active object tagged "Enemy" to `from`, and its distance.
GameObject* nearestEnemy(Runtime& runtime, Vec3 from, float& distance) {
    GameObject* best = nullptr;
    distance = std::numeric_limits<float>::max();
    for (GameObject* e : runtime.findWithTag("Enemy")) {
        const float d = glm::length(e->transform().position() - from);
        if (d < distance) {
            distance = d;
            best = e;
        }
    }
    return best;
}

}  // namespace

bool Autopilot::tap(Runtime& runtime, std::string_view name) {
    const std::optional<Vec2> at = centreOf(runtime, name);
    if (!at) return false;
    releaseAll(runtime);
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    const int f = frameAfter(runtime);
    script.at(f).mouseDown(0, *at);
    script.at(f + 1).mouseUp(0);
    busyUntil_ = runtime.time().realtimeExact() + kTapSettle;
    return true;
}

void Autopilot::hold(Runtime& runtime, int finger, std::string_view name, Vec2 offset) {
    const std::optional<Vec2> centre = centreOf(runtime, name);
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    const int f = frameAfter(runtime);
    const bool down = (heldFingers_ >> finger) & 1;
    if (!centre) {
        if (down) script.at(f).touchEnd(finger);
        heldFingers_ &= ~(1 << finger);
        return;
    }
    const Vec2 at = *centre + offset;
    if (!down) {
        script.at(f).touchBegin(finger, *centre);
        heldFingers_ |= 1 << finger;
        heldAt_[finger] = *centre;
    } else if (glm::length(at - heldAt_[finger]) > 0.5f) {
        script.at(f).touchMove(finger, at);
        heldAt_[finger] = at;
    }
}

void Autopilot::releaseAll(Runtime& runtime) {
    if (!heldFingers_) return;
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    const int f = frameAfter(runtime);
    for (int i = 0; i < 4; ++i) {
        if ((heldFingers_ >> i) & 1) script.at(f).touchEnd(i);
    }
    heldFingers_ = 0;
}

void Autopilot::beforeFrame(Runtime& runtime) {
    if (runtime.time().realtimeExact() < busyUntil_) return;
    if (runtime.activeSceneIndex() == scenes::kMissionScene) {
        mission(runtime);
    } else {
        releaseAll(runtime);
        menus(runtime);
    }
}

void Autopilot::menus(Runtime& runtime) {
    const int stored = runtime.settings().getInt(keys::kCurrentLevel);
    const int level = stored >= 1 && stored <= 8 ? stored : 1;
    switch (runtime.activeSceneIndex()) {
        case scenes::kMainMenuScene:
            for (const char* b : {"acceptBtn", "consentYesBtn", "NoBtn"}) {
                if (tap(runtime, b)) return;
            }
            if (stored >= 1 && tap(runtime, "ContinueBtn")) return;
            tap(runtime, "PlayBtn");
            return;
        case scenes::kLevelSelectScene: {
            if (tap(runtime, "acceptBtn")) return;
            auto* handler = runtime.findObjectOfType<levelHandler>();
            if (!handler || handler->startLoading) return;
            if (handler->selectedLevel != level) {
                const std::string button = "level" + std::to_string(level) + "Btn";
                if (tap(runtime, button)) return;
                tap(runtime, level > 4 ? "rightBtn" : "leftBtn");
                return;
            }
            tap(runtime, "PlayLevelBtn");
            return;
        }
        case scenes::kWeaponSelectScene:
            tap(runtime, "SelectBtn");
            busyUntil_ = runtime.time().realtimeExact() + 3.0;  // the celebration, then the load
            return;
        default:
            return;
    }
}

void Autopilot::mission(Runtime& runtime) {
    // The ways on from a decided mission or an open panel, in order of preference.
    for (const char* b : {"RateBtn", "NextLevelBtn", "FinalMenuBtn", "GameOverRestartBtn",
                          "TimeUpRestartBtn", "ResumeBtn", "SkipBtn", "StoryPlayBtn"}) {
        if (tap(runtime, b)) return;
    }
    auto* c = runtime.findObjectOfType<gameControler>();
    if (!c || !c->playGame || c->gameWin || c->gameOver || c->timeOver) {
        releaseAll(runtime);
        return;
    }
    const GameManager& gm = GameManager::Instance();
    if (gm.shooterControls)
        onFoot(runtime);
    else if (gm.playerShipControls)
        boat(runtime);
    else if (gm.firstPersonControls)
        firstPerson(runtime);
}

// On foot: walk towards the nearest enemy with the joystick until it is in the aim assist's
// reach, then stand and hold fire.
void Autopilot::onFoot(Runtime& runtime) {
    GameObject* player = runtime.find("myPlayer");
    if (!player) return;
    float distance = 0.0f;
    GameObject* enemy = nearestEnemy(runtime, player->transform().position(), distance);
    if (!enemy) {
        releaseAll(runtime);
        return;
    }
    Vec2 stick{0, 0};
    if (distance > 18.0f) {
        // The camera looks along the player's start heading (+z): up on the stick walks there.
        const Vec3 d = enemy->transform().position() - player->transform().position();
        const float len = std::sqrt(d.x * d.x + d.z * d.z);
        if (len > 0.01f) stick = Vec2{d.x / len, d.z / len} * 90.0f;
    }
    hold(runtime, 1, "joystick", stick);
    hold(runtime, 2, "fireBtn");
}

// At the wheel: full gas, steering towards the nearest enemy boat; the gunner fires by itself.
void Autopilot::boat(Runtime& runtime) {
    GameObject* ship = runtime.find("playerBoat");
    if (!ship) return;
    float distance = 0.0f;
    GameObject* enemy = nearestEnemy(runtime, ship->transform().position(), distance);
    hold(runtime, 0, distance > 20.0f || !enemy ? "gasBtn" : "brakeBtn");
    if (!enemy) return;
    const Vec3 to = enemy->transform().position() - ship->transform().position();
    const Vec3 fwd = ship->transform().forward();
    const float side = fwd.z * to.x - fwd.x * to.z;  // > 0: the enemy is to the right
    const float ahead = glm::dot(glm::normalize(Vec3{to.x, 0, to.z}), Vec3{fwd.x, 0, fwd.z});
    if (ahead > 0.97f) {
        hold(runtime, 1, "");
    } else {
        hold(runtime, 1, side > 0 ? "steerRightBtn" : "steerLeftBtn");
    }
}

// At the machine gun: hold fire; the boat carries the gun round its path past the targets.
void Autopilot::firstPerson(Runtime& runtime) {
    hold(runtime, 0, "gunFireBtn");
}

}  // namespace tw
