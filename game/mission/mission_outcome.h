// What the mission in play has come to, for watchers outside the game: the program's trace,
// its balance report and the conditions that end a run. Reading it changes nothing.
//
//   MissionWatch watch;                          // one per run of the game
//   // after each frame:
//   const MissionOutcome now = watch.read(runtime);
//   if (now.won) ...                             // edges are the watcher's to find
#pragma once

#include "engine/core/object.h"

namespace tw {

class Runtime;
class gameControler;

struct MissionOutcome {
    bool inMission = false;  // a mission scene is loaded (its controller is there)
    int level = 0;           // the level in play, 1 to the level count; 0 outside a mission
    int killTarget = 0;      // kills that win this level; 0 when it is won another way
    bool inPlay = false;     // play began (the story closed); it stays true once decided
    // Raised once each and never lowered within a mission: won; lost to a trigger or a death;
    // lost because the level's clock ran out (timeUp).
    bool won = false;
    bool lost = false;
    bool timeUp = false;
    // What lost it ("time up", "stranded on a sand bank", ...), a static text; nullptr while
    // not lost or when whatever lost it did not say.
    const char* lossCause = nullptr;
    // The popup after the last level shows: every mission has been played.
    bool finalPopupShown = false;
    // The mission's shared counters (kills counted, checkpoints passed), inside a mission or
    // not: the mission scene sets them to 0 as it starts.
    int kills = 0;
    int checkpoints = 0;

    bool decided() const { return won || lost || timeUp; }
};

// Finds the mission scene's controller again whenever the loaded scene changes, so one watch
// serves a whole run, reloads and other scenes included.
class MissionWatch {
public:
    // The mission's outcome as the last frame left it.
    MissionOutcome read(Runtime& runtime);

private:
    Ref<gameControler> controller_;
    int scene_ = -2;  // the build index the controller was looked for in
};

}  // namespace tw
