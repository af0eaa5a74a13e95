// WebFrontEnd: the game on a web page. The canvas is SDL's window (WebGL 2), so drawing, touches
// (several fingers, drags), the mouse, keys, sound and a lost context go through the desktop's
// front end (engine/window/desktop_front_end.h) exactly as they do in a window. What the page
// adds is read once a frame from web/page.js: the canvas's size at the device's pixel ratio,
// the phone's tilt, and whether the game is hidden (the page in the background, or a phone held
// upright behind the "turn your phone" card).
//
//   auto session = std::make_unique<GameSession>(options, std::make_unique<WebFrontEnd>(options),
//                                                std::cout);
//   // once per animation frame (web/web_main.cpp):
//   if (!front.hidden()) session->step();
#pragma once

#include <chrono>
#include <memory>

#include "app/front_end.h"
#include "app/options.h"

namespace tw {

class DesktopFrontEnd;

class WebFrontEnd final : public FrontEnd {
public:
    explicit WebFrontEnd(const AppOptions& options);
    ~WebFrontEnd() override;

    const char* name() const override { return "web"; }
    // Opens SDL's window on the page's canvas and hands the runtime the GL renderer (ES 3.00
    // shaders), SDL's Web Audio sound and the live input, with the options' graphics.
    void install(Runtime& runtime) override;
    // The canvas's size, the tilt, then SDL's events (touches, mouse, keys, the context).
    bool pumpEvents(Runtime& runtime) override;
    // Real seconds since the last frame, at most a quarter second; the first frame after the
    // game was hidden counts as one 60th, so nothing leaps forward on return.
    float frameSeconds() override;
    void present(Runtime& runtime) override;
    bool unattended() const override { return false; }
    // The browser itself: a new tab (engine/platform/browser.h).
    std::shared_ptr<UrlOpener> urlOpener() const override;

    // True while the page says the game cannot be seen or played; no frame should run then.
    // The first call that sees it hidden, and the one that sees it back, mark the pause.
    bool hidden();
    // Frames drawn so far (for the page's loading screen and its test).
    long long framesShown() const { return framesShown_; }

private:
    AppOptions options_;
    std::unique_ptr<DesktopFrontEnd> desktop_;
    bool wasHidden_ = false;
    bool firstAfterPause_ = true;
    long long framesShown_ = 0;
};

}  // namespace tw
