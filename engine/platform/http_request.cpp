// The parts of an HTTP request that are the same on every target; the transfer itself is
// http_client.cpp's (libcurl) on the desktop and http_client_web.cpp's (fetch) in the browser.
#include <string>
#include <utility>

#include "engine/platform/http_client.h"
#include "engine/platform/log.h"

namespace tw {

HttpRequest::~HttpRequest() {
    if (client_ != nullptr) client_->detach(*this);
}

void HttpRequest::cancel() {
    if (isDone()) return;
    if (client_ != nullptr) client_->detach(*this);
    fail("cancelled");
}

void HttpRequest::fail(std::string why) {
    body_.clear();
    body_.shrink_to_fit();
    error_ = std::move(why);
    log::info("http: GET failed (" + error_ + ")");
    finish(true);
}

}  // namespace tw
