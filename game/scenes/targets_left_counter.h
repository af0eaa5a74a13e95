// TargetsLeftCounter: keeps a mode's targets-left counter out of sight on the course levels.
// A course is won at its finish and its kill target is out of reach on purpose, so the
// counter would read a meaningless 999; the checkpoints-left text counts for those levels.
// It decides whenever its object is enabled (the mode's controls showing), from the level
// being played.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw {
class gameControler;
}

namespace tw::scenes {

class TargetsLeftCounter : public Behaviour {
public:
    Ref<gameControler> controller;  // the mission's controller; none: the counter stays as it is

    void onEnable() override;
};

}  // namespace tw::scenes
