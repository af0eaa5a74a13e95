// tidewatch: the game. See `tidewatch --help`.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/balance.h"
#include "app/front_end.h"
#include "app/game_app.h"
#include "app/options.h"
#include "app/replay.h"
#include "app/soak.h"
#include "app/window_front_end.h"

namespace {

// Plays the record back; 0 when it ran to its end as recorded.
int replay(tw::AppOptions options) {
    const tw::RecordRead read = tw::loadRecord(options.replayFile);
    if (!read.record) {
        std::cerr << "tidewatch: cannot replay " << read.error << '\n';
        return 2;
    }
    const tw::InputRecord& record = *read.record;
    tw::applyRecordHeader(record.header, options);
    options.untilFinalPopup = record.finished;

    // Without a data folder, a temporary one that goes with the run.
    std::filesystem::path temporary;
    if (options.dataDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tidewatch-replay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "tidewatch: cannot make a temporary data folder for the replay\n";
            return 1;
        }
        temporary = options.dataDir = pattern;
    }
    int code = 0;
    const std::string refused = tw::prepareReplayFolder(options.dataDir, record.header);
    if (!refused.empty()) {
        std::cerr << "tidewatch: " << refused << '\n';
        code = 1;
    } else {
        tw::ReplayFrontEnd frontEnd(record);
        tw::runGame(options, frontEnd, std::cout);
        if (frontEnd.divergedAt() > 0) {
            std::cerr << "tidewatch: the replay went its own way at frame " << frontEnd.divergedAt()
                      << " (the game read other input than recorded)\n";
            code = 1;
        } else if (frontEnd.framesRun() != static_cast<int>(record.frames.size())) {
            std::cerr << "tidewatch: the replay ended after " << frontEnd.framesRun() << " of "
                      << record.frames.size() << " recorded frames\n";
            code = 1;
        }
    }
    if (!temporary.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporary, ec);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const tw::ParsedOptions parsed = tw::parseOptions(args);
    if (!parsed.options) {
        (parsed.toStderr ? std::cerr : std::cout) << parsed.message << '\n';
        return parsed.exitCode;
    }
    tw::AppOptions options = *parsed.options;
    if (!options.replayFile.empty()) return replay(options);
    if (options.balanceRuns > 0) return tw::runBalance(options, std::cout);
    if (!options.headless && !tw::hasDisplay()) options.headless = true;
    if (options.soak > 0) return tw::runSoak(options, std::cout).stalled ? 1 : 0;
    std::unique_ptr<tw::FrontEnd> frontEnd = tw::makeFrontEnd(options);
    auto* window = dynamic_cast<tw::WindowFrontEnd*>(frontEnd.get());
    if (!options.screenshot.empty() && !window) {
        std::cerr << "tidewatch: --screenshot needs a display (try xvfb-run)\n";
        return 1;
    }
    tw::InputRecorder recorder;
    if (!options.recordFile.empty()) {
        std::string error;
        if (!recorder.open(options.recordFile, error)) {
            std::cerr << "tidewatch: " << error << '\n';
            return 1;
        }
    }
    tw::RunHooks hooks;
    if (!options.recordFile.empty()) hooks.recorder = &recorder;
    tw::runGame(options, *frontEnd, std::cout, hooks);
    if (window && options.trace) {
        const auto& s = window->stats();
        const double frames = static_cast<double>(std::max<long long>(s.frames, 1));
        std::cout << "window: " << s.frames << " frames, " << 1000.0 * s.seconds / frames
                  << " ms a frame and " << 1000.0 * s.swapSeconds / frames << " ms in the swap, "
                  << static_cast<double>(s.drawCalls) / frames << " draw calls a frame (at most "
                  << s.mostDrawCalls << ")\n";
    }
    if (!options.screenshot.empty() && !window->screenshotWritten()) return 1;
    return 0;
}
