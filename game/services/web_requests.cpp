/*
 * Owns one HttpClient for the runtime, passes GET requests to it and polls it in the per-frame
 * hook so that transfers advance.
 */
#include "game/services/web_requests.h"

#include "engine/core/runtime.h"

namespace tw {

WebRequests::WebRequests(Runtime& /*runtime*/) {}

std::shared_ptr<HttpRequest> WebRequests::get(std::string_view url, const HttpRequestDef& def) {
    return client_.get(url, def);
}

void WebRequests::beforeUpdate(float /*unscaledDeltaSeconds*/) {
    client_.poll();
}

WebRequests& webRequests() {
    return runtime().system<WebRequests>();
}

}  // namespace tw
