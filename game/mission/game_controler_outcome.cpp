// gameControler, outcome: the per-frame kill-target and death checks, and the win and
// game-over sequences with the progress, gun unlocks, rate-us counter and adverts they bring.
#include "game/mission/game_controler.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/core/game_constants.h"
#include "game/core/game_manager.h"
#include "game/core/level_table.h"
#include "game/core/progress.h"
#include "game/core/scene_helpers.h"
#include "game/mission/mission_adverts.h"
#include "game/mission/time_handler.h"

namespace tw {

namespace {

constexpr float kOutcomeDelaySeconds = 4.0f;
constexpr float kWinFreezeSeconds = 2.0f;  // from the win popup to the time freeze
constexpr float kLossFreezeSeconds = 0.5f;

}  // namespace

void gameControler::update() {
    GameManager& gm = GameManager::Instance();
    const int level = currentLevel();
    const bool hasTarget = level >= 1 && level <= static_cast<int>(levelTargets.size());
    const int target = hasTarget ? levelTargets[static_cast<std::size_t>(level - 1)] : 0;

    // Kills past the target (two in one frame) still count as reaching it, and the counters
    // never read below 0.
    const std::string left = std::to_string(std::max(0, target - gm.runTargetDead));
    for (int i = 0; i < 3; ++i) {
        if (ui::Text* t = element(targetTexts, i)) t->text = left;
    }

    // The first decided outcome stands: a game over already raised, or the time run out,
    // blocks the win (a kill in the moment after the time-up popup must not win).
    if (hasTarget && gm.runTargetDead >= target && !once && !gameOver && !timeOver) {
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

    if (gm.isPlayerDead && !once1 && !missionDecided()) {
        gameOver = true;
        if (!lossCause) lossCause = "player killed";
        once1 = true;
        hideControls();
        invoke("gameOverFunc", kOutcomeDelaySeconds);
    }

    // The clock stops once the mission is decided; run out first, it loses the mission with
    // the time-up popup.
    if (clockRunning && (gameWin || gameOver)) {
        clockRunning = false;
        gm.b_IsTimeEnable = false;
    } else if (clockRunning && !gm.b_IsTimeEnable) {
        clockRunning = false;
        timeOver = true;
        lossCause = "time up";
        hideControls();
        gameOverFunc();
    }
    showClock();
}

void gameControler::showClock() {
    ui::Text* shown = timetxt.get();
    const TimeHandler* clock = clock_.get();
    if (!shown || !clock || !clockShown) return;
    // Whole seconds left, as a child reads a clock: "4:05", "0:09". The clock counts each
    // second down as it begins, so it shows the seconds still to run out.
    const int minutes = std::max(0, static_cast<int>(clock->f_Munites));
    const int secs = std::clamp(static_cast<int>(clock->f_Seconds), 0, 59);
    std::string text = std::to_string(minutes) + ":";
    if (secs < 10) text += '0';
    text += std::to_string(secs);
    shown->text = text;
}

void gameControler::gameWinFunc() {
    if (gamePause || gameOver || timeOver || !gameWin) return;
    GameManager& gm = GameManager::Instance();
    starttime = false;
    if (gm.countRates > 1) {
        showPopup(kRateUsPopup, true);
    } else {
        gm.countRates += 1;
    }
    setCrosshair(false);
    hideControls();
    IncreaseLevel();
    // The levels won, and the guns they bring: the second after any four, the third after
    // all eight (the stored highest level, which every level being open keeps at 8, brings
    // none of them).
    if (recordLevelWon(currentLevel()) > 0) setActive(gunMsg, true);
    showWinPopup();
    AudioListener::setPause(true);
    mission::showInterstitialAdvert();
    prefs::setInt(keys::kLevelPassed, 2);
    invoke("timezero", kWinFreezeSeconds);
    prefs::setInt(gameConstants::increaseCurrentLevel, 1);
}

void gameControler::timezero() {
    AudioListener::setPause(true);
    time().setTimeScale(0.0f);
}

void gameControler::IncreaseLevel() {
    const int level = prefs::getInt(gameConstants::Level);
    if (currentLevel() != level) return;  // replaying an older level changes no progress
    if (level < levelCount()) prefs::setInt(gameConstants::Level, level + 1);
    UnlockGuns();
}

void gameControler::UnlockGuns() {
    const LevelReward reward = rewardForReaching(prefs::getInt(gameConstants::Level));
    if (reward.endsSwipeTutorial) prefs::setInt(keys::kSwipeUp, 2);
    if (reward.unlocksGun > 0) {
        setActive(gunMsg, true);
        gameConstants::unlockGun(reward.unlocksGun);
    }
}

void gameControler::showWinPopup() {
    const int level = currentLevel();
    showPopup(level >= 1 && level < levelCount() ? kWinPopup : kFinalWinPopup, true);
}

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
    mission::showInterstitialAdvert();
    time().setTimeScale(0.0f);
}

Task gameControler::callGameOver() {
    co_await WaitSeconds{kOutcomeDelaySeconds};
    gameOverFunc();
}

void gameControler::callGameOver2() {
    startSequence(callGameOver());
}

}  // namespace tw
