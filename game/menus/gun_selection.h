// gunSelection: the weapon selection screen. It shows the three guns one at a time with two
// browsing buttons (0.5 s block after each change), marks the gun on show as locked when the
// stored gun count ("gunNumber") is below its number, warns for 2 s when a locked gun is
// chosen, and for an unlocked one stores the choice in GameManager.gunNum, plays the display's
// "win" animation and the "yeah" sound, and loads the next scene 2 s later.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class AudioClip;

class gunSelection : public Behaviour {
public:
    int rightCounter = 0;                      // the gun on show, 0 to 2 (its number minus 1)
    bool btnLCheck = false;                    // browsing back (down) blocked
    bool btnRCheck = false;                    // browsing forward (up) blocked
    bool entry = false;                        // a change less than 0.5 s ago blocks browsing
    std::vector<Ref<GameObject>> warnings;     // 0: second gun locked; 1: third gun locked
    Ref<GameObject> unlockBtn;                 // hidden at start, shown by nothing
    Ref<GameObject> gunLock;                   // lock indicator over the gun on show
    std::vector<Ref<GameObject>> hoverBoards;  // one display per gun; an animator below each
    std::shared_ptr<const AudioClip> bgMainSound;
    bool selected = false;  // a gun was chosen: browsing and back are blocked

    void start() override;

    // Browse to the next gun; the control that calls it is named "leftBtn". Nothing past
    // the last display.
    void up();
    // Browse to the previous gun; the control that calls it is named "rightBtn". Nothing
    // before the first.
    void down();
    // Ends a gun change: sets the lock indicator, lifts the block. A scheduled call.
    void onCompletelvltween();
    // Chooses the gun on show, or warns when it is locked.
    void selectGun();
    void back();

    // Shows gunLock exactly when the gun on show is locked ("gunNumber" read afresh).
    void unLockBtnFunc();
    // The warning for the locked gun on show, hidden again 2 s later.
    void unlockGun();
    void hideWarning();
    void loadScene();

    TW_NAMED_OPERATIONS(gunSelection, up, down, onCompletelvltween, selectGun, back, unLockBtnFunc,
                        unlockGun, hideWarning, loadScene)
};

}  // namespace tw
