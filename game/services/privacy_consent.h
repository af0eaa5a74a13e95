// The player's two answers about privacy, kept apart:
//
//  - the privacy policy ("Privacy" 2): Accept lets the game show adverts that are not picked
//    for the player (non-personalised, child-directed) and fetch the list of the maker's other
//    games; until then nothing is asked of the network. Decline plays without either and takes
//    an earlier Accept back.
//  - adverts picked for the player ("ConsentSet" 1): a grown-up's yes, given only behind the
//    grown-up gate, and recorded with "adConsentByGrownUp" 1, since a store of an earlier build
//    may hold a "ConsentSet" 1 that one tap of a child gave. Decline on the privacy popup, and
//    No to the question, take it back ("ConsentSet" 2, refused).
//
// Reads and writes go through the settings store; callers tell the advertising service
// (MobAdsNetwork::consentChanged) after a change.
#pragma once

#include "kits/ads/ads_sdk.h"

namespace tw::consent {

// True once the privacy policy has been accepted and not taken back ("Privacy" reads 2).
bool privacyAccepted();
void acceptPrivacyPolicy();
// Takes back an accepted policy ("Privacy" 1: asked again at the next start) and the consent
// to picked adverts. On a store that has neither, stores nothing.
void declinePrivacyPolicy();

// True when a grown-up has said yes to adverts picked for the player, behind the gate.
bool personalisedAdvertsAllowed();
// Only after the grown-up gate has been answered (askGrownUp).
void allowPersonalisedAdverts();
// "No" to picked adverts; stores nothing when no consent had been recorded.
void refusePersonalisedAdverts();

// What the advertising SDK is told: Given only with a grown-up's yes; Refused after a no or a
// consent that no grown-up gave; Unknown when nothing was ever said.
AdConsent advertConsent();

}  // namespace tw::consent
