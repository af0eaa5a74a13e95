// The autopilot's mistakes: erring often, it loses a level through the level's own failure
// triggers; at rate 0 it plays exactly as it does without the option.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program_run.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

// Runs the program with `args` and returns what it printed; it must end well.
std::string runToTheEnd(const std::filesystem::path& folder, const std::vector<std::string>& args) {
    const ProgramRun run = runTidewatch(args, folder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

// Plays `level` headless under the autopilot with `extra` options in a fresh data folder under
// `folder`; returns the trace.
std::string playLevel(const std::filesystem::path& folder, int level, unsigned seed,
                      double maxSeconds, const std::vector<std::string>& extra) {
    static int count = 0;
    const std::filesystem::path data = folder / ("data" + std::to_string(++count));
    std::filesystem::create_directory(data);
    std::vector<std::string> args = {"--headless",
                                     "--offline",
                                     "--trace",
                                     "--level",
                                     std::to_string(level),
                                     "--seed",
                                     std::to_string(seed),
                                     "--max-seconds",
                                     std::to_string(maxSeconds),
                                     "--data-dir",
                                     data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return runToTheEnd(folder, args);
}

TEST(AutopilotMistakesTest, ErringOftenLosesThroughTheLevelsOwnTrigger) {
    TempFolder folder;
    // At the wheel among the patrols: a driver who keeps turning the wrong way or
    // holding back stays under their guns until the boat is sunk.
    int lost = 0;
    std::string traces;
    for (unsigned seed : {1u, 2u, 3u}) {
        const std::string trace =
            playLevel(folder.path(), 2, seed, 200.0, {"--autopilot-mistakes", "1"});
        if (trace.find("level lost: level 2 (vehicle destroyed)") != std::string::npos) ++lost;
        traces += trace;
    }
    EXPECT_GE(lost, 1) << traces;
}

// At the machine gun the raiders hit the gun position steadily while they live, so what
// decides the mission is how fast they go down: a careful gunner wins on every seed, one who
// reacts late and fires at nothing loses the gun position on some.
TEST(AutopilotMistakesTest, AtTheMachineGunSlowKillsLoseTheGunPosition) {
    TempFolder folder;
    for (int level : {3, 6}) {
        const std::string won = "level won: level " + std::to_string(level);
        const std::string lost =
            "level lost: level " + std::to_string(level) + " (vehicle destroyed)";
        int losses = 0;
        std::string traces;
        for (unsigned seed : {1u, 2u, 3u}) {
            const std::string careful =
                playLevel(folder.path(), level, seed, 120.0, {"--stop-when-decided"});
            EXPECT_NE(careful.find(won), std::string::npos) << careful;
            const std::string erring =
                playLevel(folder.path(), level, seed, 120.0,
                          {"--stop-when-decided", "--autopilot-mistakes", "1"});
            if (erring.find(lost) != std::string::npos) ++losses;
            traces += erring;
        }
        EXPECT_GE(losses, 1) << "level " << level << '\n' << traces;
    }
}

TEST(AutopilotMistakesTest, AtRateZeroItPlaysExactlyAsWithoutTheOption) {
    TempFolder folder;
    const std::string plain = playLevel(folder.path(), 2, 7, 40.0, {});
    const std::string zero = playLevel(folder.path(), 2, 7, 40.0, {"--autopilot-mistakes", "0"});
    EXPECT_EQ(zero, plain);
    EXPECT_NE(plain.find("kill"), std::string::npos) << plain;
    // With mistakes the same seed plays differently.
    const std::string erring = playLevel(folder.path(), 2, 7, 40.0, {"--autopilot-mistakes", "1"});
    EXPECT_NE(erring, plain);
}

TEST(AutopilotMistakesTest, ARunWithMistakesReplaysAsItWasPlayed) {
    TempFolder folder;
    const std::string record = (folder.path() / "erring.twr").string();
    // The board course, erring at every look: lost in the sea after a long ride.
    const std::string played =
        playLevel(folder.path(), 4, 2, 300.0, {"--autopilot-mistakes", "1", "--record", record});
    EXPECT_NE(played.find("level lost"), std::string::npos) << played;
    EXPECT_EQ(runToTheEnd(folder.path(), {"--replay", record, "--trace"}), played);
}

// The reading time: the story's Play is pressed once the given seconds have passed, and the
// mission is then played and won as at once (nothing of it ran while the story was read).
TEST(AutopilotMistakesTest, TheReadingTimeWaitsOnTheStoryThenPlays) {
    TempFolder folder;
    const std::string trace =
        playLevel(folder.path(), 7, 1, 120.0, {"--stop-when-decided", "--autopilot-reading", "9"});
    const std::size_t press = trace.find("button pressed: StoryPlayBtn");
    ASSERT_NE(press, std::string::npos) << trace;
    const std::size_t open = trace.rfind('[', press);
    const double at = std::stod(trace.substr(open + 1, press - open - 1));
    EXPECT_GE(at, 9.0);
    EXPECT_LT(at, 10.0) << "before the story closes itself";
    EXPECT_NE(trace.find("level won: level 7"), std::string::npos) << trace;
}

}  // namespace
}  // namespace tw::test
