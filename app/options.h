// The program's command line: what a run of `tidewatch` was asked to do, read and checked
// before anything is created, so that a bad option or data folder ends the run at once with
// one line saying what is wrong and leaves no file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/graphics_settings.h"

namespace tw {

struct AppOptions {
    bool headless = false;
    int level = 0;  // 1..8: straight into that mission; 0: the main menu
    int gun = 0;    // 1..3: every mission with this gun, whatever the weapon selection chose
    std::uint32_t seed = 1;         // of the game's random generator
    std::filesystem::path dataDir;  // the settings store's folder; empty: the default
    bool offline = false;           // the device reports no network
    std::string feedUrl;            // the cross-promotion feed; empty: the built-in one, if any
    // Simulated seconds before the run ends (0: after the first scene's first frame); unset:
    // no limit in a window; headless, the run ends at level 8's final popup (untilFinalPopup),
    // or at the safety cap kDefaultHeadlessSeconds.
    std::optional<double> maxSeconds;
    // Unattended without a time limit given: the run ends when level 8's final popup shows.
    bool untilFinalPopup = false;
    // The run ends as soon as the mission in play is won or lost (--stop-when-decided).
    bool stopWhenDecided = false;
    bool trace = false;              // print one line per event a person would notice
    bool autopilot = true;           // play by itself when nobody is at the controls
    double autopilotMistakes = 0.0;  // 0..1: how often the autopilot errs as a child does
    double autopilotReading = 0.0;   // seconds the autopilot reads a story before Play
    bool fullscreen = false;         // the window fills the desktop
    // How much drawing a frame takes in the window (engine/render/graphics_settings.h).
    GraphicsQuality graphics = GraphicsQuality::High;
    std::filesystem::path screenshot;  // save a PNG of the window here, then quit
    double screenshotAt = 2.0;         // simulated seconds into the run (--at)
    int soak = 0;                      // headless: this many missions with the monkey (app/soak.h)
    // Recording and replaying the input (see replay.h), and the balance report (balance.h).
    std::filesystem::path recordFile;  // write the run's input here
    std::filesystem::path replayFile;  // play this record back instead of new input
    int balanceRuns = 0;               // > 0: the balance report with this many runs a level
    int jobs = 0;                      // balance runs at once; 0: one per core
    // With the balance report: its difficulty curve drawn here, as an SVG picture (--plot).
    std::filesystem::path balancePlot;
};

// Simulated seconds a headless run lasts at most when --max-seconds is not given: a safety cap
// well beyond the whole flow's length (the run ends at level 8's final popup before).
inline constexpr double kDefaultHeadlessSeconds = 3600.0;

// The program's exit codes besides 0 (a run that went as asked): kExitFailed for a run that
// failed (a replay that went its own way, balance runs that failed, a picture that could not
// be written), kExitUsage for a command that cannot be run
// as given (an option, a value, a file or a folder named that is wrong), said in one line
// before anything starts.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The outcome of reading the command line: the options, or an exit code with the text to
// print (help on stdout with code 0; one error line on stderr with kExitUsage).
struct ParsedOptions {
    std::optional<AppOptions> options;
    int exitCode = 0;
    std::string message;
    bool toStderr = false;
};

// Reads `args` (args[0] is the program name). Checks the level (1..8), the seconds (not
// negative), the feed address (a plain http or https address) and the data folder: a folder
// given with --data-dir must exist and be a folder. One the game cannot write to is accepted:
// the settings store then runs from memory (the default folder is made where it is missing).
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The data folder a run uses, or an error line when it cannot be used.
struct DataFolderCheck {
    std::filesystem::path folder;
    std::string error;  // empty when usable
};
DataFolderCheck checkDataFolder(const std::filesystem::path& given);

}  // namespace tw
