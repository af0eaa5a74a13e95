/*
 * Runs HTTP GETs side by side on one libcurl multi handle. get() checks the address and queues an
 * easy handle; the transfer then advances in poll(), where libcurl calls onWrite() to fill the
 * body and complete() settles what has ended. A running request sits in active_ with easy_ and
 * client_ set, and detach() undoes all three together. Both active_ and libcurl hold plain
 * pointers, so a request must be detached before it is destroyed.
 */
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/base/assert.h"
#include "engine/platform/log.h"
#include "engine/platform/web_address.h"

namespace tw {

namespace {

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            log::error("http: libcurl failed to initialise");
        }
    });
}

}  // namespace

HttpRequest::HttpRequest(std::string url, const HttpRequestDef& def)
    : url_(std::move(url)), def_(def), curlError_(CURL_ERROR_SIZE, '\0') {}

// Appends what arrived; past the size cap it returns a short count, which makes libcurl abort
// the transfer. Needed even with CURLOPT_MAXFILESIZE, which only sees a declared length.
std::size_t HttpRequest::onWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<HttpRequest*>(self);
    const std::size_t bytes = size * count;
    // The subtraction cannot wrap, since the body never grows past the cap. With a cap of 10 and 8
    // bytes held, 2 more fit exactly, while 3 are refused and the body stays at 8.
    if (bytes > request.def_.maxBodyBytes - request.body_.size()) {
        request.overLimit_ = true;
        return 0;
    }
    request.body_.append(data, bytes);
    return bytes;
}

HttpClient::HttpClient() {
    initCurlOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) log::error("http: libcurl gave no multi handle; requests will fail");
}

HttpClient::~HttpClient() {
    // Each cancel() has to take its request out of active_, or this loop would not end. libcurl
    // wants the easy handles removed before the multi handle is cleaned up.
    while (!active_.empty())
        active_.back()->cancel();
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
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
    CURL* easy = multi_ != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        request->fail("libcurl could not start a transfer");
        return request;
    }

    bool set = true;
    // curl_easy_setopt is variadic, so each value must already have the type libcurl reads, hence
    // the casts to long. After the first failure the remaining options are skipped.
    auto opt = [&](CURLoption option, auto value) {
        set = set && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    opt(CURLOPT_URL, request->url_.c_str());
    opt(CURLOPT_PROTOCOLS_STR, "http,https");
    opt(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With maxRedirects 0 a 302 is itself the final response: the request finishes with status 302
    // and ok() is false.
    opt(CURLOPT_FOLLOWLOCATION, def.maxRedirects > 0 ? 1L : 0L);
    opt(CURLOPT_MAXREDIRS, static_cast<long>(def.maxRedirects));
    opt(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(def.connectTimeoutMs));
    opt(CURLOPT_TIMEOUT_MS, static_cast<long>(def.totalTimeoutMs));
    opt(CURLOPT_NOSIGNAL, 1L);
    opt(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(def.maxBodyBytes));
    opt(CURLOPT_WRITEFUNCTION, &HttpRequest::onWrite);
    opt(CURLOPT_WRITEDATA, static_cast<void*>(request.get()));
    opt(CURLOPT_PRIVATE, static_cast<void*>(request.get()));
    opt(CURLOPT_ERRORBUFFER, request->curlError_.data());
    opt(CURLOPT_USERAGENT, "tidewatch");
    if (!set || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->fail("libcurl refused the transfer's options");
        return request;
    }
    request->easy_ = easy;
    request->client_ = this;
    active_.push_back(request.get());
    return request;
}

void HttpClient::poll() {
    if (active_.empty()) return;
    int running = 0;
    if (curl_multi_perform(multi_, &running) != CURLM_OK) {
        log::error("http: libcurl's multi handle failed");
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with the easy handle: copy what it says first.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        void* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        complete(*static_cast<HttpRequest*>(owner), result);
    }
    for (HttpRequest* request : active_) {
        curl_off_t expected = -1;
        curl_easy_getinfo(request->easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        // The length is -1 when none is known, and progress is then left alone; 250 of 1000 bytes
        // gives 0.25.
        if (expected > 0) {
            request->setProgress(static_cast<float>(request->body_.size()) /
                                 static_cast<float>(expected));
        }
    }
}

void HttpClient::complete(HttpRequest& request, int result) {
    // The status must be read before detach() frees the easy handle.
    long status = 0;
    curl_easy_getinfo(request.easy_, CURLINFO_RESPONSE_CODE, &status);
    detach(request);
    request.status_ = static_cast<int>(status);
    // A transfer cut short by onWrite() ends with a general write error, so the flag is tested
    // first to name the real cause.
    if (request.overLimit_ || result == CURLE_FILESIZE_EXCEEDED) {
        request.fail("the body is longer than " + std::to_string(request.def_.maxBodyBytes) +
                     " bytes");
    } else if (result != CURLE_OK) {
        const char* detail = request.curlError_[0] != '\0'
                                 ? request.curlError_.data()
                                 : curl_easy_strerror(static_cast<CURLcode>(result));
        request.fail(detail);
    } else {
        // A 404 also ends here, with error() left empty; ok() is false because of its status.
        request.finish(false);
    }
}

// Takes the transfer out of the multi handle and frees it; the request keeps what it received.
void HttpClient::detach(HttpRequest& request) {
    curl_multi_remove_handle(multi_, request.easy_);
    curl_easy_cleanup(request.easy_);
    request.easy_ = nullptr;
    request.client_ = nullptr;
    // The request must still be in active_, because erasing end() is undefined.
    active_.erase(std::find(active_.begin(), active_.end(), &request));
}

}  // namespace tw
