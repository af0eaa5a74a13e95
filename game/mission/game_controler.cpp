/*
 * Takes a mission from scene creation to its outcome through flags that update() polls. awake()
 * settles the stored level and its control mode, start() resets the shared GameManager counters
 * and opens the animation or the story, and hidegamestory() begins play. From then on update()
 * weighs the kill count, the player's death and the countdown: a win or a death raises its flag
 * first and brings its popup four seconds later, while a timeout ends the mission at once.
 * Progress is kept in prefs, and moving to the next level reloads this same scene, so awake()
 * picks up the new number.
 */
#include "game/mission/game_controler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_constants.h"
#include "game/core/game_manager.h"
#include "game/core/level_table.h"
#include "game/core/scene_helpers.h"
#include "game/mission/fading_process.h"
#include "game/mission/time_handler.h"
#include "game/services/mob_ads_network.h"
#include "kits/minimap/mini_map.h"
#include "kits/path/path_follower.h"
#include "kits/weapons/weapon_launcher.h"

namespace tw {

namespace {

constexpr float kStorySeconds = 10.0f;  // the story panel closes itself after this
// Wait between a decided outcome and its popup, used for the win, the player's death and
// callGameOver(); a timeout skips it.
constexpr float kOutcomeDelaySeconds = 4.0f;
constexpr float kWinFreezeSeconds = 2.0f;  // from the win popup to the time freeze
constexpr float kLossFreezeSeconds = 0.5f;

void playSource(const char* name) {
    if (AudioSource* s = findComponent<AudioSource>(name)) s->play();
}

// The advertising service, when there is one in this run.
MobAdsNetwork* ads() {
    return MobAdsNetwork::instance;
}

// A full-screen advert where adverts are on, and the next one loaded behind it.
void showInterstitialAdvert() {
    if (!gameConstants::showAds || !ads()) return;
    ads()->ShowInterstitial();
    ads()->LoadInterstitial();
}

}  // namespace

// --- Set-up and start -------------------------------------------------------------------

int gameControler::currentLevel() const {
    return prefs::getInt(gameConstants::currentLevel);
}

// Rebuilds the list from the children in their order, so the order in the scene is the level order
// and level n sits at index n - 1. Without a levelsParent the list stays empty and levelCount() is
// 0.
void gameControler::Init() {
    gameLevels.clear();
    if (!levelsParent) return;
    for (Transform* child : levelsParent->transform().children()) {
        gameLevels.emplace_back(child->gameObject());
    }
}

// Clears every control-mode flag before setUpMode() raises the one for this level, because
// GameManager is shared and may still hold the last mission's mode. Init() has to come before the
// level is checked, since levelCount() reads the list it fills.
void gameControler::awake() {
    GameManager& gm = GameManager::Instance();
    gm.firstPersonControls = false;
    gm.playerShipControls = false;
    gm.shooterControls = false;
    gm.startShooting = false;
    playAnim = false;
    playGame = false;
    time().setTimeScale(1.0f);
    counter = 0;
    Init();
    gm.mobileControls = true;
    // kAnim goes from 0 to 1 here and to 2 once the opening has played through; setUpMode() offers
    // the skip button only at 2, so a first viewing cannot be skipped.
    if (prefs::getInt(keys::kAnim) == 0) prefs::setInt(keys::kAnim, 1);

    // A stored level outside the levels there are (Continue after the last win) plays the
    // nearest one and is stored, so that every later step sees the same level.
    int level = currentLevel();
    // std::clamp needs an upper bound no lower than the 1 below, hence the test for an empty list.
    // With ten levels, a stored 11 becomes 10 and a stored 0 becomes 1.
    if (!gameLevels.empty()) {
        const int clamped = std::clamp(level, 1, levelCount());
        if (clamped != level) {
            prefs::setInt(gameConstants::currentLevel, clamped);
            level = clamped;
        }
    }
    setActive(element(gameLevels, level - 1), true);
    setUpMode(level);
    if (level >= 1 && level <= static_cast<int>(levelTime.size())) {
        Timer = levelTime[static_cast<std::size_t>(level - 1)];
    }
}

// Copies position and rotation but not scale from a marker object found by name. If either object
// is missing, the player stays where the scene put it.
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

// Raises one mode flag, which showControls() and setCrosshair() read later to choose what to show.
// It also leaves playAnim as GameStory() will find it, so it must run before start(). The controls
// themselves stay hidden until the story closes.
void gameControler::setUpMode(int level) {
    GameManager& gm = GameManager::Instance();
    const LevelInfo& info = levelInfo(level);
    switch (info.mode) {
        case ControlMode::OnFoot: {
            setActive(element(waveWater, 0), false);
            if (GameObject* flat = element(waveWater, 1))
                setComponentEnabled(flat->getComponent<MeshRenderer>(), true);
            if (info.openingAnimation && prefs::getInt(keys::kAnim) == 2)
                setActive(skipBtnCanvas, true);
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
                    // A speed of 0 in the level table keeps the speed already set on the follower.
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
    gm.isPlayerDead = false;
    AudioListener::setPause(false);
    // The count must be 0 before the first update(): kills left over from the previous mission
    // could otherwise reach the new target and win at once.
    gm.runTargetDead = 0;
    gm.targetDead = false;
    gm.remainingTarget = 0;
    startBoost = false;
    IsNextLevelLoaded = false;
    boosttime = 6.0f;
    totalBoostTime = 6.0f;
    if (gameConstants::showAds && ads()) ads()->HideBanner();
}

void gameControler::setCrosshair(bool shown) {
    if (!GameManager::Instance().firstPersonControls) return;  // only the machine gun has one
    GameObject* boat = element(firstPersonShooter, 0);
    if (!boat) return;
    if (auto* launcher = boat->getComponentInChildren<WeaponLauncher>(true)) {
        launcher->setCrosshair(shown ? crossHair : nullptr);
    }
}

// Entered twice when an opening is due: the first call starts the animation, which clears playAnim
// at its end and calls back here to open the panel. The string given to invoke is a name listed in
// TW_NAMED_OPERATIONS, so a rename has to change both.
void gameControler::GameStory() {
    if (playAnim) {
        startSequence(playAnimation());
        return;
    }
    setCrosshair(false);
    setActive(Story, true);
    invoke("hidegamestory", kStorySeconds);
}

// The fades start at 16, 30 and 36 s, and the objects are swapped 2 s after each, while the black
// image is still about 0.8 to 0.9 opaque. The gaps of 14 and 6 s exceed the roughly 3.2 s a fade
// takes, so the fade script has disabled itself by the time it is enabled again.
Task gameControler::playAnimation() {
    setActive(element(levelAnimations, 0), true);
    co_await WaitSeconds{16.0f};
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

Task gameControler::hideAnim() {
    // Cleared first so that GameStory() at the end opens the panel instead of starting the
    // animation over.
    playAnim = false;
    setActive(skipBtnCanvas, false);
    // fadingProcess begins its fade in onEnable, so one that is already enabled must be switched
    // off before the enable below can trigger it.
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
    // Only the first call starts play. Without the guard, a second one would set the countdown
    // back to its full time.
    if (!stopReapeat) {
        playGame = true;
        starttime = true;
        stopReapeat = true;
        setActive(Story, false);
        showControls();
        const int level = currentLevel();
        const LevelInfo& info = levelInfo(level);
        setActive(element(gameLevels, level - 1), true);
        if (info.openingAnimation) {
            setActive(skipBtnCanvas, false);
            setActive(element(levelObjects, 4), true);
        } else if (info.mode != ControlMode::OnFoot) {
            // Undoes the flat sea that setUpMode() chooses for levels on foot: the boat modes get
            // the waves and lose the flat surface's renderer. A level on foot without an opening
            // keeps the flat sea.
            setActive(element(waveWater, 0), true);
            if (GameObject* flat = element(waveWater, 1))
                setComponentEnabled(flat->getComponent<MeshRenderer>(), false);
        }
        if (gameConstants::playBgSound) gameConstants::playBtnSound();
        startClock();
    }
    setCrosshair(true);
}

// Hands the level's time to the TimeHandler and raises two flags together: b_IsTimeEnable, and
// clockRunning, which tells update() that a countdown was really started. A level without a time,
// or a scene without a TimeHandler, raises neither and so cannot time out.
void gameControler::startClock() {
    const int level = currentLevel();
    const float seconds =
        level >= 1 && level <= static_cast<int>(levelTime.size()) ? levelTime[level - 1] : 0.0f;
    TimeHandler* clock = runtime().findObjectOfType<TimeHandler>();
    if (seconds <= 0.0f || !clock) return;
    // Whole seconds are split into minutes and a rest: 150.5 becomes 150, then 2 minutes and 150 -
    // 120 = 30 seconds.
    const float whole = std::floor(seconds);
    clock->f_Munites = std::floor(whole / 60.0f);
    clock->f_Seconds = whole - 60.0f * clock->f_Munites;
    clock->f_Miliseconds = 0.0f;
    GameManager::Instance().b_IsTimeEnable = true;
    clockRunning = true;
}

void gameControler::showControls() {
    GameManager& gm = GameManager::Instance();
    setActive(map, true);
    if (gm.shooterControls) setComponentEnabled(element(gameCanvas, kShooterCanvas), true);
    if (gm.playerShipControls) setComponentEnabled(element(gameCanvas, kShipCanvas), true);
    if (gm.firstPersonControls) setComponentEnabled(element(gameCanvas, kFirstPersonCanvas), true);
}

// Switches off all three canvases whatever the mode, so it also works before or after a mode is
// active.
void gameControler::hideControls() {
    setActive(map, false);
    for (int i : {kShooterCanvas, kShipCanvas, kFirstPersonCanvas}) {
        setComponentEnabled(element(gameCanvas, i), false);
    }
}

// --- Outcomes ---------------------------------------------------------------------------

void gameControler::showPopup(int index, bool shown) {
    setActive(element(popUps, index), shown);
}

// Runs from the call update() schedules when it raises gameWin, and checks the flags again because
// the state may have changed during the wait.
void gameControler::gameWinFunc() {
    if (gamePause || gameOver || timeOver || !gameWin) return;
    GameManager& gm = GameManager::Instance();
    starttime = false;
    // Counting from 0, the first two wins raise countRates to 2 and the third shows the prompt. It
    // then returns with each win until rateUs() or notRate() sets the count back to 0.
    if (gm.countRates > 1) {
        showPopup(kRateUsPopup, true);
    } else {
        gm.countRates += 1;
    }
    setCrosshair(false);
    hideControls();
    // Has to run while currentLevel() is still the level just won; nextLevel() raises that number,
    // and the comparison inside would then fail.
    IncreaseLevel();
    showWinPopup();
    AudioListener::setPause(true);
    showInterstitialAdvert();
    prefs::setInt(keys::kLevelPassed, 2);
    invoke("timezero", kWinFreezeSeconds);
    // 1 marks a win whose level has not been moved on yet; nextLevel() writes 2, so the menu's
    // Continue does not advance a second time.
    prefs::setInt(gameConstants::increaseCurrentLevel, 1);
}

void gameControler::timezero() {
    AudioListener::setPause(true);
    time().setTimeScale(0.0f);
}

// Level is the furthest level reached, currentLevel the one being played. Winning 3 with Level at
// 3 of 10 stores 4; winning 2 then changes nothing. On the last level Level stays put, but the
// reward step still runs.
void gameControler::IncreaseLevel() {
    const int level = prefs::getInt(gameConstants::Level);
    if (currentLevel() != level) return;  // replaying an older level changes no progress
    if (level < levelCount()) prefs::setInt(gameConstants::Level, level + 1);
    UnlockGuns();
}

// Reads Level after it has been raised, so the reward belongs to the level just reached, not to
// the one just won.
void gameControler::UnlockGuns() {
    const LevelReward reward = rewardForReaching(prefs::getInt(gameConstants::Level));
    if (reward.endsSwipeTutorial) prefs::setInt(keys::kSwipeUp, 2);
    if (reward.unlocksGun > 0) {
        setActive(gunMsg, true);
        gameConstants::unlockGun(reward.unlocksGun);
    }
}

// With ten levels, winning level 9 shows the ordinary popup and winning level 10 the final one.
void gameControler::showWinPopup() {
    const int level = currentLevel();
    showPopup(level >= 1 && level < levelCount() ? kWinPopup : kFinalWinPopup, true);
}

// The caller raises gameOver or timeOver first, since the flag picks the popup; with neither,
// sound and time still stop but no popup appears. gameOver takes precedence when both are set.
void gameControler::gameOverFunc() {
    if (gamePause || gameWin) return;
    starttime = false;
    if (gameOver) {
        showPopup(kGameOverPopup, true);
    } else if (timeOver) {
        showPopup(kTimeUpPopup, true);
    }
    hideControls();
    setCrosshair(false);
    AudioListener::setPause(true);
    invoke("showFullAd", kLossFreezeSeconds);
}

void gameControler::showFullAd() {
    showInterstitialAdvert();
    time().setTimeScale(0.0f);
}

Task gameControler::callGameOver() {
    co_await WaitSeconds{kOutcomeDelaySeconds};
    gameOverFunc();
}

// A plain operation that can be called by name; callGameOver() returns a Task and needs
// startSequence() to run.
void gameControler::callGameOver2() {
    startSequence(callGameOver());
}

void gameControler::rateUs() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    prefs::setInt(gameConstants::rateText, 2);
    GameManager::Instance().countRates = 0;
    if (ads()) ads()->RateUs();
    showPopup(kRateUsPopup, false);
}

void gameControler::notRate() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    GameManager::Instance().countRates = 0;
    showPopup(kRateUsPopup, false);
}

// --- Per frame --------------------------------------------------------------------------

void gameControler::update() {
    GameManager& gm = GameManager::Instance();
    const int level = currentLevel();
    // A level without an entry in levelTargets shows 0 targets left and cannot be won by kills,
    // while an entry of 0 is met on the first frame.
    const bool hasTarget = level >= 1 && level <= static_cast<int>(levelTargets.size());
    const int target = hasTarget ? levelTargets[static_cast<std::size_t>(level - 1)] : 0;

    // Kills past the target (two in one frame) still count as reaching it, and the counters
    // never read below 0.
    const std::string left = std::to_string(std::max(0, target - gm.runTargetDead));
    for (int i = 0; i < 3; ++i) {
        if (ui::Text* t = element(targetTexts, i)) t->text = left;
    }

    // The first decided outcome stands: a game over already raised blocks the win.
    if (hasTarget && gm.runTargetDead >= target && !once && !gameOver) {
        // Raised at once, not with the popup, so that during the four-second wait a death no
        // longer counts and pausing is refused. `once` keeps the following frames from scheduling
        // the win again.
        gameWin = true;
        once = true;
        hideControls();
        if (gameConstants::playBgSound) {
            if (AudioSource* bg = findComponent<AudioSource>("bgSound")) {
                if (!bg->isPlaying()) bg->play();
                bg->volume = 0.7f;
            }
        }
        invoke("gameWinFunc", kOutcomeDelaySeconds);
    }

    if (gm.isPlayerDead && !gameOver && !once1 && !gameWin) {
        gameOver = true;
        // A cause already set by the component that brought about the death is kept.
        if (!lossCause) lossCause = "player killed";
        once1 = true;
        hideControls();
        invoke("gameOverFunc", kOutcomeDelaySeconds);
    }

    // The clock stops once the mission is decided; run out first, it loses the mission with
    // the time-up popup.
    if (clockRunning && (gameWin || gameOver)) {
        // This case must be tested first: it clears b_IsTimeEnable itself, and the case below
        // reads a cleared flag as time run out. For the same reason, other code that clears the
        // flag during play would lose the mission.
        clockRunning = false;
        gm.b_IsTimeEnable = false;
    } else if (clockRunning && !gm.b_IsTimeEnable) {
        clockRunning = false;
        timeOver = true;
        lossCause = "time up";
        hideControls();
        gameOverFunc();
    }
}

// --- Buttons ----------------------------------------------------------------------------

void gameControler::pauseGame1() {
    // A decided mission cannot be paused, because gameWinFunc() and gameOverFunc() return early
    // while gamePause is set and the outcome would never be shown.
    if (gameWin || gamePause || gameOver || timeOver) return;
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    gamePause = true;
    hideControls();
    starttime = false;
    showPopup(kPausePopup, true);
    AudioListener::setPause(true);
    setCrosshair(false);
    time().setTimeScale(0.0f);
}

// Reverses pauseGame1(). The click is played last, after the listener is running again, just as
// pausing plays it before the listener stops.
void gameControler::resumeGame() {
    if (!gamePause || timeOver || gameOver) return;
    showPopup(kPausePopup, false);
    gamePause = false;
    AudioListener::setPause(false);
    showControls();
    starttime = true;
    setCrosshair(true);
    time().setTimeScale(1.0f);
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
}

// Reloads the active scene without touching the stored level, so the same mission begins again.
void gameControler::restart() {
    time().setTimeScale(1.0f);
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    runtime().loadScene(runtime().activeSceneIndex());
}

void gameControler::menuBtn() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    showPopup(kLoadingPanel, true);
    showInterstitialAdvert();
    // Scene 0 is the main menu, the game's first scene.
    runtime().loadScene(0);
}

void gameControler::nextLevel() {
    gameConstants::playBtnSound();  // always, whatever the sound switch says
    time().setTimeScale(1.0f);
    // A second press before the new scene takes over would add another 1: from level 3 the player
    // would land on 5 instead of 4.
    if (IsNextLevelLoaded) return;
    IsNextLevelLoaded = true;
    prefs::setInt(gameConstants::increaseCurrentLevel, 2);
    // May go one past the last level; awake() brings it back into range after the reload.
    prefs::setInt(gameConstants::currentLevel, currentLevel() + 1);
    runtime().loadScene(runtime().activeSceneIndex());
}

void gameControler::startGame() {
    AudioListener::setPause(false);
}

// Alternates between two sprites. changeGun starts false, so the first press shows sprite 0, the
// second sprite 1 and the third sprite 0 again. The flag flips even when the icon or sprite is
// missing.
void gameControler::ChangeGunIcon() {
    const bool was = changeGun;
    changeGun = !was;
    ui::Image* icon = switchGunImage.get();
    const std::size_t index = was ? 1 : 0;
    if (icon && index < gunSprites.size()) icon->sprite = gunSprites[index];
}

// Tilts the boat to 8 degrees about its local x axis over one second. The angle is a target, not
// an increment, so repeated calls do not add up; rotateBoatDown() returns it to 0.
void gameControler::rotateBoatUp() {
    if (armyBoat) {
        Tween::rotateTo(*armyBoat,
                        {{"x", 8.0f}, {"time", 1.0f}, {"islocal", true}, {"easetype", "linear"}});
    }
}

void gameControler::rotateBoatDown() {
    if (armyBoat) {
        Tween::rotateTo(*armyBoat,
                        {{"x", 0.0f}, {"time", 1.0f}, {"islocal", true}, {"easetype", "linear"}});
    }
}

}  // namespace tw
