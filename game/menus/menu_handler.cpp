#include "game/menus/menu_handler.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "game/core/app_config.h"
#include "game/core/game_constants.h"
#include "game/core/level_table.h"
#include "game/core/scene_helpers.h"
#include "game/menus/menu_objects.h"
#include "game/services/grown_up_gate.h"
#include "game/services/mob_ads_network.h"
#include "game/services/server_icon_ad.h"

namespace tw {

namespace {
constexpr float kBannerAfterStart = 0.7f;    // seconds
constexpr float kBannerAfterConsent = 0.5f;  // seconds

void initializeAds() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}
}  // namespace

void menuHandler::start() {
    if (prefs::getInt(gameConstants::increaseCurrentLevel) == 0)
        prefs::setInt(gameConstants::increaseCurrentLevel, 1);
    if (prefs::getInt(keys::kLevelPassed) == 0) prefs::setInt(keys::kLevelPassed, 1);
    startLoading = false;
    const int consent = prefs::getInt(keys::kConsentSet);
    if (consent == 1 || consent == 2) initializeAds();
    time().setTimeScale(1.0f);
    IsPrivacyHidden = false;
    AudioListener::setPause(false);
    if (gameConstants::playBgSound) {
        if (AudioSource* music = musicSource()) music->volume = 1.0f;
    }
    if (!gameConstants::privacyCheck()) {
        setActive(contiBtn, false);
        IsPrivacyHidden = true;
        setActive(privacyBox, true);
        setActive(playBox, false);
    }
    invoke("showBanner", kBannerAfterStart);
}

void menuHandler::update() {
    screen::setOrientation(ScreenOrientation::LandscapeLeft);
    // The back key held: the panel on top closes once per press; with none open, the quit
    // popup shows (and stays while the key is held).
    if (!Input::getKey(Key::Escape)) {
        backSpent = false;
    } else if (!backSpent && !IsPrivacyHidden && !startLoading) {
        if (closeTopPanel()) {
            backSpent = true;
        } else {
            showExitPopUp();
        }
    }
    if (startLoading && load) {
        auto* image = bar ? bar->getComponent<ui::Image>() : nullptr;
        if (image) image->setFillAmount(load->isDone() ? 1.0f : load->progress());
    }
}

bool menuHandler::closeTopPanel() {
    ServerIconAD* feed = ServerIconAD::serverAdInstance.get();
    if (GameObject* ads = feed ? feed->AdsPanel.get() : nullptr; ads && ads->activeInHierarchy()) {
        feed->CancelMoreGames();
        return true;
    }
    for (const Ref<GameObject>& panel : closedByBack) {
        if (GameObject* p = panel.get(); p && p->activeInHierarchy()) {
            p->setActive(false);
            gameConstants::playBtnSound();
            return true;
        }
    }
    return false;
}

void menuHandler::showBanner() {
    if (gameConstants::showAds && MobAdsNetwork::instance && MobAdsNetwork::instance->initialized) {
        MobAdsNetwork::instance->showBanner();
    }
}

void menuHandler::consentGiven() {
    initializeAds();
    invoke("showBanner", kBannerAfterConsent);
    gameConstants::setPrivacy(2);
}

void menuHandler::HideConsent(int num) {
    if (num == 1 || num == 2) prefs::setInt(keys::kConsentSet, 1);
    consentGiven();
    setActive(newPrivacy, false);
    setActive(playBox, true);
    IsPrivacyHidden = false;
}

void menuHandler::startLoad() {
    startLoading = true;
    load = gameConstants::loadNextLevelwithAsync(runtime().activeSceneIndex());
    if (gameConstants::showAds && MobAdsNetwork::instance) {
        MobAdsNetwork::instance->ShowInterstitial();
        MobAdsNetwork::instance->LoadInterstitial();
    }
}

void menuHandler::playFunc() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    setActive(playBox, false);
    setActive(loading, true);
    prefs::setInt(gameConstants::currentLevel, 1);
    startLoad();
}

void menuHandler::Continue() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    setActive(playBox, false);
    setActive(loading, true);
    if (prefs::getInt(gameConstants::increaseCurrentLevel) == 1 &&
        prefs::getInt(keys::kLevelPassed) == 2) {
        prefs::setInt(keys::kLevelPassed, 1);
        // After the last level there is none to go on to: the last stays chosen.
        prefs::setInt(gameConstants::currentLevel,
                      levelAfter(prefs::getInt(gameConstants::currentLevel)));
    }
    startLoad();
}

void menuHandler::PrivacyPolicy() {
    gameConstants::playBtnSound();
    setActive(privacyBox, true);
    setActive(playBox, false);
    IsPrivacyHidden = true;
}

void menuHandler::acceptBtn() {
    gameConstants::playBtnSound();
    prefs::setInt(keys::kConsentSet, 1);
    consentGiven();
    setActive(privacyBox, false);
    setActive(playBox, true);
    IsPrivacyHidden = false;
}

void menuHandler::declineBtn() {
    gameConstants::playBtnSound();
    setActive(privacyBox, false);
    setActive(playBox, true);
    IsPrivacyHidden = false;
}

void menuHandler::visiSite() {
    gameConstants::playBtnSound();
    openLinkThroughGate(config::kPrivacyPageAddress);
}

void menuHandler::showExitPopUp() {
    setActive(playBox, false);
    setActive(exitBox, true);
}

void menuHandler::noFunc() {
    gameConstants::playBtnSound();
    setActive(exitBox, false);
    setActive(playBox, true);
}

void menuHandler::Yesfunc() {
    gameConstants::playBtnSound();
    QuitGame();
}

void menuHandler::QuitGame() {
    gameConstants::playBtnSound();
    runtime().quit();
}

}  // namespace tw
