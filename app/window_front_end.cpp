#include "app/window_front_end.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/browser.h"
#include "engine/platform/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace tw {

namespace {

// The buttons P stands for, in the order they are tried: resume while paused, else the
// pause button of the control mode on screen.
constexpr const char* kPauseButtons[] = {"ResumeBtn", "pauseBtn", "boatPauseBtn", "gunPauseBtn"};

}  // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(const AppOptions& options) {
    WindowDef def;
    def.fullscreen = options.fullscreen;
    // Unattended pictures are taken frame by frame; waiting for the display would only slow
    // them down.
    def.vsync = options.screenshot.empty();
    auto window = SdlWindow::open(def);
    if (!window) return nullptr;
    std::unique_ptr<WindowFrontEnd> front(new WindowFrontEnd(options, std::move(window)));
    if (!options.screenshot.empty()) front->useFixedFrames();
    return front;
}

WindowFrontEnd::WindowFrontEnd(const AppOptions& options, std::unique_ptr<SdlWindow> window)
    : options_(options), window_(std::move(window)) {}

WindowFrontEnd::~WindowFrontEnd() = default;

void WindowFrontEnd::install(Runtime& runtime) {
    FrontEndDef def;
    def.sound = !fixedFrames_;
    def.browser = false;  // start-up installs the opener (the trace watches it)
    def.controls.onPause = [this, &runtime] { pressPause(runtime); };
    desktop_ = DesktopFrontEnd::attach(runtime, std::move(window_), def);
    runtime.system<RenderSystem>().setGraphics(graphicsSettings(options_.graphics));
}

std::shared_ptr<UrlOpener> WindowFrontEnd::urlOpener() const {
    if (unattended()) return FrontEnd::urlOpener();
    return std::make_shared<DesktopUrlOpener>();
}

void WindowFrontEnd::pressPause(Runtime& runtime) {
    const auto* ui = runtime.findSystem<ui::UiSystem>();
    if (!ui) return;
    for (const char* name : kPauseButtons) {
        GameObject* object = runtime.find(name);
        ui::Button* button = object ? object->getComponent<ui::Button>() : nullptr;
        if (!button || !button->enabled() || !button->interactable) continue;
        // P presses only what a finger could: a button on screen and on top where it shows
        // (not on a hidden canvas, as the controls are during the story, nor under a popup).
        if (!onTopAtItsCentre(*ui, *object)) continue;
        button->onClick.invoke();
        return;
    }
}

bool WindowFrontEnd::onTopAtItsCentre(const ui::UiSystem& ui, const GameObject& object) {
    const auto rect = ui::screenRect(object);
    if (!rect) return false;
    const GameObject* hit = ui.hitTest(rect->center());
    return hit && hit->transform().isChildOf(object.transform());  // the button or a caption on it
}

bool WindowFrontEnd::pumpEvents(Runtime& runtime) {
    if (beforeEvents) beforeEvents(runtime, *this);
    frameStart_ = std::chrono::steady_clock::now();
    return desktop_->pumpEvents();
}

float WindowFrontEnd::frameSeconds() {
    const float measured = desktop_->frameSeconds();
    return fixedFrames_ ? fixedSeconds_ : measured;
}

void WindowFrontEnd::present(Runtime& runtime) {
    if (afterDraw) afterDraw(runtime, *this);
    const int calls = desktop_->lastFrame().drawCalls;
    stats_.drawCalls += calls;
    stats_.mostDrawCalls = std::max(stats_.mostDrawCalls, calls);
    const int triangles = desktop_->lastFrame().triangles;
    stats_.triangles += triangles;
    stats_.mostTriangles = std::max(stats_.mostTriangles, triangles);
    if (!options_.screenshot.empty() && !screenshotWritten_ &&
        runtime.time().realtimeExact() >= options_.screenshotAt) {
        screenshotWritten_ = desktop_->saveScreenshot(options_.screenshot);
        runtime.quit();
    }
    const auto swapStart = std::chrono::steady_clock::now();
    desktop_->present();
    // The frame ends once it is on screen: a driver that draws lazily (a software one) does
    // most of its drawing in the swap.
    const auto shown = std::chrono::steady_clock::now();
    stats_.swapSeconds += std::chrono::duration<double>(shown - swapStart).count();
    stats_.seconds += std::chrono::duration<double>(shown - frameStart_).count();
    ++stats_.frames;
}

void WindowFrontEnd::lastFrame(Runtime& runtime, const char* how) {
    if (options_.screenshot.empty() || screenshotWritten_) return;
    const double now = runtime.time().realtimeExact();
    if (now >= options_.screenshotAt) return;  // present() takes it as asked
    // The run ends before the moment asked for: the picture is of its last frame, and says so.
    screenshotWritten_ = desktop_->saveScreenshot(options_.screenshot);
    char note[256];
    std::snprintf(note, sizeof note,
                  "the run ended at %.2f s (%s), before --at %g: the picture is of its last frame",
                  now, how, options_.screenshotAt);
    screenshotNote_ = note;
}

}  // namespace tw
