// HTTP GET requests over libcurl's multi interface. One HttpClient serves every request of the
// run; the front end calls poll() once a frame and it never blocks. A request is an
// AsyncOperation, so a sequence can simply `co_await` it.
//
//     HttpClient http;
//     std::shared_ptr<HttpRequest> feed = http.get("https://example.com/feed.json");
//     ... each frame: http.poll();
//     if (feed->isDone() && feed->ok()) use(feed->body());
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/async_operation.h"

namespace tw {

class HttpClient;

struct HttpRequestDef {
    int connectTimeoutMs = 5000;         // connecting (name look-up included), milliseconds
    int totalTimeoutMs = 15000;          // the whole transfer, redirects included, milliseconds
    std::size_t maxBodyBytes = 1 << 20;  // a longer body fails the request
    int maxRedirects = 3;                // followed to http and https addresses only; 0: none
};

// One GET. Owned by shared_ptr: when the last reference goes while the transfer is running, the
// transfer is cancelled. Read the results once isDone().
class HttpRequest : public AsyncOperation {
public:
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Stops a running transfer at once: the request is done and failed with error "cancelled".
    // Does nothing once done.
    void cancel();

    // Done with a complete response whose status is 2xx.
    bool ok() const { return isDone() && !failed() && status_ >= 200 && status_ < 300; }
    // HTTP status of the last response (after redirects); 0 when no response arrived.
    int status() const { return status_; }
    // The response body, any bytes; empty when the request failed.
    const std::string& body() const { return body_; }
    // Why the request failed, for the developer log; empty unless failed().
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    HttpRequest(std::string url, const HttpRequestDef& def);

    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* self);
    void fail(std::string why);

    std::string url_;
    HttpRequestDef def_;
    HttpClient* client_ = nullptr;  // set while the transfer runs
    void* easy_ = nullptr;          // the libcurl easy handle while the transfer runs
    std::string body_;
    std::string error_;
    int status_ = 0;
    bool overLimit_ = false;
    std::vector<char> curlError_;
};

class HttpClient {
public:
    HttpClient();
    // Cancels every transfer still running; requests held elsewhere read as cancelled.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of `url`. Anything but a plain http or https address (see isWebAddress) fails
    // at once without touching the network. Never returns null.
    std::shared_ptr<HttpRequest> get(std::string_view url, const HttpRequestDef& def = {});

    // Moves every transfer on as far as it can go without waiting, and finishes those that
    // completed. Call once a frame.
    void poll();

    // Transfers still running.
    std::size_t activeCount() const { return active_.size(); }

private:
    friend class HttpRequest;
    void detach(HttpRequest& request);
    void complete(HttpRequest& request, int result);

    void* multi_ = nullptr;
    std::vector<HttpRequest*> active_;
};

}  // namespace tw
