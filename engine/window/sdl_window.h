// SdlWindow: the game's desktop window with its OpenGL 3.3 core context (vsync on), set up
// for landscape play at 1280 × 720 unless asked otherwise. It keeps the screen size
// (engine/platform/screen.h) equal to its drawable size through resizes, and can make a new
// context when the old one is lost.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tw {

class DesktopInput;
class LiveInput;

struct WindowDef {
    std::string title = "Tidewatch";
    int width = 1280;  // window units; shrunk, keeping the shape, to fit a smaller display
    int height = 720;
    bool fullscreen = false;  // the desktop's size, without borders
    bool visible = true;      // false: a hidden window (tests, unattended screenshots)
    bool vsync = true;
};

class SdlWindow {
public:
    // Opens the window and its context and sets the screen size; nullptr, with one error line
    // logged, when there is no display or no OpenGL 3.3.
    static std::unique_ptr<SdlWindow> open(const WindowDef& def = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Takes every waiting event: window events here, input through `input` into `live`.
    // False once the player has asked to close the window.
    bool pumpEvents(DesktopInput& input, LiveInput& live);
    void present();

    // Drawable size in pixels (the screen size the game sees).
    int width() const { return width_; }
    int height() const { return height_; }
    bool minimised() const { return minimised_; }
    // Drawable pixels per window unit.
    float pixelScale() const { return pixelScale_; }

    // True when the context is gone, by any sign a driver gives, robust context or not:
    // making it current fails or leaves another one current, GL reports GL_OUT_OF_MEMORY or
    // GL_CONTEXT_LOST (errors of the frames since the last call are taken here), SDL sent a
    // render-device or render-targets reset, or a robust context reports a reset. Other GL
    // errors are cleared and logged once.
    bool contextLost();
    // Drops the context and makes a new one (current, GLEW set up again); false when that
    // fails. Everything made in the old context is gone.
    bool recreateContext();
    // Contexts made so far, the first one included.
    int contextsMade() const { return contextsMade_; }

    // The back buffer as drawn so far: RGBA, rows from the top, width() × height().
    std::vector<std::uint8_t> readPixels() const;
    SDL_Window* handle() const { return window_; }

private:
    SdlWindow() = default;
    bool makeContext();
    void updateSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_ = true;
    bool robust_ = false;
    int width_ = 0;
    int height_ = 0;
    float pixelScale_ = 1.0f;
    bool minimised_ = false;
    bool lost_ = false;
    bool otherErrorLogged_ = false;
    int contextsMade_ = 0;
};

// Writes RGBA pixels (rows from the top) as a PNG file; false (logged) when it cannot.
bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace tw
