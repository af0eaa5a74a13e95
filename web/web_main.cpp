// The game's page: the browser calls frame() once per animation frame, and each call runs one
// frame of the session (GameSession::step) unless the game is hidden. The first call opens the
// session, so that the window's timing is set inside the browser's frame loop. The command line
// is what web/page.js passes (Module.arguments): the data folder on the browser's storage, the
// graphics for the device, and on a page served from this machine the developer's options.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "app/options.h"
#include "app/screen_view.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/platform/log.h"
#include "engine/platform/screen.h"
#include "engine/platform/settings_store.h"
#include "web/web_front_end.h"

namespace {

struct Page {
    tw::AppOptions options;
    tw::WebFrontEnd* front = nullptr;  // owned by the session
    std::unique_ptr<tw::GameSession> session;
};

Page& page() {
    static Page p;
    return p;
}

// clang-format off
EM_JS(void, twGameEnded, (), { if (Module.tw) Module.tw.ended(); });
// clang-format on

void frame() {
    Page& p = page();
    if (!p.session) {
        auto front = std::make_unique<tw::WebFrontEnd>(p.options);
        p.front = front.get();
        p.session = std::make_unique<tw::GameSession>(p.options, std::move(front), std::cout);
        return;
    }
    if (p.front->hidden()) return;
    if (!p.session->step()) {
        emscripten_cancel_main_loop();
        twGameEnded();
    }
}

}  // namespace

// What a player sees of the interface right now, for the page's test to find a button by its
// name as a finger would find it by its picture: a JSON array of the controls on screen, each
// with its name, whether it takes a press now, and its rectangle in canvas pixels from the top
// left. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* twShownControls() {
    static std::string json;
    json = "[";
    Page& p = page();
    if (p.session) {
        const float height = static_cast<float>(tw::screen::height());
        const tw::ScreenView view = tw::lookAtScreen(p.session->runtime());
        for (const tw::ShownControl& c : view.controls) {
            if (json.size() > 1) json += ",";
            json += "{\"name\":\"" + c.name +
                    "\",\"pressable\":" + (c.pressable ? "true" : "false") +
                    ",\"x\":" + std::to_string(c.rect.x) +
                    ",\"y\":" + std::to_string(height - c.rect.y - c.rect.height) +
                    ",\"width\":" + std::to_string(c.rect.width) +
                    ",\"height\":" + std::to_string(c.rect.height) + "}";
        }
    }
    json += "]";
    return json.c_str();
}

// The texts the interface draws right now, as a JSON array of {"name", "text"}: for the page's
// test, to read a question on the screen as a grown-up reads it. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* twShownTexts() {
    static std::string json;
    nlohmann::json texts = nlohmann::json::array();
    Page& p = page();
    if (p.session) {
        for (const tw::ShownText& t : tw::lookAtScreen(p.session->runtime()).texts)
            texts.push_back({{"name", t.name}, {"text", t.text}});
    }
    json = texts.dump();
    return json.c_str();
}

// The gravity the game reads from the phone's tilt now (axis 0, 1, 2: x, y, z of the screen, in
// units of standard gravity): for the page's test, to see the browser's device orientation
// reach the game.
extern "C" EMSCRIPTEN_KEEPALIVE double twTilt(int axis) {
    Page& p = page();
    if (!p.session || axis < 0 || axis > 2) return 0.0;
    return p.session->runtime().system<tw::InputSystem>().state().acceleration()[axis];
}

// The value the game keeps under `key` in its settings store (0 when absent or before the game
// started): for the page's test, to see what a reload kept.
extern "C" EMSCRIPTEN_KEEPALIVE int twStoredInt(const char* key) {
    Page& p = page();
    return p.session ? p.session->runtime().settings().getInt(key) : 0;
}

// Where the named object stands in the world now (axis 0, 1, 2: x, y, z; 0 when there is no such
// object): for the page's test, to see a boat move under a finger's throttle.
extern "C" EMSCRIPTEN_KEEPALIVE double twObjectPosition(const char* name, int axis) {
    Page& p = page();
    tw::GameObject* object = p.session ? p.session->runtime().find(name) : nullptr;
    if (!object || axis < 0 || axis > 2) return 0.0;
    return object->transform().position()[axis];
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const tw::ParsedOptions parsed = tw::parseOptions(args);
    if (!parsed.options) {
        (parsed.toStderr ? std::cerr : std::cout) << parsed.message << '\n';
        twGameEnded();
        return parsed.exitCode;
    }
    page().options = *parsed.options;
    // 0 frames a second: the browser's animation frames; false: main returns, the page runs on.
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
