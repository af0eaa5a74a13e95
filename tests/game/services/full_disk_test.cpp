// A full disk while the game runs: every write to the settings store and the analytics file
// fails. The game goes on with the values in memory, the developer log says so once per file,
// and what was saved before is all still there afterwards.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/settings_store.h"
#include "game/core/game_constants.h"
#include "game/services/analytics_script.h"
#include "kits/analytics/analytics_sdk.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/store_integrity.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Plays in a child process whose files may not grow past what the analytics file holds now
// plus a few bytes (RLIMIT_FSIZE, the same refusal a full disk gives): the write-ahead log and
// the event file take a cut-off write or none. Returns the child's log; `played` tells whether
// it ran every frame with its changes kept in memory.
std::string playOnAFullDisk(const fs::path& folder, bool& played) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const auto eventsSize = fs::file_size(folder / "analytics.jsonl");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (dup2(pipeEnds[1], STDERR_FILENO) < 0) _exit(3);
        signal(SIGXFSZ, SIG_IGN);
        Runtime runtime(RuntimeTest::makeDef(folder));
        runtime.settings();  // opened before the disk fills, as at the game's start
        rlimit full{};
        getrlimit(RLIMIT_FSIZE, &full);
        full.rlim_cur = eventsSize + 10;
        if (setrlimit(RLIMIT_FSIZE, &full) != 0) _exit(4);
        runtime.sceneList().add("play", [](Scene& scene) {
            scene.create("analytics").addComponent<AnalyticsScript>();  // one event at start
        });
        runtime.loadScene(0);
        bool kept = true;
        for (int frame = 0; frame < 100; ++frame) {
            prefs::setInt(gameConstants::Level, 6 + frame % 3);
            gameConstants::unlockGun(3);
            errno = 0;  // what the calls before left: the failure must not be told from it
            runtime.system<AnalyticsSdk>().designEvent("frame", static_cast<float>(frame));
            runtime.run(1, 0.02f);
            kept = kept && prefs::getInt(gameConstants::Level) == 6 + frame % 3 &&
                   prefs::getInt(gameConstants::gun) == 3;
        }
        _exit(kept ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string log;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        log.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    played = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return log;
}

TEST(FullDisk, TheGameKeepsPlayingSaysSoOnceAndLosesNothingStored) {
    const TempFolder temp;
    const fs::path& folder = temp.path();
    {
        Runtime runtime(RuntimeTest::makeDef(folder));
        runtime.settings().setInt("Level", 5);
        runtime.settings().setInt("gunNumber", 2);
        runtime.settings().setInt("currentLevel", 4);
        AnalyticsSdk& events = runtime.system<AnalyticsSdk>();
        events.initialize();
        events.designEvent("eventName", 50);
    }

    bool played = false;
    const std::string log = playOnAFullDisk(folder, played);
    EXPECT_TRUE(played) << "the game stopped, or lost a change for the session\n" << log;
    EXPECT_EQ(count(log, "tidewatch: error: settings: could not save"), 1u) << log;
    EXPECT_EQ(count(log, "tidewatch: error: analytics: writing to"), 1u) << log;
    // The reason is the refused write's own (the file may grow no more), not a stale errno.
    EXPECT_EQ(count(log, "failed: Success"), 0u) << log;
    EXPECT_EQ(count(log, "failed: File too large"), 1u) << log;
    EXPECT_EQ(count(log, "tidewatch: error:"), 2u) << log;

    const fs::path file = folder / "settings.db";
    EXPECT_EQ(integrityOf(file), "ok");
    {
        SettingsStore store(file);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getInt("Level"), 5);
        EXPECT_EQ(store.getInt("gunNumber"), 2);
        EXPECT_EQ(store.getInt("currentLevel"), 4);
    }
    const std::vector<AnalyticsEvent> events = readAnalyticsEvents(folder / "analytics.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().name, "eventName");
    EXPECT_EQ(events.front().value, 50.0f);
    EXPECT_EQ(events.size(), 1u) << "no event fits on the full disk";

    // With room again the next event starts on a line of its own, after the cut-off one.
    {
        Runtime runtime(RuntimeTest::makeDef(folder));
        AnalyticsSdk& sdk = runtime.system<AnalyticsSdk>();
        sdk.initialize();
        sdk.designEvent("eventName", 51);
    }
    const std::vector<AnalyticsEvent> after = readAnalyticsEvents(folder / "analytics.jsonl");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after.back().value, 51.0f);
}

}  // namespace
}  // namespace tw::test
