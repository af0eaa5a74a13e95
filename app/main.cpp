// tidewatch: the game. See `tidewatch --help`.
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/balance.h"
#include "app/front_end.h"
#include "app/game_session.h"
#include "app/options.h"
#include "app/replay.h"
#include "app/soak.h"
#include "app/window_front_end.h"

// The early returns settle which mode wins when several are asked for: a replay first, then the
// balance report, then the soak run, and an ordinary session only when none of them applies.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const tw::ParsedOptions parsed = tw::parseOptions(args);
    // Options are also missing after --help, which comes with exit code 0 and its text meant for
    // standard output, so an empty result is not always an error.
    if (!parsed.options) {
        (parsed.toStderr ? std::cerr : std::cout) << parsed.message << '\n';
        return parsed.exitCode;
    }
    tw::AppOptions options = *parsed.options;
    if (!options.replayFile.empty()) return tw::runReplay(options, std::cout, std::cerr);
    if (options.balanceRuns > 0) return tw::runBalance(options, std::cout);
    if (!options.headless && !tw::hasDisplay()) options.headless = true;
    if (options.soak > 0) return tw::runSoak(options, std::cout).stalled ? tw::kExitFailed : 0;
    std::unique_ptr<tw::FrontEnd> frontEnd = tw::makeFrontEnd(options);
    // Kept as a plain pointer because the session takes ownership below; it is null when the front
    // end is not a window, and usable only while the session keeps it.
    auto* window = dynamic_cast<tw::WindowFrontEnd*>(frontEnd.get());
    if (!options.screenshot.empty() && !window) {
        std::cerr << "tidewatch: --screenshot needs a display (try xvfb-run)\n";
        return tw::kExitUsage;
    }
    // Declared before the session so that it is destroyed after it: the hooks hold only a bare
    // pointer to it.
    tw::InputRecorder recorder;
    tw::SessionHooks hooks;
    if (!options.recordFile.empty()) {
        std::string error;
        if (!recorder.open(options.recordFile, error)) {
            std::cerr << "tidewatch: " << error << '\n';
            return tw::kExitUsage;
        }
        hooks.recorder = &recorder;
    }
    tw::GameSession session(options, std::move(frontEnd), std::cout, hooks);
    while (session.step()) {
    }
    if (window && options.trace) {
        const auto& s = window->stats();
        // At least 1, so that a run without frames does not divide by zero; 3.2 seconds over 200
        // frames print as 16 ms a frame.
        const double frames = static_cast<double>(std::max<long long>(s.frames, 1));
        std::cout << "window: " << s.frames << " frames, " << 1000.0 * s.seconds / frames
                  << " ms a frame and " << 1000.0 * s.swapSeconds / frames << " ms in the swap, "
                  << static_cast<double>(s.drawCalls) / frames << " draw calls a frame (at most "
                  << s.mostDrawCalls << "), " << static_cast<double>(s.triangles) / frames
                  << " triangles a frame (at most " << s.mostTriangles << ")\n";
    }
    if (!options.screenshot.empty()) {
        // A screenshot asked for without a window has already ended the run above, so the pointer
        // is not null here.
        if (!window->screenshotWritten()) {
            std::cerr << "tidewatch: --screenshot: could not write '" << options.screenshot.string()
                      << "'\n";
            return tw::kExitFailed;
        }
        if (!window->screenshotNote().empty())
            std::cerr << "tidewatch: --screenshot: " << window->screenshotNote() << '\n';
    }
    return 0;
}
