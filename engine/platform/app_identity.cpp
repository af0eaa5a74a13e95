/*
 * Holds one process-wide identifier in a function-local static, built on first use; a reference
 * from appIdentifier sees later replacements.
 */
#include "engine/platform/app_identity.h"

#include "engine/base/assert.h"

namespace tw {

namespace {

std::string& identifierStore() {
    static std::string identifier = "com.tidewatch.game";
    return identifier;
}

bool isPackageName(std::string_view text) {
    // True while the current part has no character yet. Empty text and "a." fail at the final
    // return, "a..b" at its second dot.
    bool partEmpty = true;
    for (char c : text) {
        if (c == '.') {
            if (partEmpty) return false;
            partEmpty = true;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_') {
            partEmpty = false;
        } else {
            return false;
        }
    }
    return !partEmpty;
}

}  // namespace

const std::string& appIdentifier() {
    return identifierStore();
}

void setAppIdentifier(std::string_view identifier) {
    TW_ASSERT(isPackageName(identifier), "the app identifier must look like com.maker.game");
    identifierStore() = std::string(identifier);
}

}  // namespace tw
