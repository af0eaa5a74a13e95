/*
 * Stores both answers as integers in the settings and works out the advert consent from them at
 * each call, with no copy kept here. A yes to personalised adverts counts only when both of its
 * keys agree.
 */
#include "game/services/privacy_consent.h"

#include "game/core/game_constants.h"

namespace tw::consent {

namespace {
constexpr int kAccepted = 2;      // "Privacy"
constexpr int kAsked = 1;         // "Privacy": asked, not accepted
constexpr int kGiven = 1;         // "ConsentSet"
constexpr int kRefused = 2;       // "ConsentSet"
constexpr int kByGrownUp = 1;     // "adConsentByGrownUp"
constexpr int kNotByGrownUp = 0;  // "adConsentByGrownUp"
}  // namespace

bool privacyAccepted() {
    return gameConstants::privacyCheck();
}

void acceptPrivacyPolicy() {
    gameConstants::setPrivacy(kAccepted);
}

void declinePrivacyPolicy() {
    // Lowers only an accepted policy, so a store without an answer gains no "Privacy" entry.
    if (privacyAccepted()) gameConstants::setPrivacy(kAsked);
    refusePersonalisedAdverts();
}

bool personalisedAdvertsAllowed() {
    return prefs::getInt(keys::kConsentSet) == kGiven &&
           prefs::getInt(keys::kAdConsentByGrownUp) == kByGrownUp;
}

void allowPersonalisedAdverts() {
    prefs::setInt(keys::kConsentSet, kGiven);
    prefs::setInt(keys::kAdConsentByGrownUp, kByGrownUp);
}

void refusePersonalisedAdverts() {
    // Writing a refusal where nothing was recorded would turn advertConsent() from Unknown into
    // Refused.
    if (prefs::hasKey(keys::kConsentSet) && prefs::getInt(keys::kConsentSet) != kRefused)
        prefs::setInt(keys::kConsentSet, kRefused);
    if (prefs::getInt(keys::kAdConsentByGrownUp) != kNotByGrownUp)
        prefs::setInt(keys::kAdConsentByGrownUp, kNotByGrownUp);
}

AdConsent advertConsent() {
    if (personalisedAdvertsAllowed()) return AdConsent::Given;
    // A "ConsentSet" of 1 with "adConsentByGrownUp" 0 ends here as Refused.
    return prefs::hasKey(keys::kConsentSet) ? AdConsent::Refused : AdConsent::Unknown;
}

}  // namespace tw::consent
