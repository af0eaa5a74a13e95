/*
 * Picks the front end for a run and sets the runtime up for the headless one. makeFrontEnd tries a
 * window only when the options allow it and hasDisplay() finds a display; if no window opens it
 * warns and falls back to headless, so it never returns null.
 */
#include "app/front_end.h"

#include <cstdlib>

#include "app/options.h"
#include "app/window_front_end.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/browser.h"
#include "engine/platform/log.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"

namespace tw {

void HeadlessFrontEnd::install(Runtime& runtime) {
    screen::setSize(1280, 720);
    runtime.system<RenderSystem>().setRenderer(nullptr);
    runtime.system<AudioSystem>().setBackend(nullptr);
    runtime.system<InputSystem>().scripted();
}

std::shared_ptr<UrlOpener> FrontEnd::urlOpener() const {
    return std::make_shared<RecordingUrlOpener>();
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (value && *value) return true;
    }
    return false;
}

std::unique_ptr<FrontEnd> makeFrontEnd(const AppOptions& options) {
    if (!options.headless && hasDisplay()) {
        if (auto window = WindowFrontEnd::open(options)) return window;
        log::warn("no window could be opened; playing headless");
    }
    return std::make_unique<HeadlessFrontEnd>();
}

}  // namespace tw
