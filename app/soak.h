// The soak run (`tidewatch --headless --soak N --seed S`): N missions played by the autopilot
// with spells of the monkey's random gestures between, all through the scripted input, in
// one process. A run that the game quits (the monkey found the exit) is started again with
// the same data folder, as a child would open the game again. Resident memory is sampled
// on the main menu after 10, 100 and 1000 scene loads, to show that loading scenes leaks nothing.
//
//   SoakReport report = runSoak(options, std::cout);
#pragma once

#include <map>
#include <ostream>

#include "app/options.h"

namespace tw {

struct SoakReport {
    int missions = 0;    // played: mission scenes entered and left
    int sceneLoads = 0;  // scenes loaded, menus included
    int restarts = 0;    // runs started again after the game quit
    long long gestures = 0;
    double simulatedSeconds = 0.0;
    bool stalled = false;             // the time cap passed before N missions
    std::map<int, long> rssKiBAfter;  // scene loads -> resident memory in KiB on the menu
};

// Plays `options.soak` missions; one line per sample and a closing summary go to `out`.
// The options must have passed parseOptions.
SoakReport runSoak(const AppOptions& options, std::ostream& out);

// The process's resident memory in KiB (0 where /proc cannot be read).
long residentKiB();

}  // namespace tw
