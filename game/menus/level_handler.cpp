/*
 * Carries the player's level choice from the stored record to the load of the next scene. At start
 * the stored choice is capped and highlighted; selectedLevel then holds each new choice until
 * levelLoad writes it back and starts the load, whose progress update turns into text. Paging runs
 * apart from this: right and left swap two pages and share rightCounter, the two edge flags and
 * the entry block, which a scheduled call lifts.
 */
#include "game/menus/level_handler.h"

#include <algorithm>

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/core/app_config.h"
#include "game/core/game_constants.h"
#include "game/core/level_table.h"
#include "game/core/scene_helpers.h"
#include "game/menus/menu_objects.h"
#include "game/services/grown_up_gate.h"
#include "game/services/mob_ads_network.h"
#include "game/services/privacy_consent.h"

namespace tw {

namespace {
constexpr int kUnlockedLevels = 8;    // every level can be chosen
constexpr float kPagingBlock = 1.0f;  // seconds

void buttonSound() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
}
}  // namespace

void levelHandler::start() {
    // Must come before openLocks, which reads this value back to decide how many locks to hide.
    prefs::setInt(gameConstants::Level, kUnlockedLevels);
    time().setTimeScale(1.0f);
    AudioListener::setPause(false);
    if (gameConstants::playBgSound) {
        if (AudioSource* music = musicSource()) music->volume = 1.0f;
    }
    startLoading = false;
    // A stored level beyond the last (from an older save, or any number a record holds)
    // chooses the last: the highlight and Play must never point at a level that is not there.
    selectedLevel = std::min(prefs::getInt(gameConstants::currentLevel), kLevelCount);
    openLocks();
    // The canvas group only changes the button; btnLCheck is what makes left() itself return on
    // the first page.
    setGroupInteractable("leftBtn", false);
    btnLCheck = true;
    checkHighlighter(selectedLevel);
}

void levelHandler::update() {
    if (!startLoading || !load) return;
    auto* text = loadingBar ? loadingBar->getComponent<ui::Text>() : nullptr;
    if (!text) return;
    if (load->isDone()) {
        text->text = "100%";
    } else {
        // The cast drops the fraction, so a progress of 0.567 reads 56%.
        text->text = std::to_string(static_cast<int>(load->progress() * 100.0f)) + "%";
    }
}

void levelHandler::showPage(int index, bool shown) {
    setActive(element(levelParts, index), shown);
}

void levelHandler::right() {
    // btnRCheck is the test that stops paging at the last page: going from 0 to 1 sets it, so
    // rightCounter never reaches 2 here.
    if (rightCounter < 0 || entry || btnRCheck) return;
    buttonSound();
    entry = true;
    ++rightCounter;
    showPage(rightCounter, true);
    showPage(rightCounter - 1, false);
    if (rightCounter == 1) {
        setGroupInteractable("rightBtn", false);
        btnRCheck = true;
    }
    if (rightCounter >= 1) {
        setGroupInteractable("leftBtn", true);
        btnLCheck = false;
    }
    // Scheduled by name, so the method must stay in the header's TW_NAMED_OPERATIONS list; until
    // it runs, entry turns both paging buttons away.
    invoke("onCompletelvltween", kPagingBlock);
}

void levelHandler::left() {
    // A counter of 0 passes the first test, so btnLCheck alone keeps it from going to -1.
    if (rightCounter > 1 || btnLCheck || entry) return;
    buttonSound();
    entry = true;
    --rightCounter;
    showPage(rightCounter, true);
    showPage(rightCounter + 1, false);
    if (rightCounter == 0) {
        setGroupInteractable("leftBtn", false);
        btnLCheck = true;
    }
    if (rightCounter <= 0) {
        setGroupInteractable("rightBtn", true);
        btnRCheck = false;
    }
    invoke("onCompletelvltween", kPagingBlock);
}

void levelHandler::onCompletelvltween() {
    entry = false;
}

void levelHandler::selectLevel(int selectedLevelNum) {
    buttonSound();
    // Held in memory only: leaving through goBack keeps the level stored earlier.
    selectedLevel = selectedLevelNum;
    checkHighlighter(selectedLevel);
}

void levelHandler::levelLoad() {
    if (selectedLevel > prefs::getInt(gameConstants::Level)) return;
    if (selectedLevel <= 0) {
        // Nothing chosen yet: the mission needs a level, so the first one it is.
        selectedLevel = 1;
        checkHighlighter(selectedLevel);
    }
    buttonSound();
    setActive(levelSelection, false);
    setActive(loading, true);
    // Stored before the load starts, because the mission takes its level from this record.
    prefs::setInt(gameConstants::currentLevel, selectedLevel);
    startLoading = true;
    load = gameConstants::loadNextLevelwithAsync(runtime().activeSceneIndex());
}

void levelHandler::goBack() {
    buttonSound();
    gameConstants::loadPreviousScene(runtime().activeSceneIndex());
}

void levelHandler::PrivacyPolicy() {
    setActive(privacyBox, true);
}

void levelHandler::acceptBtn() {
    buttonSound();
    gameConstants::setPrivacy(2);
    setActive(privacyBox, false);
}

void levelHandler::declineBtn() {
    buttonSound();
    // As on the main menu: an earlier Accept and a consent to picked adverts are taken back.
    consent::declinePrivacyPolicy();
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->consentChanged();
    setActive(privacyBox, false);
}

void levelHandler::visiSite() {
    buttonSound();
    openLinkThroughGate(config::kPrivacyPageAddress);
    setActive(privacyBox, false);
}

void levelHandler::openLocks() {
    const int unlocked = prefs::getInt(gameConstants::Level);
    // Stops at the shorter of the two: 8 unlocked levels with 5 locks hides indices 0 to 4.
    for (int index = 0; index < unlocked && index < static_cast<int>(locks.size()); ++index)
        setActive(element(locks, index), false);
}

void levelHandler::checkHighlighter(int num) {
    // Also clears the previous highlight: 3 lights index 2 alone, and 0 lights none.
    for (int index = 0; index < static_cast<int>(highlighter.size()); ++index)
        setActive(element(highlighter, index), index + 1 == num);
}

}  // namespace tw
