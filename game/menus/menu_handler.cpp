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
#include "game/services/privacy_consent.h"
#include "game/services/server_icon_ad.h"

namespace tw {

namespace {
constexpr float kBannerAfterStart = 0.7f;    // seconds
constexpr float kBannerAfterConsent = 0.5f;  // seconds

void initializeAds() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->InitializeAds();
}

void tellAds() {
    if (MobAdsNetwork::instance) MobAdsNetwork::instance->consentChanged();
}
}  // namespace

void menuHandler::start() {
    if (prefs::getInt(gameConstants::increaseCurrentLevel) == 0)
        prefs::setInt(gameConstants::increaseCurrentLevel, 1);
    if (prefs::getInt(keys::kLevelPassed) == 0) prefs::setInt(keys::kLevelPassed, 1);
    startLoading = false;
    // The adverts start once the privacy policy has been accepted; what the SDK serves then
    // depends on the separate consent to adverts picked for the player.
    if (consent::privacyAccepted()) initializeAds();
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
    // Each press of the back key closes what is on top: the quit popup (so a second press
    // takes back the first), else the panel on top; with none open it asks to quit, and the
    // quit popup stays while that press is held.
    if (!Input::getKey(Key::Escape)) {
        backSpent = false;
        backAsksToQuit = false;
    } else if (!backSpent && !IsPrivacyHidden && !startLoading) {
        backSpent = true;
        if (exitBox && exitBox->activeInHierarchy()) {
            noFunc();
        } else if (!closeTopPanel()) {
            showExitPopUp();
            backAsksToQuit = true;
        }
    } else if (backAsksToQuit) {
        showExitPopUp();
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

// Does nothing if the ads are not initialised at this moment, and does not try again; a later
// banner needs a new scheduled call.
void menuHandler::showBanner() {
    if (gameConstants::showAds && MobAdsNetwork::instance && MobAdsNetwork::instance->initialized) {
        MobAdsNetwork::instance->showBanner();
    }
}

void menuHandler::consentGiven() {
    consent::acceptPrivacyPolicy();
    tellAds();
    initializeAds();
    invoke("showBanner", kBannerAfterConsent);
}

void menuHandler::advertChoice() {
    gameConstants::playBtnSound();
    setActive(privacyBox, false);
    setActive(newPrivacy, true);
    IsPrivacyHidden = true;
}

void menuHandler::HideConsent(int num) {
    if (num != 1 && num != 2) {
        // "No" means no: the consent to picked adverts is taken back (or stays unsaid), and
        // nothing else is decided or started here.
        consent::refusePersonalisedAdverts();
        tellAds();
        closeAdvertChoice();
        return;
    }
    // "Yes" is a grown-up's to give: it counts once the gate has been answered; closing the
    // gate or a wrong answer leaves the question open.
    Ref<menuHandler> self(*this);
    askGrownUp([self] {
        menuHandler* menu = self.get();
        if (!menu) return;
        consent::allowPersonalisedAdverts();
        menu->consentGiven();
        menu->closeAdvertChoice();
    });
}

void menuHandler::closeAdvertChoice() {
    setActive(newPrivacy, false);
    setActive(playBox, true);
    IsPrivacyHidden = false;
}

void menuHandler::startLoad() {
    startLoading = true;
    load = gameConstants::loadNextLevelwithAsync(runtime().activeSceneIndex());
    if (gameConstants::showAds && MobAdsNetwork::instance) {
        // On the way to the next screen: the advertising service's rules refuse it.
        MobAdsNetwork::instance->ShowInterstitial(AdvertMoment::Navigation);
        MobAdsNetwork::instance->LoadInterstitial();
    }
}

void menuHandler::playFunc() {
    if (gameConstants::playBgSound) gameConstants::playBtnSound();
    setActive(playBox, false);
    setActive(loading, true);
    // Play begins again at level 1 whatever was stored, while Continue keeps the stored level.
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
    // The privacy policy only: adverts that are not picked for the player.
    consentGiven();
    setActive(privacyBox, false);
    setActive(playBox, true);
    IsPrivacyHidden = false;
}

void menuHandler::declineBtn() {
    gameConstants::playBtnSound();
    // Play without adverts or the games list; an earlier Accept and a consent to picked adverts
    // are taken back.
    consent::declinePrivacyPolicy();
    tellAds();
    setActive(privacyBox, false);
    setActive(playBox, true);
    IsPrivacyHidden = false;
}

// The privacy box stays open, so the player can still answer after following the link.
void menuHandler::visiSite() {
    gameConstants::playBtnSound();
    openLinkThroughGate(config::kPrivacyPageAddress);
}

void menuHandler::showExitPopUp() {
    setActive(playBox, false);
    setActive(exitBox, true);
}

// Undoes showExitPopUp. IsPrivacyHidden is untouched, so Escape can open the exit box again.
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
