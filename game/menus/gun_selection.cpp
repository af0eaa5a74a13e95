/*
 * Runs the gun selection screen: the player steps along a row of gun displays and picks one whose
 * number the stored gun count has reached. rightCounter is the index of the gun on show, and
 * hoverBoards, the lock and the warnings all follow it. A step blocks further steps until a
 * delayed callback refreshes the lock and lifts the block. Choosing an available gun records its
 * number for the game, freezes browsing and loads the next scene after a delay.
 */
#include "game/menus/gun_selection.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "game/core/game_constants.h"
#include "game/core/game_manager.h"
#include "game/core/scene_helpers.h"
#include "game/menus/menu_objects.h"

namespace tw {

namespace {
constexpr float kBrowseBlock = 0.5f;  // seconds
constexpr float kWarningTime = 2.0f;  // seconds
constexpr float kLoadDelay = 2.0f;    // seconds from choosing to the next scene

void buttonSound() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
}

int storedGuns() {
    return prefs::getInt(gameConstants::gun);
}
}  // namespace

void gunSelection::start() {
    selected = false;
    time().setTimeScale(1.0f);
    AudioListener::setPause(false);
    if (gameConstants::playBgSound) {
        if (AudioSource* music = musicSource()) {
            music->volume = 1.0f;
            if (bgMainSound) music->setClip(bgMainSound);
            if (!music->isPlaying()) music->play();
        }
    }
    // selectGun() needs a count of at least 1 for the first gun, so an empty store is raised to 1.
    if (storedGuns() == 0) prefs::setInt(gameConstants::gun, 1);
    entry = false;
    btnLCheck = false;
    btnRCheck = false;
    // The "rightBtn" group is off at the first gun and "leftBtn" at the last, so they go with
    // down() and up() respectively.
    setGroupInteractable("rightBtn", false);
    setActive(unlockBtn, false);
}

// Both ways stop at the ends of the stand, whoever calls: the arrows are kept from them by
// their interactable flags, but a drag over the gun calls up and down directly.
void gunSelection::up() {
    if (selected || entry || btnRCheck || rightCounter < 0) return;
    if (rightCounter + 1 >= static_cast<int>(hoverBoards.size())) return;  // the last gun
    buttonSound();
    // Refuses further steps until onCompletelvltween() clears it half a second later.
    entry = true;
    setActive(element(hoverBoards, rightCounter), false);
    ++rightCounter;
    setActive(element(hoverBoards, rightCounter), true);
    // Index 2 is treated as the end of the stand. Stepping from 1 to 2 turns "leftBtn" off and
    // sets btnRCheck, which makes up() return early until down() clears it.
    if (rightCounter == 2) {
        setGroupInteractable("leftBtn", false);
        btnRCheck = true;
    }
    if (rightCounter > 0) {
        setGroupInteractable("rightBtn", true);
        btnLCheck = false;
    }
    invoke("onCompletelvltween", kBrowseBlock);
}

void gunSelection::down() {
    if (selected || btnLCheck || entry || rightCounter > 2) return;
    if (rightCounter <= 0) return;  // the first gun
    buttonSound();
    entry = true;
    --rightCounter;
    setActive(element(hoverBoards, rightCounter), true);
    setActive(element(hoverBoards, rightCounter + 1), false);
    // Mirrors up(): stepping from 1 to 0 turns "rightBtn" off and sets btnLCheck, while stepping
    // from 2 to 1 turns "leftBtn" back on.
    if (rightCounter == 0) {
        setGroupInteractable("rightBtn", false);
        btnLCheck = true;
    }
    if (rightCounter <= 1) {
        setGroupInteractable("leftBtn", true);
        btnRCheck = false;
    }
    invoke("onCompletelvltween", kBrowseBlock);
}

// The lock is refreshed before the block lifts, so each step settles its lock before the next one
// starts.
void gunSelection::onCompletelvltween() {
    unLockBtnFunc();
    entry = false;
}

void gunSelection::unLockBtnFunc() {
    const int guns = storedGuns();
    switch (rightCounter) {
        case 0:
            // With 2 or more guns nothing is needed here, as the step through index 1 has already
            // hidden the lock.
            if (guns <= 1) setActive(gunLock, false);
            break;
        case 1:
            if (guns >= 2) setActive(gunLock, false);
            if (guns == 1) setActive(gunLock, true);
            break;
        case 2:
            setActive(gunLock, guns <= 2);
            break;
        default:
            break;
    }
}

// Guns are numbered from 1 and indexed from 0: at index 2 a stored count of 2 is below 3, so the
// warning path runs and nothing is selected.
void gunSelection::selectGun() {
    if (storedGuns() < rightCounter + 1) {
        unlockGun();
    } else {
        GameManager::Instance().gunNum = rightCounter + 1;
        // Keeps up(), down() and back() from acting during the delay before the scene loads.
        selected = true;
        if (GameObject* display = element(hoverBoards, rightCounter)) {
            if (auto* animator = display->getComponentInChildren<Animator>())
                animator->setTrigger("win");
        }
        if (AudioSource* yeah = findComponent<AudioSource>("yeah")) yeah->play();
        invoke("loadScene", kLoadDelay);
    }
    buttonSound();
}

void gunSelection::unlockGun() {
    const int guns = storedGuns();
    if (rightCounter == 1 && guns < 3) {
        setActive(element(warnings, 0), true);
        invoke("hideWarning", kWarningTime);
    } else if (rightCounter == 2 && guns <= 3) {
        setActive(element(warnings, 1), true);
        invoke("hideWarning", kWarningTime);
    }
}

// Hides both warnings, so one callback serves whichever unlockGun() showed.
void gunSelection::hideWarning() {
    setActive(element(warnings, 0), false);
    setActive(element(warnings, 1), false);
}

void gunSelection::loadScene() {
    gameConstants::loadNextLevel(runtime().activeSceneIndex());
}

void gunSelection::back() {
    if (selected) return;
    buttonSound();
    gameConstants::loadPreviousScene(runtime().activeSceneIndex());
}

}  // namespace tw
