// DesktopUrlOpener: addresses handed to the desktop's opener program (xdg-open).
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <utility>

#include "engine/platform/browser.h"
#include "engine/platform/log.h"

extern char** environ;

namespace tw {

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    poll();
}

bool DesktopUrlOpener::open(const std::string& address) {
    poll();
    // posix_spawnp, not fork: safe in a process with other threads (audio, the network).
    // The child's standard input is closed off so that it never reads the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = program_;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        log::warn("browser: cannot start " + program_ + ": " + std::strerror(failure));
        return false;
    }
    running_.push_back(child);
    return true;
}

void DesktopUrlOpener::poll() {
    std::erase_if(running_, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        // ECHILD: someone else collected it (or SIGCHLD is ignored); either way it is gone.
        return result == child || (result < 0 && errno != EINTR);
    });
}

}  // namespace tw
