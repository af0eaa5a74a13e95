// DesktopFrontEnd: the game on the desktop. It opens the window, installs the GL renderer,
// the live input with the desktop keys, SDL sound (the silent back end when there is no
// device) and the desktop browser opener; the loop pumps its events before each frame and
// presents after it.
//
//   auto front = DesktopFrontEnd::open(runtime, {});
//   while (front && front->pumpEvents()) {
//       runtime.step(front->frameSeconds());
//       front->present();
//   }
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/render/gl/gl_renderer.h"
#include "engine/window/desktop_input.h"
#include "engine/window/sdl_window.h"

namespace tw {

class Runtime;

struct FrontEndDef {
    WindowDef window;
    DesktopControls controls;
    bool sound = true;                     // false: the silent back end
    bool browser = true;                   // false: addresses are only recorded (tests)
    std::shared_ptr<const gl::Font> font;  // null: Font::standard()
};

class DesktopFrontEnd {
public:
    // Nullptr (logged) when no window can be opened; the caller runs headless instead.
    // The renderer and sound are put back to the null and silent ones when the front end goes
    // before `runtime`; a runtime that goes first takes them with it (and the front end then
    // only closes the window).
    static std::unique_ptr<DesktopFrontEnd> open(Runtime& runtime, const FrontEndDef& def = {});
    // The same with a window already open (def.window is not used).
    static std::unique_ptr<DesktopFrontEnd> attach(Runtime& runtime,
                                                   std::unique_ptr<SdlWindow> window,
                                                   const FrontEndDef& def = {});
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Before a frame: window events and input. False once the player closed the window.
    // A lost context is replaced here, and drawing stops while the window is minimised.
    // While the input system's source is a script (the autopilot plays), the window's clicks
    // and keys are dropped and the script keeps the controls.
    bool pumpEvents();
    // After a frame: shows it.
    void present();
    // Real seconds since the last call (the first call: one 60th), at most a quarter second
    // so a stall does not leap the game forward.
    float frameSeconds();

    // Saves the frame just drawn (call between the runtime's step and present()).
    bool saveScreenshot(const std::filesystem::path& file) const;
    // The frame just drawn, RGBA, rows from the top.
    std::vector<std::uint8_t> pixels() const { return window_->readPixels(); }

    // Drops the GL context and carries on in a new one, as after a lost context; false (and
    // nothing drawn until a later try succeeds) when no new one can be made.
    bool replaceContext();

    SdlWindow& window() { return *window_; }
    DesktopInput& input() { return input_; }
    gl::GlRenderer& renderer() { return *renderer_; }
    const gl::FrameStats& lastFrame() const { return renderer_->lastFrame(); }
    const char* soundName() const { return soundName_; }

private:
    DesktopFrontEnd(Runtime& runtime, std::unique_ptr<SdlWindow> window, DesktopControls controls);

    Runtime& runtime_;
    std::uint64_t runId_;  // of runtime_, to tell whether it is still there
    std::unique_ptr<SdlWindow> window_;
    DesktopInput input_;
    gl::GlRenderer* renderer_ = nullptr;  // owned by the render system
    const char* soundName_ = "silent";
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
    bool waitingForContext_ = false;  // the context was lost and none could be made since
    bool toldNoContext_ = false;
};

}  // namespace tw
