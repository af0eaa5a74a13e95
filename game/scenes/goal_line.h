// GoalLine: a text that says in a few words what wins the level being played ("Sink 3 patrol
// boats"), from the level table's goal. It is written when the text's object first starts: on
// the story panel under the story, and on each mode's controls, so that it shows while play
// runs and goes with the controls at the end.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {
class gameControler;
}

namespace tw::scenes {

class GoalLine : public Behaviour {
public:
    Ref<gameControler> controller;  // whose level is meant; none: the text stays as it is

    void start() override;
};

}  // namespace tw::scenes
