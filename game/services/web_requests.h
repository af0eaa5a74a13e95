// WebRequests: the run's one HTTP client, moved on once a frame before update so that the
// sequences waiting on its requests resume in the same frame the transfer completes. It never
// blocks the frame. Reach it with webRequests().
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/system.h"
#include "engine/platform/http_client.h"

namespace tw {

class Runtime;

class WebRequests : public System {
public:
    explicit WebRequests(Runtime& runtime);

    // Starts a GET (see HttpClient::get); the request lives as long as its holders.
    std::shared_ptr<HttpRequest> get(std::string_view url, const HttpRequestDef& def = {});
    HttpClient& client() { return client_; }

    void beforeUpdate(float unscaledDeltaSeconds) override;

private:
    HttpClient client_;
};

// The current runtime's WebRequests, made on first use.
WebRequests& webRequests();

}  // namespace tw
