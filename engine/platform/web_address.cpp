#include "engine/platform/web_address.h"

#include <algorithm>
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

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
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
    // The rest (host present and well formed, port in range) is the parse of the HTTP client in
    // use, the same one a request goes through.
    return detail::parsesWithHost(std::string(address));
}

std::optional<WebAddressParts> webAddressParts(std::string_view address) {
    if (!isWebAddress(address)) return std::nullopt;
    WebAddressParts parts{startsWithNoCase(address, "https://") ? "https" : "http",
                          lowered(writtenHost(address))};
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
