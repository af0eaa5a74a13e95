#include "app/options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <system_error>

#include "engine/platform/data_folder.h"
#include "engine/platform/web_address.h"

namespace tw {

namespace {

// Writes and removes a probe file: the only sure test that the store can be written there
// (permission bits do not tell for every account or file system).
bool canWriteIn(const std::filesystem::path& folder) {
    std::string probe = (folder / ".tidewatch-probe-XXXXXX").string();
    const int fd = mkstemp(probe.data());
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

}  // namespace

DataFolderCheck checkDataFolder(const std::filesystem::path& given) {
    std::error_code ec;
    if (given.empty()) {
        const std::filesystem::path folder = defaultDataFolder();
        if (!ensureFolder(folder))
            return {folder, "cannot create the data folder '" + folder.string() + "'"};
        if (!canWriteIn(folder))
            return {folder, "the data folder '" + folder.string() + "' is not writable"};
        return {folder, {}};
    }
    if (!std::filesystem::exists(given, ec))
        return {given, "the data folder '" + given.string() + "' does not exist"};
    if (!std::filesystem::is_directory(given, ec))
        return {given, "'" + given.string() + "' is not a folder"};
    if (!canWriteIn(given))
        return {given, "the data folder '" + given.string() + "' is not writable"};
    return {given, {}};
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    AppOptions o;
    std::string dataDir;
    bool noAutopilot = false;
    double maxSeconds = 0.0;

    CLI::App app{"Tidewatch: eight missions at sea, on foot, at the wheel and at the gun.",
                 "tidewatch"};
    app.add_flag("--headless", o.headless, "Run without a window: no picture, no sound");
    app.add_option("--level", o.level, "Go straight into mission N (1-8) with the stored progress")
        ->check(CLI::Range(1, 8));
    app.add_option("--seed", o.seed, "Seed of the game's random numbers");
    app.add_option("--data-dir", dataDir,
                   "Folder of the saved progress (it must exist); default: the user's data folder");
    app.add_flag("--offline", o.offline, "Play as if the device had no network");
    app.add_option("--feed-url", o.feedUrl, "Address of the more-games feed (http or https)");
    CLI::Option* seconds = app.add_option(
        "--max-seconds", maxSeconds,
        "Simulated seconds to run, then stop (headless default: on to level 8's final popup, "
        "at most 3600)");
    app.add_flag("--trace", o.trace,
                 "Print one line per event: scenes, popups, buttons, kills, checkpoints, "
                 "outcomes, stored keys, adverts, opened addresses");
    app.add_flag("--no-autopilot", noAutopilot,
                 "Do not play by itself when nobody is at the controls");
    app.add_option("--autopilot-mistakes", o.autopilotMistakes,
                   "Chance 0-1 that the autopilot errs as a child does: late reactions, missed "
                   "turns, shots at nothing (default 0)")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--autopilot-reading", o.autopilotReading,
                   "Seconds the autopilot reads a mission's story before it presses Play "
                   "(default 0: a moment, as at any popup; the story closes itself at 10)")
        ->check(CLI::Range(0.0, 60.0));
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen instead of a 1280 x 720 window");
    std::string graphics = graphicsQualityName(o.graphics);
    app.add_option("--graphics", graphics,
                   "Picture quality: high draws the sun's shadows, low (for phones) does not "
                   "(default high)")
        ->check(CLI::IsMember({"low", "high"}));
    std::string screenshot;
    app.add_option(
        "--screenshot", screenshot,
        "Save a PNG of the window to FILE at the time --at gives, then quit (unattended)");
    CLI::Option* at = app.add_option("--at", o.screenshotAt,
                                     "Simulated seconds into the run for --screenshot (default 2)")
                          ->check(CLI::NonNegativeNumber);
    app.add_option("--soak", o.soak,
                   "Headless: play N missions, the autopilot mixed with random taps and gestures")
        ->check(CLI::PositiveNumber);
    std::string recordFile, replayFile;
    app.add_option("--record", recordFile, "Write every frame's input to FILE");
    app.add_option("--replay", replayFile,
                   "Play the input recorded in FILE back, with its seed, level and options "
                   "(into an empty --data-dir, or a temporary one)")
        ->excludes("--record");
    app.add_option("--balance", o.balanceRuns,
                   "Play each level N times under the autopilot and print the balance table")
        ->check(CLI::Range(1, 1000))
        ->excludes("--replay");
    app.add_flag("--stop-when-decided", o.stopWhenDecided,
                 "End the run as soon as the mission in play is won or lost, before its popup "
                 "(for scripts and tests that want only the outcome)")
        ->excludes("--record")
        ->excludes("--replay");
    app.add_option("--jobs", o.jobs, "Balance runs played at once (default: one per core)")
        ->check(CLI::Range(1, 256));

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back();  // the program name
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help(), false};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, 2, "tidewatch: " + std::string(e.what()), true};
    }

    if (!o.feedUrl.empty() && !isWebAddress(o.feedUrl))
        return {std::nullopt, 2,
                "tidewatch: --feed-url: '" + o.feedUrl + "' is not an http or https address", true};
    if (at->count() > 0 && screenshot.empty())
        return {std::nullopt, 2, "tidewatch: --at needs --screenshot FILE", true};
    if (!screenshot.empty()) {
        if (o.headless)
            return {std::nullopt, 2, "tidewatch: --screenshot needs the window, not --headless",
                    true};
        o.screenshot = screenshot;
        std::error_code ec;
        const std::filesystem::path parent = o.screenshot.parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
            return {std::nullopt, 1, "tidewatch: --screenshot: no folder '" + parent.string() + "'",
                    true};
    }
    o.autopilot = !noAutopilot;
    o.graphics = parseGraphicsQuality(graphics).value_or(GraphicsQuality::High);
    o.recordFile = recordFile;
    o.replayFile = replayFile;
    if (seconds->count() > 0) {
        if (!(maxSeconds >= 0.0))
            return {std::nullopt, 2, "tidewatch: --max-seconds: must be 0 or more", true};
        o.maxSeconds = maxSeconds;
    } else {
        o.untilFinalPopup = true;
    }
    // A replay without a data folder plays into a temporary one, never the player's.
    if (!o.replayFile.empty() && dataDir.empty()) return {o, 0, {}, false};
    const DataFolderCheck folder = checkDataFolder(dataDir);
    if (!folder.error.empty()) return {std::nullopt, 1, "tidewatch: " + folder.error, true};
    o.dataDir = folder.folder;
    return {o, 0, {}, false};
}

}  // namespace tw
