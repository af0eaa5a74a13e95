// The autopilot plays the game from the screen alone: from an empty store it goes through the
// whole flow to level 8's final popup, winning every level in order, and each level on its own
// is won on five seeds within its clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/settings_store.h"
#include "game/core/level_table.h"
#include "game/core/stored_keys.h"
#include "tests/app/program_run.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The simulated seconds stamped on a trace line ("[  12.34] ...").
double stampOf(const std::string& line) {
    return std::stod(line.substr(1, line.find(']') - 1));
}

int countOf(const std::string& trace, const std::string& text) {
    int n = 0;
    for (std::size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
        ++n;
    return n;
}

TEST(AutopilotFlowTest, FromAnEmptyStoreItWinsEveryLevelInOrderToTheFinalPopup) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directory(data);
    const std::string record = (folder.path() / "flow.twr").string();
    // As the play command runs it headless: no time limit given.
    const ProgramRun run = runTidewatch(
        {"--headless", "--offline", "--trace", "--record", record, "--data-dir", data.string()},
        folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string& trace = run.out;

    // Every level won, in order, none lost.
    std::vector<int> won;
    const std::string wonLine = "level won: level ";
    for (std::size_t at = trace.find(wonLine); at != std::string::npos;
         at = trace.find(wonLine, at + 1))
        won.push_back(trace[at + wonLine.size()] - '0');
    EXPECT_EQ(won, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << trace;
    EXPECT_EQ(trace.find("level lost"), std::string::npos) << trace;

    // What a player sees on the way, through the buttons pressed.
    for (const char* seen :
         {"scene loaded: MainMenu (0)", "popup shown: privacyBox", "button pressed: acceptBtn",
          "button pressed: PlayBtn", "scene loaded: LevelSelection (1)",
          "button pressed: PlayLevelBtn", "scene loaded: WeaponSelection (2)",
          "button pressed: SelectBtn", "scene loaded: Mission (3)", "popup shown: Story",
          "button pressed: StoryPlayBtn", "kill counted: 4 of 4", "kill counted: 3 of 3",
          "kill counted: 5 of 5", "kill counted: 6 of 6", "checkpoint passed: 6",
          "popup shown: winPopup", "popup shown: finalWinPopup"})
        EXPECT_NE(trace.find(seen), std::string::npos) << seen << '\n' << trace;
    EXPECT_EQ(countOf(trace, "button pressed: NextLevelBtn"), 7) << trace;
    // A child looks at a popup a moment before pressing its button.
    {
        double shownAt = -1.0;
        int pressed = 0;
        for (const std::string& line : linesOf(trace)) {
            if (line.find("popup shown: ") != std::string::npos) shownAt = stampOf(line);
            for (const char* button : {"acceptBtn", "StoryPlayBtn", "NextLevelBtn"}) {
                if (line.find(std::string("button pressed: ") + button) == std::string::npos)
                    continue;
                ++pressed;
                EXPECT_GE(stampOf(line) - shownAt, 0.6) << line;
            }
        }
        EXPECT_GE(pressed, 16);
    }
    // The keys the game stores as it goes.
    for (int level = 1; level <= 8; ++level) {
        const std::string key = "key stored: currentLevel = " + std::to_string(level);
        EXPECT_NE(trace.find(key), std::string::npos) << key;
    }
    for (const char* key :
         {"key stored: Privacy = 2", "key stored: Level = 8", "key stored: anim = 2",
          "key stored: SwipeUp = 1", "key stored: hover2 = 2", "key stored: hover3 = 2",
          "key stored: levelPassed = 2", "key stored: gunNumber = 1"})
        EXPECT_NE(trace.find(key), std::string::npos) << key;
    // Accept is the privacy policy only: no consent to adverts picked for the player.
    EXPECT_EQ(trace.find("key stored: ConsentSet"), std::string::npos);

    // It ends at the final popup with the summary.
    const std::vector<std::string> lines = linesOf(trace);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("every level played: the final popup shows"),
              std::string::npos)
        << trace;
    const std::string summary = "summary: 8 levels won, 0 lost, " +
                                std::to_string(countOf(trace, "kill counted")) + " kills in ";
    EXPECT_NE(lines.back().find(summary), std::string::npos) << lines.back();
    EXPECT_LT(stampOf(lines.back()), 1200.0);

    // A second process reads the progress back.
    {
        SettingsStore store(data / "settings.db");
        EXPECT_EQ(store.getInt(keys::kCurrentLevel), 8);
        EXPECT_EQ(store.getInt(keys::kLevelPassed), 2);
        EXPECT_EQ(store.getInt(keys::kHover2), 2);
        EXPECT_EQ(store.getInt(keys::kHover3), 2);
        EXPECT_EQ(store.getInt(keys::kAnim), 2);
        EXPECT_GE(store.getInt(keys::kSwipeUp), 1);
        EXPECT_GE(store.getInt(keys::kGunNumber), 1);
    }

    // The record of the whole flow plays back to the same trace, ending where it ended.
    const ProgramRun replay = runTidewatch({"--replay", record, "--trace"}, folder.path());
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.out, trace);
}

TEST(AutopilotFlowTest, EachLevelIsWonOnFiveSeedsWithinItsClock) {
    TempFolder folder;
    struct Play {
        int level;
        unsigned seed;
        ProgramRun run;
    };
    std::vector<Play> plays;
    for (int level = 1; level <= kLevelCount; ++level) {
        for (unsigned seed = 1; seed <= 5; ++seed)
            plays.push_back({level, seed, {}});
    }
    // A few at a time, each in its own folder.
    const unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (std::size_t first = 0; first < plays.size(); first += jobs) {
        std::vector<std::thread> running;
        for (std::size_t i = first; i < std::min(plays.size(), first + jobs); ++i) {
            running.emplace_back([&folder, &play = plays[i]] {
                const std::filesystem::path own =
                    folder.path() /
                    ("run" + std::to_string(play.level) + "-" + std::to_string(play.seed));
                const std::filesystem::path data = own / "data";
                std::filesystem::create_directories(data);
                const double clock = levelInfo(play.level).seconds;
                // Ended at the outcome; the level's clock (and a little) is only the cap.
                play.run =
                    runTidewatch({"--headless", "--offline", "--trace", "--level",
                                  std::to_string(play.level), "--seed", std::to_string(play.seed),
                                  "--max-seconds", std::to_string(clock + 5.0),
                                  "--stop-when-decided", "--data-dir", data.string()},
                                 own);
            });
        }
        for (std::thread& t : running)
            t.join();
    }
    for (const Play& p : plays) {
        SCOPED_TRACE("level " + std::to_string(p.level) + ", seed " + std::to_string(p.seed));
        ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
        double start = -1.0, wonAt = -1.0;
        for (const std::string& line : linesOf(p.run.out)) {
            if (start < 0.0 && line.find("scene loaded: Mission (3)") != std::string::npos)
                start = stampOf(line);
            if (line.find("level won: level " + std::to_string(p.level)) != std::string::npos)
                wonAt = stampOf(line);
        }
        ASSERT_GE(start, 0.0) << p.run.out;
        ASSERT_GE(wonAt, 0.0) << p.run.out;
        EXPECT_EQ(p.run.out.find("level lost: level " + std::to_string(p.level)), std::string::npos)
            << p.run.out;
        // The clock starts once play begins, after the scene loaded.
        EXPECT_LE(wonAt - start, levelInfo(p.level).seconds) << p.run.out;
        std::printf("level %d seed %u: won in %.1f s of %.0f\n", p.level, p.seed, wonAt - start,
                    static_cast<double>(levelInfo(p.level).seconds));
    }
}

}  // namespace
}  // namespace tw::test
