// gameControler, set-up and start: the level roots, the level's control mode and poses, the
// mission counters, the opening animation of level 1, the story panel, and the play controls.
#include "game/mission/game_controler.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/core/game_constants.h"
#include "game/core/game_manager.h"
#include "game/core/level_table.h"
#include "game/core/scene_helpers.h"
#include "game/mission/fading_process.h"
#include "game/mission/mission_adverts.h"
#include "game/mission/time_handler.h"
#include "kits/minimap/mini_map.h"
#include "kits/path/path_follower.h"
#include "kits/weapons/weapon_launcher.h"

namespace tw {

namespace {

constexpr float kStorySeconds = 10.0f;  // the story panel closes itself after this

void playSource(const char* name) {
    if (AudioSource* s = findComponent<AudioSource>(name)) s->play();
}

}  // namespace

// Reads the stored number afresh on each call, so it is within the level range only after awake
// has clamped and stored it. The value is 1-based: tables and level roots are indexed with level -
// 1.
int gameControler::currentLevel() const {
    return prefs::getInt(gameConstants::currentLevel);
}

// Rebuilds the list in child order, so the root of level n sits at index n - 1. Clearing first
// keeps a second call from doubling it. Without a parent the list stays empty and awake leaves the
// stored level unclamped.
void gameControler::Init() {
    gameLevels.clear();
    if (!levelsParent) return;
    for (Transform* child : levelsParent->transform().children()) {
        gameLevels.emplace_back(child->gameObject());
    }
}

void gameControler::awake() {
    GameManager& gm = GameManager::Instance();
    // All three mode flags drop before setUpMode raises the one this level needs. One left over
    // from an earlier mission would make showControls enable a second canvas.
    gm.firstPersonControls = false;
    gm.playerShipControls = false;
    gm.shooterControls = false;
    gm.startShooting = false;
    playAnim = false;
    playGame = false;
    // A pause or a finished mission leaves the scale at 0, and a new mission has to start with
    // time running.
    time().setTimeScale(1.0f);
    counter = 0;
    Init();
    gm.mobileControls = true;
    if (prefs::getInt(keys::kAnim) == 0) prefs::setInt(keys::kAnim, 1);

    // A stored level outside the levels there are (Continue after the last win) plays the
    // nearest one and is stored, so that every later step sees the same level.
    int level = currentLevel();
    if (!gameLevels.empty()) {
        // With a level count of 8, a stored 9 becomes 8 and a stored 0 becomes 1.
        const int clamped = std::clamp(level, 1, levelCount());
        if (clamped != level) {
            prefs::setInt(gameConstants::currentLevel, clamped);
            level = clamped;
        }
    }
    setActive(element(gameLevels, level - 1), true);
    setUpMode(level);
    // Nothing that could change how the mission goes moves before play begins: a child may
    // read the story as long as it likes.
    for (const Ref<Behaviour>& held : heldUntilPlay)
        setComponentEnabled(held.get(), false);
    // Level 3 reads levelTime[2]. A level beyond the table leaves Timer as it was.
    if (level >= 1 && level <= static_cast<int>(levelTime.size())) {
        Timer = levelTime[static_cast<std::size_t>(level - 1)];
    }
}

// Copies position and rotation only, so the object keeps its scale. If either the object or the
// named pose is missing, nothing moves.
void gameControler::placeAt(GameObject* object, const char* poseName) {
    GameObject* pose = runtime().find(poseName);
    if (!object || !pose) return;
    object->transform().setPosition(pose->transform().position());
    object->transform().setEulerAngles(pose->transform().eulerAngles());
}

void gameControler::followWithMap(GameObject* object) {
    if (!map) return;
    if (MiniMap* m = map->getComponentInChildren<MiniMap>(true)) m->follow(object);
}

// Raises the control flag that showControls and setCrosshair test later, so it must run after
// awake has cleared the flags. In each mode, element 0 of the mode's list is the object that is
// placed at the scene's pose and followed by the map.
void gameControler::setUpMode(int level) {
    GameManager& gm = GameManager::Instance();
    const LevelInfo& info = levelInfo(level);
    switch (info.mode) {
        case ControlMode::OnFoot: {
            setActive(element(waveWater, 0), false);
            if (GameObject* flat = element(waveWater, 1))
                setComponentEnabled(flat->getComponent<MeshRenderer>(), true);
            // The skip button is offered only once kAnim holds 2, which playAnimation stores at
            // its end or on noticing a skip. A first viewing therefore has no button.
            if (info.openingAnimation && prefs::getInt(keys::kAnim) == 2)
                setActive(skipBtnCanvas, true);
            // GameStory reads this from start to choose between the animation and the story panel.
            playAnim = info.openingAnimation;
            gm.shooterControls = true;
            GameObject* gunner = element(playerShooter, 0);
            placeAt(gunner, "shooterPos");
            for (const auto& o : playerShooter)
                setActive(o, true);
            setActive(element(levelObjects, 5), true);
            followWithMap(gunner);
            break;
        }
        case ControlMode::BoatDriver: {
            playSource("waterSound");
            playAnim = false;
            gm.playerShipControls = true;
            for (const auto& o : playerShip)
                setActive(o, true);
            GameObject* boat = element(playerShip, 0);
            placeAt(boat, "Boat1Pos");
            followWithMap(boat);
            break;
        }
        case ControlMode::FirstPerson: {
            playSource("waterSound");
            gm.firstPersonControls = true;
            GameObject* boat = element(firstPersonShooter, 0);
            placeAt(boat, "autoBoatPos");
            for (const auto& o : firstPersonShooter)
                setActive(o, true);
            for (const auto& o : fboat1Parts)
                setActive(o, true);
            if (boat) {
                if (auto* follower = boat->getComponent<PathFollower>()) {
                    follower->setPath(element(autoBoatPaths, info.boatPath));
                    // Zero or less in the level table keeps the follower's own speed.
                    if (info.boatPathSpeed > 0.0f) follower->speed = info.boatPathSpeed;
                }
            }
            followWithMap(boat);
            gm.gunNumber = 1;
            break;
        }
        case ControlMode::None:
            break;  // no level roots at all: nothing to set up
    }
}

void gameControler::start() {
    GameManager& gm = GameManager::Instance();
    // Clearing this does not count as time up, because update looks for that only while
    // clockRunning is set.
    gm.b_IsTimeEnable = false;
    gm.addForceOnPlayer = true;
    starttime = false;
    hideControls();
    GameStory();
    if (prefs::getInt(gameConstants::rateText) == 0) prefs::setInt(gameConstants::rateText, 1);
    if (gameConstants::playBgSound) {
        if (AudioSource* bg = findComponent<AudioSource>("bgSound")) bg->volume = 0.4f;
    }
    gm.GameChances = 0;
    gm.checkPointCounter = 0;
    gm.allCheckPoints = false;
    // update acts on this flag and on the kill count below. Left from an earlier mission, a set
    // flag would raise gameOver, and 12 old kills against a target of 10 would win at once.
    gm.isPlayerDead = false;
    // Pausing and both outcomes leave the listener paused, so without this the next mission would
    // be silent.
    AudioListener::setPause(false);
    gm.runTargetDead = 0;
    gm.targetDead = false;
    gm.remainingTarget = 0;
    startBoost = false;
    IsNextLevelLoaded = false;
    boosttime = 6.0f;
    totalBoostTime = 6.0f;
    if (gameConstants::showAds && mission::ads()) mission::ads()->HideBanner();
}

// Hiding hands the launcher a null crosshair. Callers need not check the mode, since the others
// return at once.
void gameControler::setCrosshair(bool shown) {
    if (!GameManager::Instance().firstPersonControls) return;  // only the machine gun has one
    GameObject* boat = element(firstPersonShooter, 0);
    if (!boat) return;
    if (auto* launcher = boat->getComponentInChildren<WeaponLauncher>(true)) {
        launcher->setCrosshair(shown ? crossHair : nullptr);
    }
}

// Runs first from start, and again when the animation ends or is skipped. Those later calls must
// find playAnim false, or the animation would start over instead of the story opening.
void gameControler::GameStory() {
    if (playAnim) {
        startSequence(playAnimation());
        return;
    }
    setCrosshair(false);
    setActive(Story, true);
    invoke("hidegamestory", kStorySeconds);
}

// Counted from its start, the fade is enabled at 16, 30 and 36 seconds, and the objects are
// swapped two seconds after each. The story opens at 38 seconds.
Task gameControler::playAnimation() {
    setActive(element(levelAnimations, 0), true);
    co_await WaitSeconds{16.0f};
    // A skip clears playAnim at once but ends this sequence only three seconds later. Skipped at
    // 14 seconds, it still wakes here at 16 and goes to the story instead of the next scene.
    if (!playAnim) {  // skipped during the first part
        playAnim = false;
        GameStory();
        prefs::setInt(keys::kAnim, 2);
        co_return;
    }
    setComponentEnabled(fadingScript.get(), true);
    co_await WaitSeconds{2.0f};
    setActive(element(levelObjects, 0), false);
    setActive(element(levelObjects, 1), false);
    setActive(element(levelObjects, 2), true);
    co_await WaitSeconds{2.0f};
    co_await WaitSeconds{10.0f};
    setComponentEnabled(fadingScript.get(), true);
    co_await WaitSeconds{2.0f};
    setActive(element(levelObjects, 2), false);
    setActive(element(levelObjects, 3), true);
    co_await WaitSeconds{1.0f};
    co_await WaitSeconds{3.0f};
    setComponentEnabled(fadingScript.get(), true);
    co_await WaitSeconds{2.0f};
    setActive(element(levelObjects, 3), false);
    setActive(element(levelAnimations, 0), false);
    playAnim = false;
    GameStory();
    prefs::setInt(keys::kAnim, 2);
}

void gameControler::skipAnimation() {
    startSequence(hideAnim());
}

// Takes three seconds: the fade is off for one, then on for two before the animation is removed.
Task gameControler::hideAnim() {
    playAnim = false;
    setActive(skipBtnCanvas, false);
    setComponentEnabled(fadingScript.get(), false);
    co_await WaitSeconds{1.0f};
    setComponentEnabled(fadingScript.get(), true);
    co_await WaitSeconds{2.0f};
    setActive(element(levelAnimations, 0), false);
    // Ends playAnimation (scheduled calls stay). It ends this sequence too, but only once it
    // next waits, so the story still opens below.
    stopAllSequences();
    GameStory();
}

void gameControler::hidegamestory() {
    // Once the mission is decided the story still closes, but play does not begin: the
    // controls, the map and the crosshair stay hidden under the outcome's popup. Closed while
    // the pause popup is up, play begins but its controls wait under the popup: resumeGame
    // brings them, the crosshair and starttime back.
    const bool decided = missionDecided();
    const bool showPlay = !decided && !gamePause;
    // Lets the opening of play happen once. GameStory's delayed call still arrives if the story
    // was closed sooner, and a second pass would set the clock back to its full time.
    if (!stopReapeat) {
        // Set even while paused or decided: resumeGame and playHasBegun go by it.
        playGame = true;
        if (showPlay) starttime = true;
        stopReapeat = true;
        setActive(Story, false);
        if (showPlay) showControls();
        const int level = currentLevel();
        const LevelInfo& info = levelInfo(level);
        setActive(element(gameLevels, level - 1), true);
        if (info.openingAnimation) {
            setActive(skipBtnCanvas, false);
            setActive(element(levelObjects, 4), true);
        } else if (info.mode != ControlMode::OnFoot) {
            // Reverses the water set-up that setUpMode makes for levels on foot.
            setActive(element(waveWater, 0), true);
            if (GameObject* flat = element(waveWater, 1))
                setComponentEnabled(flat->getComponent<MeshRenderer>(), false);
        }
        if (gameConstants::playBgSound) gameConstants::playBtnSound();
        // Releases what awake held back, even when the mission is already decided.
        for (const Ref<Behaviour>& held : heldUntilPlay)
            setComponentEnabled(held.get(), true);
        if (!decided) {
            startClock();
            // The level's first hints may show now (tagScrript: level 1's deck, once a run).
            GameManager::Instance().showtag = true;
        }
    }
    if (showPlay) setCrosshair(true);
}

// Splits the level's time for the clock: 245.7 seconds is floored to 245, giving 4 minutes and 5
// seconds. With no time for the level or no TimeHandler, clockRunning stays false and the mission
// cannot be lost on time.
void gameControler::startClock() {
    const int level = currentLevel();
    const float seconds =
        level >= 1 && level <= static_cast<int>(levelTime.size()) ? levelTime[level - 1] : 0.0f;
    TimeHandler* clock = runtime().findObjectOfType<TimeHandler>();
    if (seconds <= 0.0f || !clock) return;
    clock_ = *clock;
    clockShown = true;
    const float whole = std::floor(seconds);
    clock->f_Munites = std::floor(whole / 60.0f);
    clock->f_Seconds = whole - 60.0f * clock->f_Munites;
    clock->f_Miliseconds = 0.0f;
    // Has to be true by the time update sees clockRunning, since a running clock with this flag
    // down means time up.
    GameManager::Instance().b_IsTimeEnable = true;
    clockRunning = true;
}

bool gameControler::missionDecided() const {
    return gameWin || gameOver || timeOver;
}

void gameControler::showControls() {
    GameManager& gm = GameManager::Instance();
    setActive(map, true);
    if (gm.shooterControls) setComponentEnabled(element(gameCanvas, kShooterCanvas), true);
    if (gm.playerShipControls) setComponentEnabled(element(gameCanvas, kShipCanvas), true);
    if (gm.firstPersonControls) setComponentEnabled(element(gameCanvas, kFirstPersonCanvas), true);
}

// Switches off all three canvases whatever the mode, so repeated calls, as from update and then
// gameOverFunc, change nothing more.
void gameControler::hideControls() {
    setActive(map, false);
    for (int i : {kShooterCanvas, kShipCanvas, kFirstPersonCanvas}) {
        setComponentEnabled(element(gameCanvas, i), false);
    }
}

}  // namespace tw
