// The program started on a data folder it cannot save in: a read-only folder (another account
// runs the game, a disk remounted read-only), a path too long to open, a folder that is a link
// to another owner's folder. It starts and plays each time, says once that progress will not be
// saved, and leaves what is on the disk as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

struct PlayerRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program with `args` and an empty environment, as the "nobody" account when
// `unprivileged` and this process is root (root writes anywhere). Output passes through files
// of `scratch`, which everyone may write.
PlayerRun runAsPlayer(const std::vector<std::string>& args, const fs::path& scratch,
                      bool unprivileged) {
    const fs::path out = scratch / "stdout.txt";
    const fs::path err = scratch / "stderr.txt";
    std::vector<std::string> all = {TIDEWATCH_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(90);
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(91);
        char* env[] = {nullptr};
        execve(TIDEWATCH_PATH, argv.data(), env);
        _exit(92);
    }
    int status = 0;
    PlayerRun run;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = readBytes(out);
    run.err = readBytes(err);
    return run;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

const std::vector<std::string> kPlay = {"--headless", "--offline",     "--trace", "--level",
                                        "2",          "--max-seconds", "20"};

// It played: the mission loaded and ran to the time limit.
void expectPlayedAndSaidOnce(const PlayerRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("scene loaded: Mission (3)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("time limit reached"), std::string::npos) << run.out;
    EXPECT_EQ(count(run.err, "progress will not be saved"), 1) << run.err;
    EXPECT_EQ(count(run.err, "\n"), 1) << run.err;
}

TEST(DataFolderRunTest, AReadOnlyFolderStartsAndPlaysFromTheSavedProgress) {
    TempFolder scratch;
    ASSERT_EQ(chmod(scratch.path().c_str(), 0777), 0);
    const fs::path data = scratch.path() / "data";
    fs::create_directory(data);
    { SettingsStore(data / "settings.db").setInt("currentLevel", 5); }
    const std::string before = readBytes(data / "settings.db");
    ASSERT_EQ(chmod(data.c_str(), 0555), 0);
    std::vector<std::string> args = kPlay;
    args.insert(args.end(), {"--data-dir", data.string()});
    const PlayerRun run = runAsPlayer(args, scratch.path(), true);
    chmod(data.c_str(), 0755);
    expectPlayedAndSaidOnce(run);
    EXPECT_TRUE(readBytes(data / "settings.db") == before);
    EXPECT_EQ(SettingsStore(data / "settings.db").getInt("currentLevel"), 5);
}

TEST(DataFolderRunTest, AFolderTooLongToOpenStartsAndPlays) {
    TempFolder scratch;
    // Folders whose whole path is just short of the system's limit: the store's file name
    // takes it past.
    fs::path deep = scratch.path();
    const std::string part(200, 'd');
    while (deep.string().size() + part.size() + 1 < PATH_MAX - 8)
        deep /= part;
    std::error_code ec;
    fs::create_directories(deep, ec);
    ASSERT_FALSE(ec) << ec.message();
    std::vector<std::string> args = kPlay;
    args.insert(args.end(), {"--data-dir", deep.string()});
    const PlayerRun run = runAsPlayer(args, scratch.path(), false);
    expectPlayedAndSaidOnce(run);
    EXPECT_NE(run.err.find("settings.db"), std::string::npos) << run.err;
}

TEST(DataFolderRunTest, AFolderLinkedToAnotherOwnersFolderIsRefusedInOneLine) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another owner";
    TempFolder scratch;
    const fs::path theirs = scratch.path() / "theirs";
    fs::create_directory(theirs);
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    fs::create_symlink(theirs, scratch.path() / "data");
    std::vector<std::string> args = kPlay;
    args.insert(args.end(), {"--data-dir", (scratch.path() / "data").string()});
    const PlayerRun run = runAsPlayer(args, scratch.path(), false);
    expectPlayedAndSaidOnce(run);
    EXPECT_NE(run.err.find("is a link to a folder of another owner"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(theirs));
}

}  // namespace
}  // namespace tw::test
