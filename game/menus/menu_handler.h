// menuHandler: the main menu, the game's first scene. It asks for consent to the privacy policy
// until it is given, starts the advertising service once the policy is accepted (adverts not
// picked for the player; a grown-up may agree to picked ones behind the gate, in the second
// consent popup, see privacy_consent.h), asks for the banner
// (0.7 s after start, 0.5 s after consent), starts a new game (Play) or resumes the stored
// progress (Continue) by loading the next scene with a progress bar, and asks before quitting
// when the back key is pressed. As a phone's back does, each press closes what is on top (the
// quit popup, the more-games panel, then the panels listed in closedByBack) and asks to quit
// only when none is open; a second press closes the quit popup the first opened.
#pragma once

#include <vector>

#include "engine/base/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class menuHandler : public Behaviour {
public:
    // Configured by the scene.
    Ref<GameObject> exitBox;     // quit popup (Yes / No)
    Ref<GameObject> playBox;     // main panel with Play and Continue
    Ref<GameObject> privacyBox;  // consent popup (Accept / Decline / Visit site)
    Ref<GameObject> loading;     // shown while the next scene loads
    Ref<GameObject> bar;         // carries the filled image of the loading bar
    Ref<GameObject> contiBtn;    // the Continue button
    Ref<GameObject> newPrivacy;  // a second consent popup, closed by HideConsent
    // Panels over the main panel that the back key closes before it asks to quit, topmost
    // first (the sound settings).
    std::vector<Ref<GameObject>> closedByBack;

    // Run-time state.
    bool IsPrivacyHidden = false;  // the consent popup is on screen; the back key is ignored
    bool startLoading = false;     // the next scene is loading
    AsyncHandle load;              // the load started by Play or Continue
    bool backSpent = false;        // the back key's press was taken and has not been let go
    bool backAsksToQuit = false;   // that press opened the quit popup: it stays while held

    void start() override;
    void update() override;

    // Asks the advertising service for the banner once it is initialised; a scheduled call.
    void showBanner();
    // The second consent popup's answers: `num` 1 or 2 (Yes) asks the grown-up gate, and once
    // it is answered records the consent to adverts picked for the player, accepts the privacy
    // policy and closes the popup; any other `num` (No) refuses picked adverts and closes it.
    void HideConsent(int num);
    // The consent popup's button for grown-ups: shows the second popup, which asks about
    // adverts picked for the player.
    void advertChoice();
    void playFunc();
    // As Play, but "currentLevel" moves on by one only after a won mission that the win
    // popup's next-level button has not already moved on.
    void Continue();

    // The consent popup.
    void PrivacyPolicy();
    void acceptBtn();
    void declineBtn();
    void visiSite();

    // The quit popup.
    void showExitPopUp();
    void noFunc();
    void Yesfunc();
    void QuitGame();
    void destroyScleEffect() {}

    TW_NAMED_OPERATIONS(menuHandler, showBanner, playFunc, Continue, PrivacyPolicy, acceptBtn,
                        declineBtn, visiSite, advertChoice, showExitPopUp, noFunc, Yesfunc,
                        QuitGame, destroyScleEffect)

private:
    void startLoad();
    // Accepts the privacy policy and starts the adverts.
    void consentGiven();
    void closeAdvertChoice();
    // Closes the open panel on top, if any; true when one closed.
    bool closeTopPanel();
};

}  // namespace tw
