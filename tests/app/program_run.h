// Runs the built tidewatch program as a separate process, the way a player's shell would, for
// the tests of tests/app. TIDEWATCH_PATH is the program's path, set by tests/app/CMakeLists.txt.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tw::test {

struct ProgramRun {
    int exitCode = -1;  // -1: not started, or ended by a signal
    std::string out;    // what it printed on standard output
    std::string err;    // and on standard error
};

// Runs the program with `args` and an empty environment; its output and errors pass through
// files of `folder`, which must exist.
inline ProgramRun runTidewatch(const std::vector<std::string>& args,
                               const std::filesystem::path& folder) {
    const std::filesystem::path out = folder / "stdout.txt";
    const std::filesystem::path err = folder / "stderr.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all = {TIDEWATCH_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    char* env[] = {nullptr};
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, TIDEWATCH_PATH, &files, nullptr, argv.data(), env) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    run.out = readBytes(out);
    run.err = readBytes(err);
    return run;
}

}  // namespace tw::test
