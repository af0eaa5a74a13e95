// tidewatch: the game. See `tidewatch --help`.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/game_app.h"
#include "app/options.h"
#include "app/window_front_end.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const tw::ParsedOptions parsed = tw::parseOptions(args);
    if (!parsed.options) {
        (parsed.toStderr ? std::cerr : std::cout) << parsed.message << '\n';
        return parsed.exitCode;
    }
    tw::AppOptions options = *parsed.options;
    if (!options.headless && !tw::hasDisplay()) options.headless = true;
    std::unique_ptr<tw::FrontEnd> frontEnd = tw::makeFrontEnd(options);
    auto* window = dynamic_cast<tw::WindowFrontEnd*>(frontEnd.get());
    if (!options.screenshot.empty() && !window) {
        std::cerr << "tidewatch: --screenshot needs a display (try xvfb-run)\n";
        return 1;
    }
    tw::runGame(options, *frontEnd, std::cout);
    if (window && options.trace) {
        const auto& s = window->stats();
        const double frames = static_cast<double>(std::max<long long>(s.frames, 1));
        std::cout << "window: " << s.frames << " frames, " << 1000.0 * s.seconds / frames
                  << " ms a frame, " << static_cast<double>(s.drawCalls) / frames
                  << " draw calls a frame (at most " << s.mostDrawCalls << ")\n";
    }
    if (!options.screenshot.empty() && !window->screenshotWritten()) return 1;
    return 0;
}
