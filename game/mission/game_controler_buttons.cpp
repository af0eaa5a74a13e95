// gameControler, popups and buttons: what the mission scene's controls and popups call
// (pause and resume, restart, main menu, next level, the rate-us answers, the gun icon and
// the boat tilt).
#include "game/mission/game_controler.h"

#include <cstddef>

#include "engine/audio/audio_listener.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/core/game_constants.h"
#include "game/core/game_manager.h"
#include "game/core/level_table.h"
#include "game/core/scene_helpers.h"
#include "game/mission/mission_adverts.h"

namespace tw {

// Popups are picked by their position in popUps, so the index constants and the scene's list must
// keep the same order.
void gameControler::showPopup(int index, bool shown) {
    setActive(element(popUps, index), shown);
}

void gameControler::pauseGame1() {
    // A decided outcome keeps the screen for its own popup, and a second press while paused does
    // nothing.
    if (gameWin || gamePause || gameOver || timeOver) return;
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    gamePause = true;
    hideControls();
    starttime = false;
    showPopup(kPausePopup, true);
    AudioListener::setPause(true);
    setCrosshair(false);
    // The popup's ways back into play, resumeGame, restart and nextLevel, each set the scale to 1
    // again.
    time().setTimeScale(0.0f);
}

void gameControler::resumeGame() {
    if (!gamePause || timeOver || gameOver) return;
    showPopup(kPausePopup, false);
    gamePause = false;
    AudioListener::setPause(false);
    // Paused before play began (the P key over the story or the opening animation), the
    // story goes on showing: the controls, the clock and the crosshair wait for it to close.
    if (playGame) {
        showControls();
        starttime = true;
        setCrosshair(true);
    }
    time().setTimeScale(1.0f);
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
}

void gameControler::restart() {
    // pauseGame1, timezero and showFullAd leave the scale at 0, so it is raised before the scene
    // loads again.
    time().setTimeScale(1.0f);
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    // The stored level is untouched, so awake sets up the same level again.
    runtime().loadScene(runtime().activeSceneIndex());
}

void gameControler::menuBtn() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    showPopup(kLoadingPanel, true);
    mission::showInterstitialAdvert(AdvertMoment::Navigation);  // the rules refuse it
    runtime().loadScene(0);
}

void gameControler::nextLevel() {
    gameConstants::playBtnSound();  // always, whatever the sound switch says
    time().setTimeScale(1.0f);
    if (IsNextLevelLoaded) return;
    IsNextLevelLoaded = true;
    prefs::setInt(gameConstants::increaseCurrentLevel, 2);
    prefs::setInt(gameConstants::currentLevel, levelAfter(currentLevel()));
    runtime().loadScene(runtime().activeSceneIndex());
}

void gameControler::startGame() {
    AudioListener::setPause(false);
}

void gameControler::ChangeGunIcon() {
    const bool was = changeGun;
    changeGun = !was;
    ui::Image* icon = switchGunImage.get();
    // The index follows the state before the flip: going from false to true shows sprite 0, going
    // back shows sprite 1. The flag flips even when the image or the sprite is missing.
    const std::size_t index = was ? 1 : 0;
    if (icon && index < gunSprites.size()) icon->sprite = gunSprites[index];
}

// The angle is a target and not a step, so repeated calls do not add up; rotateBoatDown brings the
// boat back to 0.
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

void gameControler::rateUs() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    GameManager::Instance().countRates = 0;
    // "rate" says the player rated: stored only once a grown-up has let the store page open.
    if (mission::ads()) mission::ads()->RateUs([] { prefs::setInt(gameConstants::rateText, 2); });
    showPopup(kRateUsPopup, false);
}

// Restarts the count of wins as rateUs does, but leaves rateText as it is.
void gameControler::notRate() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    GameManager::Instance().countRates = 0;
    showPopup(kRateUsPopup, false);
}

}  // namespace tw
