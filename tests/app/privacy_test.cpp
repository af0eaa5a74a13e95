// The privacy audit: the whole flow of the game, played by the autopilot, with the feed
// server on 127.0.0.1, and every connection the program opens recorded. Only the configured
// feed address and the icon addresses its feed names may be contacted, and nothing the game
// writes in its data folder holds the user's name, home folder or the machine's identifier.
//
// Where the kernel allows it, the test runs itself again inside a new network namespace that
// has only loopback, so nothing could leave the machine even if the program tried; strace
// records each connect() the program and its threads make.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/image_decoder.h"
#include "tests/engine/platform/test_images.h"
#include "tests/engine/platform/test_servers.h"
#include "tests/support/temp_folder.h"

namespace tw::test {
namespace {

constexpr const char* kInsideNamespace = "TIDEWATCH_PRIVACY_NETNS";

// Runs `argv` (searched on PATH) with `env`, output to `log`; the exit code, -1 when it
// could not start or was killed.
int run(std::vector<std::string> argv, std::vector<std::string> env,
        const std::filesystem::path& log) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<char*> args, envs;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& e : env)
        envs.push_back(e.data());
    envs.push_back(nullptr);
    pid_t pid = 0;
    int code = -1;
    if (posix_spawnp(&pid, args[0], &files, nullptr, args.data(), envs.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&files);
    return code;
}

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The environment passed on to the programs the test starts, with `extra` added.
std::vector<std::string> environment(std::vector<std::string> extra) {
    for (const char* name : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* v = std::getenv(name)) extra.push_back(std::string(name) + "=" + v);
    }
    return extra;
}

// The user's home folder and name, as the program's environment gives them.
std::string home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : "/home/tidewatch-tester";
}
std::string userName() {
    const char* u = std::getenv("USER");
    return u && *u ? u : "tidewatch-tester";
}

// One connect() that strace saw: the address family and where it went.
struct Connection {
    std::string family;  // "AF_INET", "AF_INET6", "AF_UNIX", ...
    std::string address;
    int port = 0;
    std::string line;
};

std::vector<Connection> connectionsIn(const std::filesystem::path& straceLog) {
    static const std::regex call(R"(connect\(\d+, \{sa_family=(\w+))");
    static const std::regex port(R"(htons\((\d+)\))");
    static const std::regex address(R"((?:inet_addr|inet_pton)\((?:AF_INET6, )?"([^"]+)\")");
    static const std::regex path(R"(sun_path=\"([^"]*)\")");
    std::vector<Connection> found;
    std::ifstream in(straceLog);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, call)) continue;
        Connection c{m[1], {}, 0, line};
        if (std::regex_search(line, m, port)) c.port = std::stoi(m[1]);
        if (std::regex_search(line, m, address) || std::regex_search(line, m, path))
            c.address = m[1];
        found.push_back(c);
    }
    return found;
}

TEST(PrivacyTest, TheWholeFlowContactsOnlyTheFeedAndItsIcons) {
    const bool inside = std::getenv(kInsideNamespace) != nullptr;
    if (!inside && onPath("unshare") && onPath("ip") &&
        std::system("unshare -rn true >/dev/null 2>&1") == 0) {
        // Again, in a network namespace whose only device is loopback.
        TempFolder folder;
        const std::filesystem::path log = folder.path() / "inside.txt";
        const int code =
            run({"unshare", "-rn", std::filesystem::read_symlink("/proc/self/exe").string(),
                 "--gtest_filter=PrivacyTest.*"},
                environment({std::string(kInsideNamespace) + "=1"}), log);
        EXPECT_EQ(code, 0) << readBytes(log);
        std::cout << readBytes(log);
        return;
    }
    if (inside) {
        ASSERT_EQ(std::system("ip link set lo up"), 0);
    } else {
        std::cout << "privacy: network namespaces are not allowed here; the flow runs on the "
                     "machine's own network, with its connections recorded\n";
    }
    if (!onPath("strace")) GTEST_SKIP() << "strace is not installed (scripts/install-deps)";

    std::mutex mutex;
    std::map<std::string, int> requests;  // path -> count
    int port = 0;
    TestHttpServer server([&](httplib::Server& routes, TestHttpServer&) {
        // One request per connection: the connections strace sees are the requests counted.
        routes.set_keep_alive_max_count(1);
        routes.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++requests[req.path];
            if (req.path == "/feed") {
                std::string body = "[";
                for (int i = 0; i < 3; ++i) {
                    const std::string n = std::to_string(i);
                    body += std::string(i ? "," : "") + R"({"id":)" + n +
                            R"(,"bundle_id":"com.maker.game)" + n +
                            R"(","image_url":"","active":true,"image_link":"http://127.0.0.1:)" +
                            std::to_string(port) + "/icon/" + n + R"(.png","hit_link":""})";
                }
                res.set_content(body + "]", "application/json");
            } else if (req.path.rfind("/icon/", 0) == 0) {
                res.set_content(encodePng(gradientImage(4, 4)), "image/png");
            } else {
                res.status = 404;
            }
        });
    });
    port = server.port();

    TempFolder folder;
    const std::filesystem::path straceLog = folder.path() / "connections.txt";
    const std::filesystem::path out = folder.path() / "run.txt";
    std::filesystem::create_directory(folder.path() / "data");
    // LeakSanitizer cannot work under a tracer; the other tests look for leaks.
    const int code =
        run({"strace", "-f", "--seccomp-bpf", "-qq", "-e", "trace=connect", "-o",
             straceLog.string(), TIDEWATCH_PATH, "--headless", "--trace", "--max-seconds", "400",
             "--feed-url", server.url("/feed"), "--data-dir", (folder.path() / "data").string()},
            {"ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin", "HOME=" + home(),
             "USER=" + userName()},
            out);
    ASSERT_EQ(code, 0) << readBytes(out);
    // What the game wrote (the store, the analytics and advert records) names nobody.
    const std::string machineId = readBytes("/etc/machine-id").substr(0, 32);
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder.path() / "data")) {
        if (!file.is_regular_file()) continue;
        const std::string bytes = readBytes(file.path());
        for (const std::string& secret : {home(), userName(), machineId}) {
            if (secret.size() < 4) continue;
            EXPECT_EQ(bytes.find(secret), std::string::npos)
                << file.path() << " holds '" << secret << "'";
        }
    }

    int feed = 0, icons = 0, other = 0;
    {
        std::lock_guard lock(mutex);
        for (const auto& [path, n] : requests) {
            (path == "/feed" ? feed : path.rfind("/icon/", 0) == 0 ? icons : other) += n;
        }
    }
    int toServer = 0;
    for (const Connection& c : connectionsIn(straceLog)) {
        const bool allowed =
            c.family == "AF_INET" && c.address == "127.0.0.1" && c.port == server.port();
        EXPECT_TRUE(allowed) << "an unexpected connection: " << c.line;
        toServer += allowed;
    }
    std::cout << "privacy: " << toServer << " connections, all to the feed server; " << feed
              << " feed requests, " << icons << " icon requests, " << other << " other\n";
    EXPECT_GE(feed, 1) << "the feed was never fetched";
    EXPECT_GE(icons, 1) << "no icon of the feed was fetched";
    EXPECT_EQ(other, 0);
    EXPECT_EQ(toServer, feed + icons + other);
}

}  // namespace
}  // namespace tw::test
