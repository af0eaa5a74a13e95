#include "engine/platform/web_address.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <string>

namespace tw {

namespace {

constexpr std::size_t maxAddressLength = 4096;

bool allowedCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&()*+,;=%").find(c) != std::string_view::npos;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The host written between "//" and the path, without any user part or port. libcurl skips
// extra slashes after the scheme ("http:///etc/passwd" has host "etc" for it), so the host is
// read from the text itself as well.
std::string_view writtenHost(std::string_view address) {
    const std::size_t start = address.find("//") + 2;
    std::string_view authority = address.substr(start);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (authority.starts_with('[')) return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// One part of a parsed address, or empty.
std::string partOf(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace

bool isWebAddress(std::string_view address) {
    if (address.empty() || address.size() > maxAddressLength) return false;
    for (char c : address) {
        if (!allowedCharacter(c)) return false;
    }
    // libcurl's parser forgives "http:/host"; the address must spell out both slashes.
    if (!startsWithNoCase(address, "http://") && !startsWithNoCase(address, "https://")) {
        return false;
    }
    if (writtenHost(address).empty()) return false;
    // The rest (host present and well formed, port in range) is libcurl's own parse, the same
    // one a request goes through.
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return false;
    const std::string text(address);
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
    char* host = nullptr;
    if (curl_url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return false;
    const bool hasHost = host != nullptr && host[0] != '\0';
    curl_free(host);
    return hasHost;
}

std::optional<WebAddressParts> webAddressParts(std::string_view address) {
    if (!isWebAddress(address)) return std::nullopt;
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) return std::nullopt;
    const std::string text(address);
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
    WebAddressParts parts{lowered(partOf(url.get(), CURLUPART_SCHEME)),
                          lowered(partOf(url.get(), CURLUPART_HOST))};
    if (parts.host.empty()) return std::nullopt;
    return parts;
}

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.a.b.c, each a plain decimal number up to 255.
    if (!host.starts_with("127.")) return false;
    int parts = 0;
    for (std::size_t at = 0; at <= host.size();) {
        const std::size_t end = std::min(host.find('.', at), host.size());
        const std::string_view piece = host.substr(at, end - at);
        if (piece.empty() || piece.size() > 3) return false;
        int value = 0;
        for (char c : piece) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255) return false;
        ++parts;
        at = end + 1;
    }
    return parts == 4;
}

}  // namespace tw
