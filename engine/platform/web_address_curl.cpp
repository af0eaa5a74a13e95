// The desktop's parse of a web address: libcurl's, as its requests use.
#include <curl/curl.h>

#include <memory>

#include "engine/platform/web_address.h"

namespace tw::detail {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

}  // namespace

bool parsesWithHost(const std::string& address) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return false;
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK) return false;
    char* host = nullptr;
    if (curl_url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return false;
    const bool hasHost = host != nullptr && host[0] != '\0';
    curl_free(host);
    return hasHost;
}

}  // namespace tw::detail
