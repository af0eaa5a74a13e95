// Kills and twin starts on a fresh folder, the way a player's machine treats the game: a store
// killed at any moment while it is being made, or made by two copies at once, keeps every
// write it acknowledged and is never moved aside while SQLite can read it.
//
// The runs are short here; scripts/probe-store runs them long (TW_STORE_PROBE_KILLS and
// TW_STORE_PROBE_TWINS set the counts) and prints the figures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "tests/support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

int countFromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

bool readInt(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

void sleepMicroseconds(long microseconds) {
    timespec wait{microseconds / 1'000'000, (microseconds % 1'000'000) * 1000};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

std::vector<fs::path> movedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos &&
            name.find('-', name.find(".corrupt-") + 9) == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// What the sqlite3 shell makes of a file: "ok" when it opens (recovering a journal beside it)
// and passes its integrity check.
std::string shellVerdict(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        } else {
            verdict = sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
}

struct KillFigures {
    int kills = 0;
    int movedAside = 0;      // runs whose store was moved aside on reopening
    int goodMovedAside = 0;  // of those, stores the sqlite3 shell opens and finds ok
    int lostWrites = 0;      // acknowledged writes missing after reopening
    int runsLosingWrites = 0;
    std::string firstFault;
};

// Forks a writer that makes a new store at `file` and acknowledges each write on a pipe, kills
// it after `delay` microseconds, and reopens the store.
void killOnce(const fs::path& file, long delay, KillFigures& figures) {
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ack[0]);
        SettingsStore store(file);
        store.setInt("Level", 5);
        int zero = 0;
        if (write(ack[1], &zero, sizeof zero) != sizeof zero) _exit(2);
        for (int i = 1; i < 1'000'000; ++i) {
            store.setInt("k" + std::to_string(i), i);
            if (write(ack[1], &i, sizeof i) != sizeof i) _exit(2);
        }
        _exit(0);
    }
    close(ack[1]);
    sleepMicroseconds(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<int> acknowledged;
    for (int value = 0; readInt(ack[0], value);)
        acknowledged.push_back(value);
    close(ack[0]);
    ++figures.kills;

    CaptureStderr();
    int lost = 0;
    {
        SettingsStore store(file);
        for (int i : acknowledged) {
            const std::string key = i == 0 ? "Level" : "k" + std::to_string(i);
            if (store.getInt(key) != (i == 0 ? 5 : i)) ++lost;
        }
    }
    const std::string errors = GetCapturedStderr();
    const std::vector<fs::path> aside = movedAside(file.parent_path());
    if (!aside.empty()) {
        ++figures.movedAside;
        const std::string verdict = shellVerdict(aside.front());
        if (verdict == "ok") ++figures.goodMovedAside;
        if (figures.firstFault.empty()) {
            figures.firstFault = "killed after " + std::to_string(delay) + " us, " +
                                 std::to_string(acknowledged.size()) +
                                 " writes acknowledged; the sqlite3 shell says \"" + verdict +
                                 "\" of the copy moved aside; the store said: " + errors;
        }
    }
    if (lost > 0) {
        figures.lostWrites += lost;
        ++figures.runsLosingWrites;
        if (figures.firstFault.empty()) figures.firstFault = "lost writes; " + errors;
    }
}

// How long a new store takes from fork to its first acknowledged write, in microseconds: the
// kills fall in twice that span, where the file is being made.
long creationMicroseconds() {
    test::TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
    int ack[2];
    if (pipe(ack) != 0) return 5000;
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child == 0) {
        close(ack[0]);
        SettingsStore store(file);
        store.setInt("Level", 5);
        int zero = 0;
        _exit(write(ack[1], &zero, sizeof zero) == sizeof zero ? 0 : 2);
    }
    close(ack[1]);
    int value = 0;
    const bool got = readInt(ack[0], value);
    clock_gettime(CLOCK_MONOTONIC, &end);
    close(ack[0]);
    waitpid(child, nullptr, 0);
    const long spent =
        (end.tv_sec - start.tv_sec) * 1'000'000 + (end.tv_nsec - start.tv_nsec) / 1000;
    return got ? std::max(spent, 200L) : 5000;
}

TEST(SettingsStoreProbe, KillsWhileANewStoreIsMadeLoseNothingAndMoveNothingAside) {
    const int kills = countFromEnvironment("TW_STORE_PROBE_KILLS", 100);
    const long span = 2 * creationMicroseconds();
    std::mt19937 random(20240601u);
    std::uniform_int_distribution<long> delay(0, span);
    KillFigures figures;
    for (int run = 0; run < kills; ++run) {
        test::TempFolder folder;
        killOnce(folder.path() / "settings.db", delay(random), figures);
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::printf(
        "kill probe: %d kills within %ld us of the start, %d moved aside (%d of them good "
        "stores), %d acknowledged writes lost in %d runs\n",
        figures.kills, span, figures.movedAside, figures.goodMovedAside, figures.lostWrites,
        figures.runsLosingWrites);
    EXPECT_EQ(figures.movedAside, 0) << figures.firstFault;
    EXPECT_EQ(figures.lostWrites, 0) << figures.firstFault;
}

// A rollback-mode store holding progress, killed in the middle of a transaction by another
// program (the sqlite3 shell, an earlier build): SQLite rolls the journal back on opening.
TEST(SettingsStoreProbe, AStoreWithAHotRollbackJournalIsRecoveredNotMovedAside) {
    test::TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(
            db,
            "PRAGMA cache_size=2;"
            "CREATE TABLE kv(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;"
            "INSERT INTO kv VALUES('Level', 5), ('gunNumber', 2);"
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
            "  INSERT INTO kv SELECT 'key ' || i || printf('%.200c', 'x'), i FROM n;",
            nullptr, nullptr, nullptr);
        kill(getpid(), SIGKILL);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    ASSERT_GT(fs::file_size(file.string() + "-journal"), 0u);

    CaptureStderr();
    {
        SettingsStore store(file);
        EXPECT_EQ(GetCapturedStderr(), "");
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getInt("Level"), 5);
        EXPECT_EQ(store.getInt("gunNumber"), 2);
        EXPECT_EQ(store.entries().size(), 2u) << "the interrupted transaction was rolled back";
        store.setInt("Level", 6);
    }
    EXPECT_TRUE(movedAside(folder.path()).empty());
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    EXPECT_EQ(shellVerdict(file), "ok");
    EXPECT_EQ(SettingsStore(file).getInt("Level"), 6);
}

struct TwinFigures {
    int starts = 0;
    int runsLosingWrites = 0;  // runs where a copy's write is missing from the file
    int locked = 0;            // copies that logged "database is locked"
    int notSaving = 0;         // copies that ran from memory
    std::string firstFault;
};

// Two copies start at the same moment on a folder that has no store yet; each writes its own
// key and a shared one.
void twinsOnce(const fs::path& folder, TwinFigures& figures) {
    const fs::path file = folder / "settings.db";
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t copies[2];
    for (int id = 0; id < 2; ++id) {
        copies[id] = fork();
        ASSERT_GE(copies[id], 0);
        if (copies[id] == 0) {
            close(go[1]);
            const fs::path errors = folder / ("copy" + std::to_string(id) + ".txt");
            const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(90);
            char byte = 0;
            if (read(go[0], &byte, 1) != 0) _exit(91);  // waits for the other copy
            SettingsStore store(file);
            store.setInt("copy" + std::to_string(id), 1);
            store.setInt("Level", 2 + id);
            _exit(store.isPersistent() ? 0 : 1);
        }
    }
    close(go[0]);
    close(go[1]);  // both copies start now
    int notSaving = 0;
    for (pid_t copy : copies) {
        int status = 0;
        waitpid(copy, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++notSaving;
    }
    ++figures.starts;
    figures.notSaving += notSaving;
    std::string errors;
    for (int id = 0; id < 2; ++id) {
        const std::string said = test::readBytes(folder / ("copy" + std::to_string(id) + ".txt"));
        if (said.find("locked") != std::string::npos) ++figures.locked;
        errors += said;
    }
    SettingsStore store(file);
    const bool kept = store.getInt("copy0") == 1 && store.getInt("copy1") == 1 &&
                      (store.getInt("Level") == 2 || store.getInt("Level") == 3);
    if (!kept || notSaving > 0 || !movedAside(folder).empty()) {
        ++figures.runsLosingWrites;
        if (figures.firstFault.empty()) figures.firstFault = errors;
    }
}

TEST(SettingsStoreProbe, TwoCopiesStartedAtOnceOnANewFolderBothKeepTheirWrites) {
    const int starts = countFromEnvironment("TW_STORE_PROBE_TWINS", 100);
    TwinFigures figures;
    for (int run = 0; run < starts; ++run) {
        test::TempFolder folder;
        twinsOnce(folder.path(), figures);
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::printf(
        "twin probe: %d double starts, %d lost a copy's writes, %d copies saw "
        "\"database is locked\", %d copies ran from memory\n",
        figures.starts, figures.runsLosingWrites, figures.locked, figures.notSaving);
    EXPECT_EQ(figures.runsLosingWrites, 0) << figures.firstFault;
}

}  // namespace
}  // namespace tw
