// FrontEnd: where a run of the game is shown, heard and played. The session (game_session.h)
// knows nothing else about the platform; each of its frames goes:
//
//   frontEnd.install(runtime);                 // once: renderer, audio back end, input source
//   // then, per frame (GameSession::step):
//   frontEnd.pumpEvents(runtime);              // the platform's events into the input source
//   runtime.step(frontEnd.frameSeconds());     // one frame of the game
//   frontEnd.present(runtime);                 // show it, keep the pace
//   // lastFrame(runtime, how) comes before the present of the run's last frame.
//
// A front end whose platform calls the game once per frame (a browser's animation frame)
// must not wait in any of these: it steps the session from its own callback. The headless
// front end (null renderer, silent sound, scripted input, no pacing) serves tests, the
// autopilot and machines without a display; the window front end (window_front_end.h: SDL
// and OpenGL) plays on the desktop; the replay's plays a record back (replay.h).
#pragma once

#include <memory>

namespace tw {

class Runtime;
class UrlOpener;
struct AppOptions;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // A short name for the trace and diagnostics: "headless", "window".
    virtual const char* name() const = 0;
    // Once, before the first frame: hands the runtime its renderer (RenderSystem::setRenderer),
    // audio back end (AudioSystem::setBackend) and input source (InputSystem::setSource).
    // What it does not install stays the runtime's silent default.
    virtual void install(Runtime& runtime) = 0;
    // Before each frame: moves the platform's pending events into the input source. False when
    // the player closed the game (the loop ends without running another frame).
    virtual bool pumpEvents(Runtime& runtime) = 0;
    // The unscaled seconds the next frame covers (a fixed step headless, the measured frame
    // time in a window).
    virtual float frameSeconds() = 0;
    // After each frame: presents what was drawn and waits for the frame's pace, if any.
    virtual void present(Runtime& runtime) = 0;
    // Before present() of the frame that ends the run (not when the run ends before a frame,
    // as when the front end closes), with the trace's line for how it ended ("time limit
    // reached", "quit", ...): a front end asked to keep something of a later frame keeps
    // this one instead.
    virtual void lastFrame(Runtime& /*runtime*/, const char* /*how*/) {}
    // True when nobody is at the controls, so the autopilot should play.
    virtual bool unattended() const = 0;
    // Once, at start-up: what opens the addresses the game leaves for (the privacy page, the
    // store pages), behind the trace's watch. By default nothing opens: they are only
    // recorded, as nobody could follow them.
    virtual std::shared_ptr<UrlOpener> urlOpener() const;
};

// Headless: nothing drawn or heard, input only from the scripted source (the autopilot's or
// a test's), frames of `frameSeconds` run back to back.
class HeadlessFrontEnd final : public FrontEnd {
public:
    explicit HeadlessFrontEnd(float frameSeconds = 0.02f) : frameSeconds_(frameSeconds) {}
    const char* name() const override { return "headless"; }
    void install(Runtime& runtime) override;
    bool pumpEvents(Runtime& /*runtime*/) override { return true; }
    float frameSeconds() override { return frameSeconds_; }
    void present(Runtime& /*runtime*/) override {}
    bool unattended() const override { return true; }

private:
    float frameSeconds_;
};

// The front end for these options: headless when asked (--headless), when there is no
// display or when no window opens; otherwise the window front end.
std::unique_ptr<FrontEnd> makeFrontEnd(const AppOptions& options);

// True when the process can open windows (DISPLAY or WAYLAND_DISPLAY is set).
bool hasDisplay();

}  // namespace tw
