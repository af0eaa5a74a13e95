// WindowFrontEnd: the game in a desktop window (SDL and OpenGL): the GL renderer, SDL sound
// (silent when there is no device), the live input from the mouse, fingers and keys, with P
// pressing the mission's pause (or resume) button. With --screenshot it runs unattended: fixed
// frames of a 60th of a second, the PNG saved when the simulated time reaches --at, then quit
// (a run that ends before --at leaves the picture of its last frame, and a note saying so).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/front_end.h"
#include "app/options.h"
#include "engine/window/desktop_front_end.h"

namespace tw {

namespace ui {
class UiSystem;
}

class WindowFrontEnd final : public FrontEnd {
public:
    // Opens the window (nothing is installed yet); nullptr, logged, when there is none.
    static std::unique_ptr<WindowFrontEnd> open(const AppOptions& options);
    ~WindowFrontEnd() override;

    const char* name() const override { return "window"; }
    void install(Runtime& runtime) override;
    bool pumpEvents(Runtime& runtime) override;
    float frameSeconds() override;
    void present(Runtime& runtime) override;
    // With --screenshot, a run that ends before --at leaves the picture of its last frame.
    void lastFrame(Runtime& runtime, const char* how) override;
    bool unattended() const override { return fixedFrames_; }
    // The desktop's browser while somebody plays; only recorded when nobody is there.
    std::shared_ptr<UrlOpener> urlOpener() const override;

    // Runs fixed frames (a 60th of a second, as an unattended run does) back to back.
    void useFixedFrames(float seconds = 1.0f / 60.0f) {
        fixedFrames_ = true;
        fixedSeconds_ = seconds;
    }
    // Called before each frame's events are taken (tests push SDL events here).
    std::function<void(Runtime&, WindowFrontEnd&)> beforeEvents;
    // Called after each frame is drawn, before it is shown: pixels() holds it.
    std::function<void(Runtime&, WindowFrontEnd&)> afterDraw;

    DesktopFrontEnd& desktop() { return *desktop_; }
    // False when --screenshot was asked for and could not be written.
    bool screenshotWritten() const { return screenshotWritten_; }
    // Why the picture is not of the moment --at asked for (the run ended before it), in one
    // line; empty when it is.
    const std::string& screenshotNote() const { return screenshotNote_; }

    // Frames shown and their mean real length and draw calls.
    struct Stats {
        long long frames = 0;
        // Real seconds of the frames: from taking the events to the frame on screen (game
        // time, drawing and the swap together).
        double seconds = 0.0;
        // Of which in the swap that shows each frame (where a driver that draws lazily, as a
        // software one does, does most of the frame's drawing).
        double swapSeconds = 0.0;
        long long drawCalls = 0;
        int mostDrawCalls = 0;
        long long triangles = 0;  // drawn in the scene pass (the shadow map's left out)
        int mostTriangles = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    WindowFrontEnd(const AppOptions& options, std::unique_ptr<SdlWindow> window);
    void pressPause(Runtime& runtime);
    // Whether a press at the middle of the object's rectangle would reach it (or a child of it).
    static bool onTopAtItsCentre(const ui::UiSystem& ui, const GameObject& object);

    AppOptions options_;
    std::unique_ptr<SdlWindow> window_;  // until install
    std::unique_ptr<DesktopFrontEnd> desktop_;
    bool fixedFrames_ = false;
    float fixedSeconds_ = 1.0f / 60.0f;
    bool screenshotWritten_ = false;
    std::string screenshotNote_;
    Stats stats_;
    std::chrono::steady_clock::time_point frameStart_{};
};

}  // namespace tw
