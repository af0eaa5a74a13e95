/*
 * Compares the scheme and host taken from sample addresses with a table, then checks which host
 * strings count as loopback. Both parts come back in lower case, the port is dropped and an IPv6
 * host keeps its brackets, while an address with no host yields no value.
 */
#include "engine/platform/web_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tw::test {
namespace {

TEST(WebAddress, PartsAreTheSchemeAndHostARequestGoesTo) {
    const struct {
        const char* address;
        std::optional<WebAddressParts> parts;
    } cases[] = {
        {"https://Feed.Example/x.json", WebAddressParts{"https", "feed.example"}},
        {"HTTP://127.0.0.1:8080/icon.png", WebAddressParts{"http", "127.0.0.1"}},
        // A user part names no host: the request goes to what follows the '@'.
        {"https://feed.example@tracker.example/p.png", WebAddressParts{"https", "tracker.example"}},
        {"http://[::1]:9/feed", WebAddressParts{"http", "[::1]"}},
        {"file:///etc/passwd", std::nullopt},
        {"http:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<WebAddressParts> parts = webAddressParts(c.address);
        // Both optionals are dereferenced below, so a mismatch has to end the test here.
        ASSERT_EQ(parts.has_value(), c.parts.has_value());
        if (!parts) continue;
        EXPECT_EQ(parts->scheme, c.parts->scheme);
        EXPECT_EQ(parts->host, c.parts->host);
    }
}

TEST(WebAddress, LoopbackHostsAreThisMachineOnly) {
    for (const char* host : {"localhost", "127.0.0.1", "127.1.2.3", "[::1]"})
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    for (const char* host : {"127.0.0.1.example", "127.0.0", "127.0.0.256", "128.0.0.1",
                             "localhost.example", "[::2]", "", "127.0.0.01x"})
        EXPECT_FALSE(isLoopbackHost(host)) << host;
}

}  // namespace
}  // namespace tw::test
