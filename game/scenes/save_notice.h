// SaveNotice: tells the player once a run, on screen, that progress will not be saved — the
// settings store could not open its file for writing (a read-only or refused data folder, a
// path too long to open) and keeps the values in memory only. Play goes on as usual. The notice
// shows from the start of the run for `seconds` of real time in all, carried on by the next
// scene's copy when a scene is left before then, and never again after. It takes no press.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace tw::scenes {

class SaveNotice : public Behaviour {
public:
    Ref<GameObject> notice;  // what shows (hidden by the builder); none: nothing shows
    float seconds = 6.0f;    // how long it shows in the run, in real seconds (pauses count)

    void start() override;
    void update() override;

private:
    bool showing_ = false;
};

}  // namespace tw::scenes
