// The browser build: each commit of the settings store is copied to IndexedDB by the page.
#include <emscripten.h>

#include "engine/platform/settings_sync.h"

namespace tw::detail {

namespace {
// clang-format off
EM_JS(void, twSyncStorage, (), { if (Module.tw && Module.tw.sync) Module.tw.sync(); });
// clang-format on
}  // namespace

void settingsCommitted() {
    twSyncStorage();
}

}  // namespace tw::detail
