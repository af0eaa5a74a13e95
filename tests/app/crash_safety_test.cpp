// Killing the game at random moments: tidewatch runs headless with the autopilot (through the
// menus, consent, missions, wins, rate-us and the stores these write) and is sent SIGKILL after
// a random wait; then, over the same data folder, the settings store must pass its integrity
// check and open as it is (nothing moved aside), "Level" and "gunNumber" never go backwards,
// no analytics event is lost and the file still reads, and the game starts again and reaches
// the main menu. TIDEWATCH_KILLS sets the number of kills (a few by default; 200 for a long run).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/settings_store.h"
#include "kits/analytics/analytics_sdk.h"
#include "tests/support/store_integrity.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// Starts tidewatch with `args`, its output going to `output`; the process id, or -1.
pid_t startGame(const std::vector<std::string>& args, const fs::path& output) {
    std::vector<std::string> all{TIDEWATCH_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = -1;
    const int failure =
        posix_spawn(&child, TIDEWATCH_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? child : -1;
}

int waitFor(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// The store's integrity check, before anything else opens the file.
std::string storeIntegrity(const fs::path& file) {
    if (!fs::exists(file)) return "ok";  // killed before the first write
    return integrityOf(file);
}

int killsWanted() {
    const char* text = std::getenv("TIDEWATCH_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 6;
}

// Simulated seconds the killed runs are given: far more than the 5 s of wall time before the
// kill can play even on a fast machine (a headless run plays hundreds of seconds a second).
constexpr const char* kLongRun = "1000000";

TEST(CrashSafety, KillsAtRandomMomentsLoseNothingAndTheGameStartsAgain) {
    TempFolder data;
    const fs::path output = data.path().parent_path() / (data.path().filename().string() + ".out");
    const fs::path store = data.path() / "settings.db";
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> waitMs(50, 5000);
    int level = 0, guns = 0;
    std::size_t events = 0;
    const int kills = killsWanted();
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        const pid_t game =
            startGame({"--headless", "--offline", "--data-dir", data.path(), "--seed",
                       std::to_string(round + 1), "--max-seconds", kLongRun},
                      output);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(rng)));
        kill(game, SIGKILL);
        const int status = waitFor(game);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill\n" << readBytes(output);

        ASSERT_EQ(storeIntegrity(store), "ok");
        {
            SettingsStore settings(store);
            ASSERT_TRUE(settings.isPersistent());
            EXPECT_GE(settings.getInt("Level"), level);
            EXPECT_GE(settings.getInt("gunNumber"), guns);
            level = std::max(level, settings.getInt("Level"));
            guns = std::max(guns, settings.getInt("gunNumber"));
        }
        for (const auto& entry : fs::directory_iterator(data.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << entry.path();
        }
        const std::size_t now =
            readAnalyticsEvents(data.path() / "analytics.jsonl", /*withRotated=*/true).size();
        EXPECT_GE(now, events);
        events = now;

        const pid_t again = startGame({"--headless", "--offline", "--data-dir", data.path(),
                                       "--max-seconds", "0", "--trace", "--no-autopilot"},
                                      output);
        ASSERT_GT(again, 0);
        const int restart = waitFor(again);
        const std::string trace = readBytes(output);
        EXPECT_TRUE(WIFEXITED(restart) && WEXITSTATUS(restart) == 0) << trace;
        EXPECT_NE(trace.find("scene loaded: MainMenu (0)"), std::string::npos) << trace;
    }
    std::printf("crash safety: %d kills survived; highest Level %d, gunNumber %d, %zu events\n",
                kills, level, guns, events);
    std::error_code ignored;
    fs::remove(output, ignored);
}

}  // namespace
}  // namespace tw::test
