#include "web/web_front_end.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/input/live_input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/browser.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "engine/window/desktop_front_end.h"
#include "web/tilt.h"

namespace tw {

namespace {

// What web/page.js keeps up to date for the game (Module.tw).
// clang-format off
EM_JS(int, twPageHidden, (), { return Module.tw && Module.tw.hidden() ? 1 : 0; });
EM_JS(double, twCanvasCss, (int height), {
    var c = Module.canvas;
    return c ? (height ? c.clientHeight : c.clientWidth) : 0;
});
// The latest device orientation: 1 when the browser gave one (else -1), then beta and gamma in
// degrees and the screen's angle.
EM_JS(double, twOrientation, (int which), {
    var o = Module.tw && Module.tw.orientation;
    if (!o) return which === 0 ? -1 : 0;
    return which === 0 ? 1 : which === 1 ? o.beta : which === 2 ? o.gamma : o.screenAngle;
});
EM_JS(void, twFrameShown, (double frames), { if (Module.tw) Module.tw.frameShown(frames); });
// clang-format on

}  // namespace

WebFrontEnd::WebFrontEnd(const AppOptions& options) : options_(options) {}

WebFrontEnd::~WebFrontEnd() = default;

std::shared_ptr<UrlOpener> WebFrontEnd::urlOpener() const {
    return std::make_shared<WebUrlOpener>();
}

void WebFrontEnd::install(Runtime& runtime) {
    WindowDef window;
    // The canvas fills the page (its CSS size); SDL draws it at the device's pixel ratio.
    window.width = std::max(1, static_cast<int>(twCanvasCss(0)));
    window.height = std::max(1, static_cast<int>(twCanvasCss(1)));
    FrontEndDef def;
    def.window = window;
    def.browser = false;  // start-up has given the browser's opener (a new tab)
    desktop_ = DesktopFrontEnd::open(runtime, def);
    if (!desktop_) {
        log::error("web: no WebGL 2 on this page; the game runs without a picture");
        runtime.system<InputSystem>().live();
        return;
    }
    runtime.system<RenderSystem>().setGraphics(graphicsSettings(options_.graphics));
}

bool WebFrontEnd::pumpEvents(Runtime& runtime) {
    InputSystem& input = runtime.system<InputSystem>();
    if (twOrientation(0) > 0 && !dynamic_cast<ScriptedInput*>(input.source())) {
        input.live().setAcceleration(gravityInScreenFrame(static_cast<float>(twOrientation(1)),
                                                          static_cast<float>(twOrientation(2)),
                                                          static_cast<int>(twOrientation(3))));
    }
    return desktop_ ? desktop_->pumpEvents() : true;
}

float WebFrontEnd::frameSeconds() {
    const float measured = desktop_ ? desktop_->frameSeconds() : 1.0f / 60.0f;
    if (firstAfterPause_) {
        firstAfterPause_ = false;
        return 1.0f / 60.0f;
    }
    return measured;
}

void WebFrontEnd::present(Runtime& /*runtime*/) {
    if (desktop_) desktop_->present();
    ++framesShown_;
    twFrameShown(static_cast<double>(framesShown_));
}

bool WebFrontEnd::hidden() {
    const bool now = twPageHidden() != 0;
    if (now != wasHidden_) {
        log::info(now ? "web: the page is hidden; the game waits" : "web: the page is back");
        if (!now) firstAfterPause_ = true;
        wasHidden_ = now;
    }
    return now;
}

}  // namespace tw
