// Trace: one line for each event of a run that a person at the screen would notice, stamped
// with the run's simulated seconds:
//
//   [   0.02] scene loaded: MainMenu (0)
//   [   1.30] button pressed: PlayBtn
//   [  45.10] kill counted: 3 of 4
//   [  52.12] popup shown: winPopup
//
// It watches the run from outside the game: it listens to the interface's buttons, the
// advertising SDK and the browser opener, and after each frame compares the scene, the
// screen's panels (game/scenes/screen_panels.h), the mission's outcome and counters
// (game/mission/mission_outcome.h) and the stored keys with the frame before. It changes
// nothing in the game.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/mission/mission_outcome.h"

namespace tw {

class Runtime;
class SceneWatch;
class UrlOpener;
namespace ui {
class Button;
}

class Trace {
public:
    // Lines go to `out`; a disabled trace watches nothing and prints nothing.
    Trace(std::ostream& out, bool enabled) : out_(out), enabled_(enabled) {}
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Once, before the first frame: installs `opener` as the browser opener (behind a
    // tracing one when enabled), hooks the advertising SDK and reads the stored keys.
    void attach(Runtime& runtime, std::shared_ptr<UrlOpener> opener);
    // After each frame, with what the session's watches saw in it.
    void afterFrame(Runtime& runtime, const SceneWatch& scenes, const MissionOutcome& mission);
    // Prints one line now (for the run's own start and end lines).
    void line(const std::string& text);
    // Prints the run's summary line: levels won and lost, kills counted, simulated seconds.
    //   [ 290.30] summary: 8 levels won, 0 lost, 38 kills in 290.3 s
    void summary();

    // Events printed so far, by kind ("kill counted", "popup shown", ...), for tests.
    int count(const std::string& kind) const;

private:
    struct Watched {
        Ref<GameObject> object;
        bool shown = false;
    };
    void event(const std::string& kind, const std::string& detail);
    void sceneLoaded(Runtime& runtime, int index, const MissionOutcome& mission);
    void hookButtons(Runtime& runtime);
    void watchPanels(Runtime& runtime);
    void watch(const Ref<GameObject>& object);
    void checkPanels();
    void checkCounters(const MissionOutcome& now);
    void checkOutcome(const MissionOutcome& now);
    void checkKeys(Runtime& runtime);

    std::ostream& out_;
    bool enabled_;
    Runtime* runtime_ = nullptr;
    std::vector<Ref<ui::Button>> hooked_;
    std::vector<Watched> panels_;
    bool won_ = false, lost_ = false, timeUp_ = false;
    int kills_ = 0, checkpoints_ = 0;
    std::vector<int> keys_;           // the last value of each traced key, -1 for none
    std::uint64_t keysRevision_ = 0;  // of the store when keys_ was last compared
    std::unordered_map<std::string, int> counts_;
};

}  // namespace tw
