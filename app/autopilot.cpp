#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/settings_store.h"
#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/menus/level_handler.h"
#include "game/mission/game_controler.h"
#include "game/objectives/count_points.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/gun_aim.h"
#include "game/services/grown_up_gate.h"
#include "kits/shooter/shooter_controller.h"
#include "kits/vehicle/boat_controller.h"
#include "kits/weapons/weapon_controller.h"

namespace tw {

namespace {

constexpr double kTapSettle = 0.4;     // seconds to let a tap's effect show before the next
constexpr double kLookSeconds = 0.08;  // seconds between two looks at the screen
// Mistakes at rate 1: a late reaction starts at a look with this chance and lasts this long;
// a blunder starts with this chance per second of play and lasts this long.
constexpr double kLateChancePerLook = 0.08;
constexpr double kLateMin = 0.3, kLateMax = 1.0;
constexpr double kBlundersPerSecond = 0.6;
constexpr double kBlunderMin = 0.8, kBlunderMax = 2.5;
// Mixed into the run's seed so the mistakes do not follow the game's own sequence.
constexpr std::uint32_t kMistakeSeedSalt = 0x9e3779b9u;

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

// The joystick offset that moves the player from `from` towards `to`: the stick moves it
// relative to the camera's view.
Vec2 stickTowards(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    Vec3 forward{0, 0, 1}, right{1, 0, 0};
    if (const Camera* cam = Camera::main()) {
        forward = cam->forward();
        right = cam->right();
    }
    const Vec2 s{d.x * right.x + d.z * right.z, d.x * forward.x + d.z * forward.z};
    const float len = glm::length(s);
    return len > 0.01f ? s / len * 90.0f : Vec2{0, 0};
}

}  // namespace

Autopilot::Autopilot(double mistakes, std::uint32_t seed)
    : mistakes_(std::clamp(mistakes, 0.0, 1.0)), rng_(seed ^ kMistakeSeedSalt) {}

bool Autopilot::blundering(Runtime& runtime) const {
    return runtime.time().realtimeExact() < blunder_.until;
}

void Autopilot::maybeErr(double now) {
    if (mistakes_ <= 0.0 || now < blunder_.until) return;
    // Late: it has seen what to do but waits a little, the fingers staying where they were.
    if (draw() < mistakes_ * kLateChancePerLook) {
        busyUntil_ = now + kLateMin + (kLateMax - kLateMin) * draw();
        return;
    }
    if (draw() < mistakes_ * kBlundersPerSecond * kLookSeconds) {
        blunder_.until = now + kBlunderMin + (kBlunderMax - kBlunderMin) * draw();
        blunder_.sideways = static_cast<float>(draw() * 2.0 - 1.0);
        blunder_.holdBack = draw() < 0.4;
    }
}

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
    ScriptedInput& script = runtime.system<InputSystem>().scripted();
    const int f = frameAfter(runtime);
    const bool down = (heldFingers_ >> finger) & 1;
    // A finger already on this control stays there; only a new control is looked up.
    std::optional<Vec2> centre;
    if (down && heldName_[finger] == name) {
        centre = heldCentre_[finger];
    } else {
        if (down) {
            script.at(f).touchEnd(finger);
            heldFingers_ &= ~(1 << finger);
            return;  // the new control is pressed from the next look on
        }
        if (!name.empty()) centre = centreOf(runtime, name);
    }
    if (!centre) return;
    const Vec2 at = *centre + offset;
    if (!down) {
        script.at(f).touchBegin(finger, *centre);
        heldFingers_ |= 1 << finger;
        heldName_[finger] = std::string(name);
        heldCentre_[finger] = *centre;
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
    const double now = runtime.time().realtimeExact();
    if (now < busyUntil_) return;
    // A link asked for a grown-up's check, whose popup covers everything: the autopilot is no
    // grown-up, so it closes it and plays on.
    if (GrownUpGate::showing()) {
        releaseAll(runtime);
        tap(runtime, "gateClose");
        return;
    }
    // The buttons on screen are looked for a few times a second; the controls held in play
    // follow every frame.
    const bool look = now >= nextLook_;
    if (look) nextLook_ = now + kLookSeconds;
    if (runtime.activeSceneIndex() != scenes::kMissionScene) {
        if (look) {
            releaseAll(runtime);
            menus(runtime);
        }
        return;
    }
    mission(runtime, look);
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

void Autopilot::see(Runtime& runtime) {
    seen_.controller = runtime.findObjectOfType<gameControler>();
    seen_.player = runtime.find("myPlayer");
    seen_.ball = runtime.find("rollingBall");
    seen_.ship = runtime.find("playerBoat");
    seen_.gun = runtime.find("machineGun");
    seen_.hint = runtime.find("swipeUpHint") != nullptr;
    GameObject* gate = nullptr;
    for (countPoints* p : runtime.findObjectsOfType<countPoints>()) {
        gate = &p->gameObject();
        break;
    }
    if (seen_.ball && !gate) gate = runtime.find("finish4");
    seen_.gate = gate;
    GameObject* from = seen_.player ? seen_.player.get()
                       : seen_.ship ? seen_.ship.get()
                                    : seen_.gun.get();
    float distance = 0.0f;
    seen_.enemy = from ? nearestEnemy(runtime, from->transform().position(), distance) : nullptr;
}

void Autopilot::mission(Runtime& runtime, bool look) {
    // The ways on from a decided mission or an open panel, in order of preference.
    if (look) {
        for (const char* b : {"RateBtn", "NextLevelBtn", "FinalMenuBtn", "GameOverRestartBtn",
                              "TimeUpRestartBtn", "ResumeBtn", "SkipBtn", "StoryPlayBtn"}) {
            if (tap(runtime, b)) return;
        }
    }
    if (look) see(runtime);
    gameControler* c = seen_.controller.get();
    if (!c || !c->playGame || c->gameWin || c->gameOver || c->timeOver) {
        releaseAll(runtime);
        return;
    }
    if (look) {
        maybeErr(runtime.time().realtimeExact());
        if (runtime.time().realtimeExact() < busyUntil_) return;  // reacting late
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
    if (seen_.ball) {
        ride(runtime);
        return;
    }
    GameObject* player = seen_.player.get();
    if (!player) return;
    GameObject* enemy = seen_.enemy.get();
    if (!enemy) {
        releaseAll(runtime);
        return;
    }
    const float distance =
        glm::length(enemy->transform().position() - player->transform().position());
    Vec2 stick{0, 0};
    if (distance > 18.0f) {
        stick = stickTowards(player->transform().position(), enemy->transform().position());
    }
    if (blundering(runtime)) {
        // Walking off to the side, or standing still without firing.
        const float a = blunder_.sideways * 3.14159265f;
        hold(runtime, 1, "joystick",
             blunder_.holdBack ? Vec2{0, 0} : Vec2{std::sin(a) * 90.0f, std::cos(a) * 90.0f});
        hold(runtime, 2, blunder_.holdBack ? "" : "fireBtn");
        return;
    }
    hold(runtime, 1, "joystick", stick);
    hold(runtime, 2, "fireBtn");
}

// On the board: the stick rolls the ball towards the next gate of the course (or the finish);
// at the swipe-up stop, a tap on Jump.
void Autopilot::ride(Runtime& runtime) {
    GameObject* ball = seen_.ball.get();
    if (seen_.hint) {
        seen_.hint = false;
        tap(runtime, "jumpBtn");
        return;
    }
    GameObject* gate = seen_.gate.get();
    if (!ball || !gate) {
        releaseAll(runtime);
        return;
    }
    // Up rolls the ball along its heading; sideways turns the heading.
    const Vec3 to = gate->transform().position() - ball->transform().position();
    const Vec3 fwd = ball->transform().forward();
    const float side = fwd.z * to.x - fwd.x * to.z;  // > 0: the gate is to the right
    float turn = std::clamp(side / std::max(1.0f, glm::length(to)) * 4.0f, -1.0f, 1.0f);
    // Drifting off the course: the board leans the wrong way, or not at all.
    if (blundering(runtime)) turn = blunder_.holdBack ? 0.0f : blunder_.sideways;
    hold(runtime, 1, "joystick", Vec2{turn * 90.0f, 90.0f});
}

// At the wheel: full gas, steering towards the nearest enemy boat; the gunner fires by itself.
void Autopilot::boat(Runtime& runtime) {
    GameObject* ship = seen_.ship.get();
    if (!ship) return;
    // On a course the next gate is the way; the gunner fires at whatever comes near.
    GameObject* enemy = seen_.gate ? seen_.gate.get() : seen_.enemy.get();
    const float distance =
        seen_.gate || !enemy
            ? 1000.0f
            : glm::length(enemy->transform().position() - ship->transform().position());
    if (!enemy) {
        hold(runtime, 0, "gasBtn");
        return;
    }
    const Vec3 to = enemy->transform().position() - ship->transform().position();
    const Vec3 fwd = ship->transform().forward();
    const float side = fwd.z * to.x - fwd.x * to.z;  // > 0: the target is to the right
    const float ahead =
        glm::dot(glm::normalize(Vec3{to.x, 0, to.z}), glm::normalize(Vec3{fwd.x, 0, fwd.z}));
    // Close to an enemy the boat holds back and lets the gunner work; a target well off the
    // bow is turned to slowly, which turns tighter.
    const auto* drive = ship->getComponent<BoatController>();
    const float speed = drive ? drive->forwardSpeed() : 0.0f;
    // Near its target and not pointing at it, the boat slows to turn inside its circle.
    const float near = glm::length(Vec3{to.x, 0, to.z});
    const bool tooFast = speed > 4.0f && (ahead < 0.3f || (near < 40.0f && ahead < 0.8f));
    if (blundering(runtime)) {
        // A missed turn (full gas straight on) or the wheel turned the wrong way.
        hold(runtime, 0, "gasBtn");
        if (blunder_.holdBack)
            hold(runtime, 1, "");
        else
            hold(runtime, 1, side > 0 ? "steerLeftBtn" : "steerRightBtn");
        return;
    }
    hold(runtime, 0, distance < 20.0f || tooFast ? "brakeBtn" : "gasBtn");
    if (ahead > 0.985f) {
        hold(runtime, 1, "");
    } else {
        hold(runtime, 1, side > 0 ? "steerRightBtn" : "steerLeftBtn");
    }
}

// At the machine gun: the aiming stick turns the gun onto the nearest target while fire is
// held; the boat carries the gun round its path.
void Autopilot::firstPerson(Runtime& runtime) {
    GameObject* gun = seen_.gun.get();
    const GunAim* aim = gun ? gun->getComponent<GunAim>() : nullptr;
    Transform* boat = gun ? gun->transform().parent() : nullptr;
    if (!aim || !boat) return;
    GameObject* enemy = seen_.enemy.get();
    if (!enemy) {
        releaseAll(runtime);
        return;
    }
    // Aim a little above the target's origin, at its body.
    const Vec3 d = glm::inverse(boat->rotation()) *
                   (enemy->transform().position() + Vec3{0, 1, 0} - gun->transform().position());
    float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    const bool blunder = blundering(runtime);
    // Firing at nothing: the gun swings off the target, and fires there.
    if (blunder && !blunder_.holdBack) yaw += blunder_.sideways * 40.0f;
    auto steer = [](float error) { return std::clamp(error / 15.0f, -1.0f, 1.0f) * 90.0f; };
    hold(runtime, 1, "aimStick", {steer(yaw - aim->yaw()), steer(pitch - aim->pitch())});
    if (blunder) {
        // Late: still aiming, the trigger not yet pressed; or at nothing: fire anyway.
        hold(runtime, 0, blunder_.holdBack ? "" : "gunFireBtn");
    } else if (std::abs(yaw - aim->yaw()) < 4.0f && std::abs(pitch - aim->pitch()) < 4.0f &&
               glm::length(enemy->transform().position() - gun->transform().position()) < 140.0f) {
        hold(runtime, 0, "gunFireBtn");
    } else {
        hold(runtime, 0, "");
    }
}

}  // namespace tw
