// Servers on 127.0.0.1 for the HTTP client's tests: a real HTTP server with routes set up by the
// test, a server that answers any connection with fixed raw bytes, and a port that refuses.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace tw::test {

// A socket on 127.0.0.1, bound to a free port; listening only when asked.
inline int boundSocket(int& port, bool listening) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        (listening && listen(fd, 16) != 0) ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot open a test socket");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// A port that is bound but not listening: connections to it are refused, and nobody else can
// take it while this lives.
class RefusingPort {
public:
    RefusingPort() : fd_(boundSocket(port_, false)) {}
    ~RefusingPort() { close(fd_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int port_ = 0;
    int fd_;
};

// Reads each connection's request, then writes `reply` and closes the connection.
class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply)
        : reply_(std::move(reply)),
          listener_(boundSocket(port_, true)),
          thread_([this] { serve(); }) {}
    ~RawReplyServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    RawReplyServer(const RawReplyServer&) = delete;
    RawReplyServer& operator=(const RawReplyServer&) = delete;

    int port() const { return port_; }
    // Connections accepted so far.
    int connections() const { return connections_; }

private:
    void serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 10) <= 0) continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            ++connections_;
            std::string request;
            char buffer[1024];
            while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
                pollfd readable{client, POLLIN, 0};
                if (::poll(&readable, 1, 10) <= 0) continue;
                const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    std::string reply_;
    int port_ = 0;
    int listener_;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// A cpp-httplib server on its own thread. Routes are set up before it starts listening.
// Handlers that must outlast a client's timeout wait on holdUntilReleased(), which the
// destructor releases, so a test never waits for a sleeping handler.
class TestHttpServer {
public:
    explicit TestHttpServer(const std::function<void(httplib::Server&, TestHttpServer&)>& routes) {
        routes(server_, *this);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind the test HTTP server");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that is already running.
        for (int i = 0; i < 1000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!server_.is_running()) throw std::runtime_error("the test HTTP server did not start");
    }
    ~TestHttpServer() {
        release();
        server_.stop();
        thread_.join();
    }
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Blocks the calling handler until release() (at most 10 s).
    void holdUntilReleased() {
        std::unique_lock lock(mutex_);
        ++held_;
        heldChanged_.notify_all();
        heldChanged_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        heldChanged_.notify_all();
    }
    // Handlers blocked in holdUntilReleased() so far.
    int heldHandlers() {
        std::lock_guard lock(mutex_);
        return held_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable heldChanged_;
    int held_ = 0;
    bool released_ = false;
};

}  // namespace tw::test
