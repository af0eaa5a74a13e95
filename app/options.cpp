#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/platform/data_folder.h"
#include "engine/platform/web_address.h"
#include "game/core/level_table.h"

namespace tw {

namespace {

// What is wrong with the command line, in one line on standard error.
ParsedOptions usage(const std::string& what) {
    return {std::nullopt, kExitUsage, "tidewatch: " + what, true};
}

// The parser's own complaints, said as the game says the others: which option, and what is
// wrong with it. The checks on values (numberIn) already speak plainly and pass through.
std::string parserError(const CLI::ParseError& e) {
    std::string what = e.what();  // not const: returned as it is, it moves
    const std::size_t colon = what.find(": ");
    const std::string option = what.substr(0, colon);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && colon != std::string::npos) {
        if (what.find("At Most") != std::string::npos) return option + " is given more than once";
        return option + " needs a value (tidewatch --help says which)";
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&e)) {
        const std::size_t at = what.find(" excludes ");
        if (at != std::string::npos)
            return what.substr(0, at) + " does not go with " + what.substr(at + 10);
    }
    return what;
}

// Checks an option's text before CLI11 converts it, so that a value that is no number, or one
// out of range, is told in one plain line ("--level: 'abc' is not a level: give a whole
// number from 1 to 8") rather than in the parser's words or with a bound of 300 digits.
// `what` names the value ("a level"), `range` the values wanted ("a whole number from 1 to 8");
// `shown` is what --help shows after the option's type ("1 to 8"; empty: nothing).
template <class T>
CLI::Validator numberIn(T lowest, T highest, const std::string& what, const std::string& range,
                        const std::string& shown = {}) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            bool ok = false;
            if constexpr (std::is_integral_v<T>) {
                T value{};
                const char* end = text.data() + text.size();
                const auto [at, error] = std::from_chars(text.data(), end, value);
                ok = error == std::errc() && at == end && value >= lowest && value <= highest;
            } else {
                // strtod, not from_chars: every standard library the game builds with has it.
                char* end = nullptr;
                errno = 0;
                const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
                ok = !text.empty() && end == text.c_str() + text.size() && errno == 0 &&
                     std::isfinite(value) && value >= lowest && value <= highest;
            }
            return ok ? std::string() : "'" + text + "' is not " + what + ": give " + range;
        },
        shown);
}

}  // namespace

// Only what the command line can get wrong is refused here. A folder the game cannot write to
// (read-only, or not there and not to be made) is no reason to stop: the settings store runs
// from memory there and says once that progress will not be saved.
DataFolderCheck checkDataFolder(const std::filesystem::path& given) {
    std::error_code ec;
    if (given.empty()) return {defaultDataFolder(), {}};
    if (!std::filesystem::exists(given, ec))
        return {given, "the data folder '" + given.string() + "' does not exist"};
    if (!std::filesystem::is_directory(given, ec))
        return {given, "'" + given.string() + "' is not a folder"};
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
        ->check(numberIn(1, kLevelCount, "a level",
                         "a whole number from 1 to " + std::to_string(kLevelCount),
                         "1 to " + std::to_string(kLevelCount)));
    app.add_option("--seed", o.seed, "Seed of the game's random numbers")
        ->check(numberIn<std::uint32_t>(0, std::numeric_limits<std::uint32_t>::max(), "a seed",
                                        "a whole number from 0 to 4294967295"));
    app.add_option("--data-dir", dataDir,
                   "Folder of the saved progress (it must exist); default: the user's data folder");
    app.add_flag("--offline", o.offline, "Play as if the device had no network");
    app.add_option("--feed-url", o.feedUrl,
                   "Address of the more-games feed (https; plain http only on this machine); "
                   "default: the one built in with TW_FEED_URL, none when empty");
    CLI::Option* seconds = app.add_option("--max-seconds", maxSeconds,
                                          "Simulated seconds to run, then stop (headless default: "
                                          "on to level 8's final popup, "
                                          "at most 3600)")
                               ->check(numberIn(0.0, std::numeric_limits<double>::max(), "a time",
                                                "simulated seconds, 0 or more"));
    app.add_flag("--trace", o.trace,
                 "Print one line per event: scenes, popups, buttons, kills, checkpoints, "
                 "outcomes, stored keys, adverts, opened addresses");
    app.add_flag("--no-autopilot", noAutopilot,
                 "Do not play by itself when nobody is at the controls");
    app.add_option("--autopilot-mistakes", o.autopilotMistakes,
                   "Chance 0-1 that the autopilot errs as a child does: late reactions, missed "
                   "turns, shots at nothing (default 0)")
        ->check(numberIn(0.0, 1.0, "a chance", "a number from 0 to 1", "0 to 1"));
    app.add_option("--autopilot-reading", o.autopilotReading,
                   "Seconds the autopilot reads a mission's story before it presses Play "
                   "(default 0: a moment, as at any popup; the story closes itself at 10)")
        ->check(numberIn(0.0, 60.0, "a time", "a number of seconds from 0 to 60", "0 to 60"));
    app.add_flag("--fullscreen", o.fullscreen, "Fill the screen instead of a 1280 x 720 window");
    std::string graphics = graphicsQualityName(o.graphics);
    app.add_option("--graphics", graphics,
                   "Picture quality: high draws the sun's shadows, low (for phones) does not "
                   "(default high)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return parseGraphicsQuality(text)
                           ? std::string()
                           : "'" + text + "' is not a picture quality: give low or high";
            },
            "low or high"));
    std::string screenshot;
    app.add_option(
        "--screenshot", screenshot,
        "Save a PNG of the window to FILE at the time --at gives, then quit (unattended)");
    CLI::Option* at = app.add_option("--at", o.screenshotAt,
                                     "Simulated seconds into the run for --screenshot (default 2)")
                          ->check(numberIn(0.0, std::numeric_limits<double>::max(), "a time",
                                           "simulated seconds, 0 or more"));
    app.add_option("--soak", o.soak,
                   "Headless: play N missions, the autopilot mixed with random taps and gestures")
        ->check(numberIn(1, std::numeric_limits<int>::max(), "a number of missions",
                         "a whole number, 1 or more"));
    std::string recordFile, replayFile;
    app.add_option("--record", recordFile, "Write every frame's input to FILE");
    app.add_option("--replay", replayFile,
                   "Play the input recorded in FILE back, with its seed, level and options "
                   "(into an empty --data-dir, or a temporary one)")
        ->excludes("--record");
    app.add_option("--balance", o.balanceRuns,
                   "Play each level N times under the autopilot and print the balance table")
        ->check(numberIn(1, 1000, "a number of runs", "a whole number from 1 to 1000", "1 to 1000"))
        ->excludes("--replay");
    std::string plotFile;
    CLI::Option* plot = app.add_option(
        "--plot", plotFile, "With --balance: draw the difficulty curve into FILE (an SVG picture)");
    app.add_flag("--stop-when-decided", o.stopWhenDecided,
                 "End the run as soon as the mission in play is won or lost, before its popup "
                 "(for scripts and tests that want only the outcome)")
        ->excludes("--record")
        ->excludes("--replay");
    app.add_option("--gun", o.gun,
                   "Play every mission with gun N (1-3), whatever the weapon selection chose "
                   "(default: the chosen one)")
        ->check(numberIn(1, 3, "a gun", "a whole number from 1 to 3", "1 to 3"))
        ->excludes("--record")
        ->excludes("--replay");
    app.add_option("--jobs", o.jobs, "Balance runs played at once (default: one per core)")
        ->check(
            numberIn(1, 256, "a number of processes", "a whole number from 1 to 256", "1 to 256"));
    app.footer(
        "Keys in the window (each works its on-screen control while it shows): arrows or WASD "
        "the stick, or at the wheel Go, Stop and steer; Space Fire (held); Q/E look on foot, "
        "tilt on the board; J Jump on the board; R/F bow up/down; P pause; "
        "Escape on the main menu closes what is on top or asks to quit. The README lists "
        "them screen by screen.");

    // Words that are no option are told below, in the game's own words.
    app.allow_extras();
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back();  // the program name
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help(), false};
    } catch (const CLI::ParseError& e) {
        return usage(parserError(e));
    }
    if (!app.remaining().empty())
        return usage("'" + app.remaining().front() +
                     "' is not an option of tidewatch (tidewatch --help lists them)");

    if (!o.feedUrl.empty() && !isWebAddress(o.feedUrl))
        return usage("--feed-url: '" + o.feedUrl + "' is not an http or https address");
    if (at->count() > 0 && screenshot.empty()) return usage("--at needs --screenshot FILE");
    if (!screenshot.empty()) {
        if (o.headless) return usage("--screenshot needs the window, not --headless");
        o.screenshot = screenshot;
        std::error_code ec;
        const std::filesystem::path parent = o.screenshot.parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
            return usage("--screenshot: there is no folder '" + parent.string() + "'");
    }
    if (plot->count() > 0) {
        if (o.balanceRuns == 0) return usage("--plot needs --balance N");
        o.balancePlot = plotFile;
        std::error_code ec;
        const std::filesystem::path parent = o.balancePlot.parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
            return usage("--plot: there is no folder '" + parent.string() + "'");
    }
    o.autopilot = !noAutopilot;
    o.graphics = parseGraphicsQuality(graphics).value_or(GraphicsQuality::High);
    o.recordFile = recordFile;
    o.replayFile = replayFile;
    if (seconds->count() > 0) {
        o.maxSeconds = maxSeconds;
    } else {
        o.untilFinalPopup = true;
    }
    // A replay without a data folder plays into a temporary one, never the player's.
    if (!o.replayFile.empty() && dataDir.empty()) return {o, 0, {}, false};
    const DataFolderCheck folder = checkDataFolder(dataDir);
    if (!folder.error.empty()) return usage("--data-dir: " + folder.error);
    o.dataDir = folder.folder;
    return {o, 0, {}, false};
}

}  // namespace tw
