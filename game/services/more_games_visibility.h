// MoreGamesVisibility: whether the run-wide more-games button shows in this scene. The button
// lives on the cross-promotion controller's canvas, kept for the whole run; where play goes on
// (the mission) it would cover the controls and the mini-map, so a scene that says so hides
// it, and closes the panel if it was open. A scene that shows it brings it back, unless the
// panel is open (the panel's close button brings it back then). Each scene carries one; it acts
// when the scene is made and again when it starts, so the order in which the scene's objects
// are made does not matter.
#pragma once

#include "engine/core/component.h"

namespace tw {

class MoreGamesVisibility : public Behaviour {
public:
    bool buttonShown = true;  // configured by the scene

    void awake() override { apply(); }
    void start() override { apply(); }

private:
    // Does nothing while the run has no controller.
    void apply();
};

}  // namespace tw
