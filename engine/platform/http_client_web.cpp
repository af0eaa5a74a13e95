// HttpClient in the browser build: each GET is the browser's fetch(), with an AbortController
// for the time limit, cancelling and the size cap. The browser calls back between frames;
// what it reports waits in the client until poll() finishes the request, as on the desktop.
//
// What the browser decides, not the client: the connect and total limits are one (the total);
// redirects are followed by the browser's own rules (http and https only, at most 20), or
// refused when maxRedirects is 0; a server on another origin must allow this page's (CORS).
// Where there is no fetch (node without it), every request fails at once.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/base/assert.h"
#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/platform/web_address.h"

namespace tw {

namespace {

// What the page's fetch reported for one transfer, kept until poll().
struct Arrived {
    bool done = false;
    int status = 0;
    int error = 0;  // 0 none, 1 network or aborted, 2 timed out, 3 over the size cap, 4 redirect
    std::string body;
    double received = 0;
    double expected = -1;
};

// Transfers by id: the browser's callbacks find their request here, or nothing once it was
// cancelled (and then only free what they brought).
std::unordered_map<int, Arrived>& arrivals() {
    static std::unordered_map<int, Arrived> table;
    return table;
}

int nextId = 1;

// clang-format off
EM_JS(int, twFetchStart, (int id, const char* url, int timeoutMs, double maxBytes,
                          int followRedirects), {
    if (typeof fetch !== "function" || typeof AbortController !== "function") return 0;
    var ctrl = new AbortController();
    var state = { ctrl: ctrl, timedOut: false };
    Module.twFetches = Module.twFetches || {};
    Module.twFetches[id] = state;
    var timer = setTimeout(function() { state.timedOut = true; ctrl.abort(); }, timeoutMs);
    var report = function(status, error, bytes) {
        clearTimeout(timer);
        if (!Module.twFetches[id]) return;  // cancelled
        delete Module.twFetches[id];
        var size = bytes ? bytes.length : 0;
        if (size) {
            var at = _twFetchBody(id, size);
            HEAPU8.set(bytes, at);  // HEAPU8 read after the memory may have grown
        }
        _twFetchDone(id, status, error);
    };
    fetch(UTF8ToString(url), { signal: ctrl.signal, credentials: "omit",
                               redirect: followRedirects ? "follow" : "error" })
        .then(function(response) {
            var expected = Number(response.headers.get("Content-Length") || -1);
            if (expected > maxBytes) { ctrl.abort(); report(response.status, 3, null); return; }
            var reader = response.body.getReader();
            var chunks = [];
            var received = 0;
            var pump = function() {
                return reader.read().then(function(part) {
                    if (part.done) {
                        var all = new Uint8Array(received);
                        var at = 0;
                        chunks.forEach(function(c) { all.set(c, at); at += c.length; });
                        report(response.status, 0, all);
                        return;
                    }
                    received += part.value.length;
                    if (received > maxBytes) { ctrl.abort(); report(response.status, 3, null); return; }
                    chunks.push(part.value);
                    if (Module.twFetches[id]) _twFetchProgress(id, received, expected);
                    return pump();
                });
            };
            return pump();
        })
        .catch(function(e) {
            report(0, state.timedOut ? 2 : (followRedirects ? 1 : 4), null);
        });
    return 1;
});

EM_JS(void, twFetchCancel, (int id), {
    var state = Module.twFetches && Module.twFetches[id];
    if (!state) return;
    delete Module.twFetches[id];
    state.ctrl.abort();
});
// clang-format on

}  // namespace

}  // namespace tw

// Called by the page's fetch, between frames, for live transfers only: room for the body, which
// the page then copies in, and the end of the transfer.
extern "C" EMSCRIPTEN_KEEPALIVE char* twFetchBody(int id, int size) {
    std::string& body = tw::arrivals()[id].body;
    body.resize(static_cast<std::size_t>(size));
    return body.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void twFetchDone(int id, int status, int error) {
    auto& table = tw::arrivals();
    if (auto it = table.find(id); it != table.end()) {
        it->second.done = true;
        it->second.status = status;
        it->second.error = error;
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void twFetchProgress(int id, double received, double expected) {
    auto& table = tw::arrivals();
    if (auto it = table.find(id); it != table.end()) {
        it->second.received = received;
        it->second.expected = expected;
    }
}

namespace tw {

HttpRequest::HttpRequest(std::string url, const HttpRequestDef& def)
    : url_(std::move(url)), def_(def) {}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    while (!active_.empty())
        active_.back()->cancel();
}

std::shared_ptr<HttpRequest> HttpClient::get(std::string_view url, const HttpRequestDef& def) {
    TW_ASSERT(def.connectTimeoutMs > 0 && def.totalTimeoutMs > 0, "timeouts must be positive");
    TW_ASSERT(def.maxRedirects >= 0, "maxRedirects must not be negative");
    TW_ASSERT(def.maxBodyBytes > 0, "maxBodyBytes must be positive");

    std::shared_ptr<HttpRequest> request(new HttpRequest(std::string(url), def));
    if (!isWebAddress(url)) {
        request->fail("not a plain http or https address");
        return request;
    }
    const int id = nextId++;
    arrivals()[id] = Arrived{};
    if (twFetchStart(id, request->url_.c_str(), def.totalTimeoutMs,
                     static_cast<double>(def.maxBodyBytes), def.maxRedirects > 0 ? 1 : 0) == 0) {
        arrivals().erase(id);
        request->fail("this browser has no fetch");
        return request;
    }
    // The transfer's id stands where the desktop keeps libcurl's handle.
    request->easy_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
    request->client_ = this;
    active_.push_back(request.get());
    return request;
}

void HttpClient::poll() {
    // Finishing a request may run code that starts or cancels others: walk a copy.
    const std::vector<HttpRequest*> running = active_;
    for (HttpRequest* request : running) {
        if (std::find(active_.begin(), active_.end(), request) == active_.end()) continue;
        const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(request->easy_));
        Arrived& arrived = arrivals()[id];
        if (!arrived.done) {
            if (arrived.expected > 0) {
                request->setProgress(static_cast<float>(arrived.received / arrived.expected));
            }
            continue;
        }
        complete(*request, 0);
    }
}

void HttpClient::complete(HttpRequest& request, int /*result*/) {
    const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(request.easy_));
    Arrived arrived = std::move(arrivals()[id]);
    detach(request);
    request.status_ = arrived.status;
    switch (arrived.error) {
        case 0:
            request.body_ = std::move(arrived.body);
            request.finish(false);
            break;
        case 2:
            request.fail("timed out after " + std::to_string(request.def_.totalTimeoutMs) + " ms");
            break;
        case 3:
            request.fail("the body is longer than " + std::to_string(request.def_.maxBodyBytes) +
                         " bytes");
            break;
        case 4:
            request.fail("no response, or a redirect where none may be followed");
            break;
        default:
            request.fail("no response (the network, or a server that does not allow this page)");
            break;
    }
}

void HttpClient::detach(HttpRequest& request) {
    const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(request.easy_));
    twFetchCancel(id);
    arrivals().erase(id);
    request.easy_ = nullptr;
    request.client_ = nullptr;
    active_.erase(std::find(active_.begin(), active_.end(), &request));
}

}  // namespace tw
