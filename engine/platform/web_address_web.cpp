// The browser build's parse of a web address: the browser's own URL, as its fetch uses.
#include <emscripten.h>

#include "engine/platform/web_address.h"

namespace tw::detail {

namespace {

// clang-format off
EM_JS(int, twParsesWithHost, (const char* address), {
    try {
        var url = new URL(UTF8ToString(address));
        return (url.protocol === "http:" || url.protocol === "https:") && url.hostname !== "";
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool parsesWithHost(const std::string& address) {
    return twParsesWithHost(address.c_str()) != 0;
}

}  // namespace tw::detail
