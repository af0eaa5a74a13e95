// tidewatch: the game. See `tidewatch --help`.
#include <iostream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/game_app.h"
#include "app/options.h"
#include "app/soak.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const tw::ParsedOptions parsed = tw::parseOptions(args);
    if (!parsed.options) {
        (parsed.toStderr ? std::cerr : std::cout) << parsed.message << '\n';
        return parsed.exitCode;
    }
    tw::AppOptions options = *parsed.options;
    if (!options.headless && !tw::hasDisplay()) options.headless = true;
    if (options.soak > 0) return tw::runSoak(options, std::cout).stalled ? 1 : 0;
    std::unique_ptr<tw::FrontEnd> frontEnd =
        options.headless ? std::make_unique<tw::HeadlessFrontEnd>() : tw::makeFrontEnd(options);
    tw::runGame(options, *frontEnd, std::cout);
    return 0;
}
