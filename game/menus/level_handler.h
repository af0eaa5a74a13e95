// levelHandler: the level selection screen. It stores 8 as the highest unlocked level each time
// it opens, hides the locks of unlocked levels, shows the level buttons on two pages with a
// 1-second block after each page change, highlights the chosen level, stores it under
// "currentLevel" and loads the next scene in build order with a percentage readout. A back
// button returns to the previous scene; a privacy button offers the consent popup.
//
// Pressing load before any level was chosen (a fresh store, "currentLevel" 0) chooses
// level 1, highlights it and loads it, since the mission needs a level to play.
#pragma once

#include <vector>

#include "engine/base/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {

class levelHandler : public Behaviour {
public:
    int rightCounter = 0;    // the page on show, 0 or 1
    bool btnLCheck = false;  // paging left blocked (first page)
    bool btnRCheck = false;  // paging right blocked (last page)
    bool entry = false;      // a page change less than 1 s ago blocks paging
    AsyncHandle load;        // the load started by levelLoad
    Ref<GameObject> loading;
    Ref<GameObject> loadingBar;  // carries the percentage text
    Ref<GameObject> levelSelection;
    std::vector<Ref<GameObject>> locks;        // lock of level n at index n - 1
    std::vector<Ref<GameObject>> highlighter;  // highlight of level n at index n - 1
    int selectedLevel = 0;                     // 1-based
    bool startLoading = false;
    Ref<GameObject> privacyBox;
    std::vector<Ref<GameObject>> levelParts;  // pages 0 and 1 of level buttons

    void start() override;
    void update() override;

    void right();
    void left();
    // Ends the paging block; a scheduled call.
    void onCompletelvltween();
    // A level button: chooses and highlights level `selectedLevelNum` (locks not consulted).
    void selectLevel(int selectedLevelNum);
    // The load button: refuses a level above "Level", else stores it and loads the next scene.
    void levelLoad();
    void goBack();

    // The consent popup.
    void PrivacyPolicy();
    void acceptBtn();
    void declineBtn();
    void visiSite();

    // Hides the locks of levels 1 to "Level".
    void openLocks();
    // Shows only the highlight of level `num`.
    void checkHighlighter(int num);

    TW_NAMED_OPERATIONS(levelHandler, {"right", &levelHandler::right},
                        {"left", &levelHandler::left},
                        {"onCompletelvltween", &levelHandler::onCompletelvltween},
                        {"levelLoad", &levelHandler::levelLoad}, {"goBack", &levelHandler::goBack},
                        {"PrivacyPolicy", &levelHandler::PrivacyPolicy},
                        {"acceptBtn", &levelHandler::acceptBtn},
                        {"declineBtn", &levelHandler::declineBtn},
                        {"visiSite", &levelHandler::visiSite},
                        {"openLocks", &levelHandler::openLocks})

private:
    void showPage(int index, bool shown);
};

}  // namespace tw
