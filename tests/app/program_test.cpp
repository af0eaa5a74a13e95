// The tidewatch program as a person starts it: its command line, what it says when something
// is wrong, and a headless run whose saved progress a second process reads back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "game/core/stored_keys.h"
#include "tests/app/program_run.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

// Counts newline characters, so a last line without its newline is not counted: "a\nb" gives 1 and
// empty text gives 0. A result of 1 for an error message therefore also means that its line was
// ended.
int lines(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

// The names are looked for as plain substrings of the help text on standard output. The list is
// kept by hand: an option that is not in it is not checked here.
TEST(ProgramTest, HelpListsEveryOption) {
    TempFolder folder;
    const ProgramRun run = runTidewatch({"--help"}, folder.path());
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option :
         {"--headless", "--level", "--seed", "--data-dir", "--offline", "--feed-url",
          "--max-seconds", "--trace", "--stop-when-decided", "--graphics", "--gun"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

// The longest run of digits in `text` (a bound printed in full runs to 300).
std::size_t longestNumber(const std::string& text) {
    // `run` is the length of the digit run ending at the current character, and `longest` the
    // greatest seen so far. For "ab12c345" `run` goes 0, 0, 1, 2, 0, 1, 2, 3 and the result is 3.
    std::size_t longest = 0, run = 0;
    for (char c : text) {
        // Every other character ends the run, the decimal point and the sign included: "12.345"
        // gives 3, not 5.
        run = (c >= '0' && c <= '9') ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST(ProgramTest, WhatIsWrongIsSaidInOneLineWithOneExitCodeAndNoStoreIsLeft) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directory(data);
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the program first runs.
    std::ofstream(folder.path() / "plain-file") << "not a folder";
    const std::string d = data.string();
    // `says` is a fragment that may stand anywhere in the error output, so a case can name only
    // the part of the message that matters to it.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--level", "9", "--data-dir", d},
         "--level: '9' is not a level: give a whole number from 1 to 8"},
        {{"--level", "abc", "--data-dir", d}, "--level: 'abc' is not a level"},
        {{"--seed", "-3", "--data-dir", d}, "--seed: '-3' is not a seed"},
        {{"--max-seconds", "-1", "--data-dir", d}, "--max-seconds: '-1' is not a time"},
        {{"--at", "-1", "--data-dir", d},
         "--at: '-1' is not a time: give simulated seconds, 0 or more"},
        {{"--soak", "0", "--data-dir", d}, "--soak: '0' is not a number of missions"},
        {{"--autopilot-mistakes", "2", "--data-dir", d},
         "--autopilot-mistakes: '2' is not a chance"},
        {{"--jobs", "0", "--balance", "1", "--data-dir", d},
         "--jobs: '0' is not a number of processes"},
        {{"--plot", (folder.path() / "curve.svg").string(), "--data-dir", d},
         "--plot needs --balance N"},
        {{"--balance", "1", "--plot", (folder.path() / "nowhere" / "curve.svg").string(),
          "--data-dir", d},
         "--plot: there is no folder"},
        {{"--feed-url", "file:///etc/passwd", "--data-dir", d}, "--feed-url"},
        {{"--bogus", "--data-dir", d}, "'--bogus' is not an option of tidewatch"},
        {{"--graphics", "medium", "--data-dir", d},
         "--graphics: 'medium' is not a picture quality"},
        {{"--gun", "4", "--data-dir", d},
         "--gun: '4' is not a gun: give a whole number from 1 to 3"},
        {{"--gun", "2", "--record", (folder.path() / "run.twr").string(), "--data-dir", d},
         "does not go with --gun"},
        {{"--data-dir", d, "--level"}, "--level needs a value"},
        {{"--level", "2", "--level", "3", "--data-dir", d}, "--level is given more than once"},
        {{"--stop-when-decided", "--record", (folder.path() / "run.twr").string(), "--data-dir", d},
         "does not go with --stop-when-decided"},
        {{"--data-dir", (folder.path() / "missing").string()},
         "--data-dir: the data folder '" + (folder.path() / "missing").string() +
             "' does not exist"},
        {{"--data-dir", (folder.path() / "plain-file").string()}, "is not a folder"},
        {{"--screenshot", (folder.path() / "nowhere" / "shot.png").string(), "--data-dir", d},
         "--screenshot: there is no folder"},
        {{"--headless", "--record", (folder.path() / "nowhere" / "run.twr").string(), "--data-dir",
          d},
         "--record: cannot write the record '" + (folder.path() / "nowhere" / "run.twr").string() +
             "': No such file or directory"},
        {{"--replay", (folder.path() / "missing.twr").string()},
         "--replay: cannot read the record"},
    };
    // The cases share one data folder, so a file left there by one case also fails the emptiness
    // check of those after it; the first one reported is the one to look at.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The output files go in the parent folder, not in `data`, which must stay empty. Each run
        // truncates them, so a case reads only its own output.
        const ProgramRun run = runTidewatch(c.args, folder.path());
        // A program that could not start or was killed by a signal gives -1, so a crash does not
        // pass for a usage error.
        EXPECT_EQ(run.exitCode, 2) << "every usage error has the same code";
        EXPECT_EQ(lines(run.err), 1) << run.err;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(run.err.rfind("tidewatch: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // Digits in a path quoted by the message count as well, since the whole error output is
        // measured.
        EXPECT_LT(longestNumber(run.err), 12u) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_TRUE(std::filesystem::is_empty(data));
        // This matters most for the case that names "missing" as its data folder: the program must
        // refuse it, not create it.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
    }
}

// The simulated seconds stamped on the first trace line holding `text`; -1 when none does.
double stampOf(const std::string& trace, const std::string& text) {
    const std::size_t at = trace.find(text);
    if (at == std::string::npos) return -1.0;
    // Finds the newline that ends the line before the match; there is none when the match is on
    // the first line.
    const std::size_t line = trace.rfind('\n', at);
    // Skips the newline and the opening bracket, or the bracket alone on the first line; stod then
    // stops at the first character that is not part of the number. In "[1.0] a\n[2.5] b", looking
    // for "b" finds the newline at 7 and reads from 9, giving 2.5. A stamp that is no number makes
    // stod throw.
    return std::stod(trace.substr(line == std::string::npos ? 1 : line + 2));
}

TEST(ProgramTest, StoppingWhenDecidedEndsTheRunAtTheOutcome) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    // The folder has to exist beforehand: the program refuses a data folder that is missing.
    std::filesystem::create_directory(data);
    // Level 7, the quickest to win, under a limit far beyond its win.
    const ProgramRun run =
        runTidewatch({"--headless", "--offline", "--trace", "--level", "7", "--max-seconds", "300",
                      "--stop-when-decided", "--data-dir", data.string()},
                     folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const double won = stampOf(run.out, "level won: level 7");
    // Stops here when the win was not traced, as the -1 of a missing line would make the
    // comparison below meaningless.
    ASSERT_GT(won, 0.0) << run.out;
    const double stopped = stampOf(run.out, "the mission is decided: stopped there");
    // A missing stop line fails here too: its -1 is more than 1 away from a positive `won`.
    EXPECT_NEAR(stopped, won, 0.05) << run.out;
    EXPECT_EQ(run.out.find("popup shown: winPopup"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("summary: 1 levels won, 0 lost"), std::string::npos) << run.out;
}

// By the times given below, level 3 is played for about 70 - 45 = 25 s, short of the 40 s it
// needs. Changing the limit or the pace of level 2 can move the stored values checked at the end.
TEST(ProgramTest, AHeadlessRunPlaysAMissionAndASecondProcessReadsTheProgressBack) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directory(data);
    // Level 2 is won at about 40 s and level 3 loaded 5 s later; the run ends well before
    // level 3 can be won (about 40 s of play), so the store holds level 3 as current.
    const ProgramRun run = runTidewatch({"--headless", "--offline", "--trace", "--level", "2",
                                         "--max-seconds", "70", "--data-dir", data.string()},
                                        folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // These checks look for each line by itself; the order of the events is not tested.
    EXPECT_NE(run.out.find("scene loaded: Mission (3)"), std::string::npos);
    EXPECT_NE(run.out.find("kill counted: 3 of 3"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("level won: level 2"), std::string::npos);
    EXPECT_NE(run.out.find("popup shown: winPopup"), std::string::npos);
    EXPECT_NE(run.out.find("button pressed: NextLevelBtn"), std::string::npos);
    EXPECT_NE(run.out.find("key stored: currentLevel = 3"), std::string::npos);

    // This test's own process opens the store the program left.
    SettingsStore store(data / "settings.db");
    // The program has already exited, as runTidewatch waits for it, so these values come from the
    // disk. The current level is one past the level won, 2 + 1 = 3, while the other two keys stay
    // at 2.
    EXPECT_EQ(store.getInt(keys::kCurrentLevel), 3);
    EXPECT_EQ(store.getInt(keys::kLevelPassed), 2);
    EXPECT_EQ(store.getInt(keys::kIncreaseCurrentLevel), 2);
}

}  // namespace
}  // namespace tw::test
