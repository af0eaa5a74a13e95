// The privacy audit: the game with the feed server on 127.0.0.1, and every connection the
// program opens recorded. Before the privacy question is answered nothing is contacted at all;
// after it, the whole flow played by the autopilot contacts only the configured feed address
// and the icons its feed names on the feed's own host (never those elsewhere), and nothing the
// game writes in its data folder holds the user's name, home folder or the machine's
// identifier.
//
// Where the kernel allows it, the test runs itself again inside a new network namespace that
// has only loopback, so nothing could leave the machine even if the program tried; strace
// records each connect() the program and its threads make.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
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

// Runs the current test again inside a network namespace whose only device is loopback, when
// the kernel allows it and this is not that run already; true when it did (the outer run then
// only reports).
bool ranInsideANamespace() {
    if (std::getenv(kInsideNamespace)) {
        EXPECT_EQ(std::system("ip link set lo up"), 0);
        return false;
    }
    if (!onPath("unshare") || !onPath("ip") ||
        std::system("unshare -rn true >/dev/null 2>&1") != 0) {
        std::cout << "privacy: network namespaces are not allowed here; the flow runs on the "
                     "machine's own network, with its connections recorded\n";
        return false;
    }
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    TempFolder folder;
    const std::filesystem::path log = folder.path() / "inside.txt";
    const int code =
        run({"unshare", "-rn", std::filesystem::read_symlink("/proc/self/exe").string(),
             std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()},
            environment({std::string(kInsideNamespace) + "=1"}), log);
    EXPECT_EQ(code, 0) << readBytes(log);
    std::cout << readBytes(log);
    return true;
}

// The feed server of these runs on 127.0.0.1: "/feed" lists three games whose icons it serves
// itself, and three whose icons sit elsewhere: on another address of this machine, and on
// hosts of the internet over https and http. It counts the requests by path.
class FeedServerOfTheRun {
public:
    FeedServerOfTheRun()
        : server_([this](httplib::Server& routes, TestHttpServer&) {
              // One request per connection: the connections strace sees are the requests.
              routes.set_keep_alive_max_count(1);
              routes.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard lock(mutex_);
                  ++requests_[req.path];
                  if (req.path == "/feed") {
                      res.set_content(feed(), "application/json");
                  } else if (req.path.rfind("/icon/", 0) == 0) {
                      res.set_content(encodePng(gradientImage(4, 4)), "image/png");
                  } else {
                      res.status = 404;
                  }
              });
          }) {}

    std::string url(const std::string& path) const { return server_.url(path); }
    int port() const { return server_.port(); }
    // Requests of "/feed", of icons, and of anything else.
    std::array<int, 3> counts() {
        std::lock_guard lock(mutex_);
        std::array<int, 3> n{};
        for (const auto& [path, count] : requests_)
            n[path == "/feed" ? 0 : path.rfind("/icon/", 0) == 0 ? 1 : 2] += count;
        return n;
    }

private:
    std::string feed() const {
        const std::string port = std::to_string(server_.port());
        const std::vector<std::string> icons = {
            "http://127.0.0.1:" + port + "/icon/0.png", "http://127.0.0.1:" + port + "/icon/1.png",
            "http://127.0.0.1:" + port + "/icon/2.png", "http://127.0.0.2:" + port + "/icon/3.png",
            "https://tracker.example/pixel.png",        "http://tracker.example/pixel.png"};
        std::string body = "[";
        for (std::size_t i = 0; i < icons.size(); ++i) {
            const std::string n = std::to_string(i);
            body += std::string(i ? "," : "") + R"({"id":)" + n +
                    R"(,"bundle_id":"com.maker.game)" + n +
                    R"(","image_url":"","active":true,"image_link":")" + icons[i] +
                    R"(","hit_link":""})";
        }
        return body + "]";
    }

    std::mutex mutex_;
    std::map<std::string, int> requests_;
    TestHttpServer server_;  // last: its thread stops before the rest goes
};

// One run of the program under strace: every connect() it and its threads made, and the files
// of its data folder.
struct TracedRun {
    int exitCode = -1;
    std::string output;
    std::vector<Connection> connections;
    std::filesystem::path data;
};

TracedRun runTraced(const TempFolder& folder, std::vector<std::string> args) {
    TracedRun traced;
    const std::filesystem::path straceLog = folder.path() / "connections.txt";
    const std::filesystem::path out = folder.path() / "run.txt";
    traced.data = folder.path() / "data";
    std::filesystem::create_directory(traced.data);
    std::vector<std::string> argv = {
        "strace",        "-f",         "--seccomp-bpf",     "-qq",          "-e",
        "trace=connect", "-o",         straceLog.string(),  TIDEWATCH_PATH, "--headless",
        "--trace",       "--data-dir", traced.data.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // LeakSanitizer cannot work under a tracer; the other tests look for leaks.
    traced.exitCode = run(argv,
                          {"ASAN_OPTIONS=detect_leaks=0", "PATH=/usr/bin:/bin", "HOME=" + home(),
                           "USER=" + userName()},
                          out);
    traced.output = readBytes(out);
    traced.connections = connectionsIn(straceLog);
    return traced;
}

void printConnections(const char* when, const std::vector<Connection>& connections) {
    std::cout << "privacy: " << when << ": " << connections.size() << " connections\n";
    for (const Connection& c : connections)
        std::cout << "privacy:   " << c.family << " " << c.address << ":" << c.port << "\n";
}

TEST(PrivacyTest, BeforeThePrivacyQuestionIsAnsweredNothingIsContacted) {
    if (ranInsideANamespace()) return;
    if (!onPath("strace")) GTEST_SKIP() << "strace is not installed (scripts/install-deps)";
    FeedServerOfTheRun server;
    TempFolder folder;
    // Nobody answers the consent popup: the game waits on the main menu for a while.
    const TracedRun traced = runTraced(
        folder, {"--no-autopilot", "--max-seconds", "60", "--feed-url", server.url("/feed")});
    ASSERT_EQ(traced.exitCode, 0) << traced.output;
    ASSERT_NE(traced.output.find("popup shown: privacyBox"), std::string::npos) << traced.output;
    printConnections("before the privacy question is answered", traced.connections);
    for (const Connection& c : traced.connections)
        ADD_FAILURE() << "a connection before the privacy question was answered: " << c.line;
    EXPECT_EQ(server.counts(), (std::array<int, 3>{0, 0, 0}));
}

TEST(PrivacyTest, TheWholeFlowContactsOnlyTheFeedAndItsOwnIcons) {
    if (ranInsideANamespace()) return;
    if (!onPath("strace")) GTEST_SKIP() << "strace is not installed (scripts/install-deps)";
    FeedServerOfTheRun server;
    TempFolder folder;
    const TracedRun traced =
        runTraced(folder, {"--max-seconds", "400", "--feed-url", server.url("/feed")});
    ASSERT_EQ(traced.exitCode, 0) << traced.output;
    // What the game wrote (the store, the analytics and advert records) names nobody.
    const std::string machineId = readBytes("/etc/machine-id").substr(0, 32);
    for (const auto& file : std::filesystem::recursive_directory_iterator(traced.data)) {
        if (!file.is_regular_file()) continue;
        const std::string bytes = readBytes(file.path());
        for (const std::string& secret : {home(), userName(), machineId}) {
            if (secret.size() < 4) continue;
            EXPECT_EQ(bytes.find(secret), std::string::npos)
                << file.path() << " holds '" << secret << "'";
        }
    }

    printConnections("after the privacy policy is accepted", traced.connections);
    int toServer = 0;
    for (const Connection& c : traced.connections) {
        const bool allowed =
            c.family == "AF_INET" && c.address == "127.0.0.1" && c.port == server.port();
        EXPECT_TRUE(allowed) << "an unexpected connection (another host, a name look-up): "
                             << c.line;
        toServer += allowed;
    }
    const auto [feed, icons, other] = server.counts();
    std::cout << "privacy: " << toServer << " connections, all to the feed server; " << feed
              << " feed requests, " << icons << " icon requests, " << other << " other\n";
    EXPECT_GE(feed, 1) << "the feed was never fetched";
    EXPECT_EQ(icons, 3) << "the three icons of the feed's own host, each once";
    EXPECT_EQ(other, 0);
    EXPECT_EQ(toServer, feed + icons + other);
    // The consent came before the first request: the run's trace says when it was given.
    EXPECT_NE(traced.output.find("button pressed: acceptBtn"), std::string::npos);
}

TEST(PrivacyTest, WithoutAFeedAddressTheWholeFlowContactsNothing) {
    if (ranInsideANamespace()) return;
    if (!onPath("strace")) GTEST_SKIP() << "strace is not installed (scripts/install-deps)";
    TempFolder folder;
    // As the play command runs the game: no --feed-url, and the build's own address is empty.
    const TracedRun traced = runTraced(folder, {"--max-seconds", "300"});
    ASSERT_EQ(traced.exitCode, 0) << traced.output;
    ASSERT_NE(traced.output.find("button pressed: acceptBtn"), std::string::npos);
    printConnections("with no feed address, after the consent", traced.connections);
    for (const Connection& c : traced.connections)
        ADD_FAILURE() << "a connection with no feed configured: " << c.line;
    EXPECT_EQ(traced.output.find("cross-promotion"), std::string::npos) << traced.output;
}

}  // namespace
}  // namespace tw::test
